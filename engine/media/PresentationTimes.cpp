#include "engine/media/PresentationTimes.h"

#include <algorithm>
#include <cerrno>
#include <limits>

#include "engine/media/FfmpegHandles.h"

namespace zividadaz::media {

std::vector<std::int64_t> readPresentationTimes(const std::filesystem::path& file, int streamIndex,
                                                std::int64_t startTicks, std::int64_t endTicks, std::size_t count) {
  const InputFormatContextPtr input = openMediaInput(file);
  if (streamIndex < 0 || static_cast<unsigned>(streamIndex) >= input->nb_streams) {
    throw FfmpegError("select stream", AVERROR_STREAM_NOT_FOUND);
  }
  for (unsigned i = 0; i < input->nb_streams; ++i) {
    input->streams[i]->discard = static_cast<int>(i) == streamIndex ? AVDISCARD_DEFAULT : AVDISCARD_ALL;
  }
  const AVStream& stream = *input->streams[streamIndex];
  const std::int64_t firstTicks = stream.start_time == AV_NOPTS_VALUE ? 0 : stream.start_time;
  if (startTicks > firstTicks) {
    checkFfmpeg(avformat_seek_file(input.get(), streamIndex, std::numeric_limits<std::int64_t>::min(), startTicks,
                                   startTicks, 0),
                "avformat_seek_file");
  }

  std::vector<std::int64_t> times;
  times.reserve(count + kMaxReorderDepth);
  const PacketPtr packet(av_packet_alloc());
  if (!packet) throw FfmpegError("av_packet_alloc", AVERROR(ENOMEM));
  // Past the window, only packets within the reorder depth can still show inside it.
  std::size_t packetsPastWindow = 0;
  while (times.size() < count + kMaxReorderDepth && packetsPastWindow < kMaxReorderDepth &&
         av_read_frame(input.get(), packet.get()) >= 0) {
    const std::int64_t pts = packet->pts;
    const bool ours = packet->stream_index == streamIndex;
    av_packet_unref(packet.get());
    if (!ours || pts == AV_NOPTS_VALUE) continue;
    if (pts >= endTicks) {
      ++packetsPastWindow;
    } else if (pts >= startTicks) {
      times.push_back(pts);
    }
  }
  std::sort(times.begin(), times.end());
  if (times.size() > count) times.resize(count);
  return times;
}

}  // namespace zividadaz::media
