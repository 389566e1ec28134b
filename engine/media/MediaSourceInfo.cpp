#include "engine/media/MediaSourceInfo.h"

#include <algorithm>
#include <cmath>
#include <numbers>

extern "C" {
#include <libavutil/display.h>
}

#include "engine/media/FfmpegHandles.h"
#include "engine/media/MediaTime.h"

namespace zividadaz::media {
namespace {

DisplayTransform transformOf(const AVStream& stream) {
  std::size_t size = 0;
  const auto* matrix =
      reinterpret_cast<const std::int32_t*>(av_stream_get_side_data(&stream, AV_PKT_DATA_DISPLAYMATRIX, &size));
  if (matrix == nullptr || size < 9 * sizeof(std::int32_t)) return {};
  // a, b, c and d are 16.16 fixed point.
  constexpr double kOne = 65536.0;
  return {matrix[0] / kOne, matrix[1] / kOne, matrix[3] / kOne, matrix[4] / kOne};
}

// The movie's time 0 in a stream's ticks: where the container says the movie starts (transport
// streams start at arbitrary clocks), else tick 0.
std::int64_t originTicks(const AVFormatContext& format, AVRational timeBase) {
  if (format.start_time == AV_NOPTS_VALUE) return 0;
  return rescaleTicks(format.start_time, AV_TIME_BASE_Q, timeBase);
}

double durationSecondsOf(const AVFormatContext& format) {
  if (format.duration != AV_NOPTS_VALUE && format.duration > 0) {
    return secondsFromTicks(format.duration, AV_TIME_BASE_Q);
  }
  double longest = 0;
  for (unsigned i = 0; i < format.nb_streams; ++i) {
    const AVStream& stream = *format.streams[i];
    if (stream.duration != AV_NOPTS_VALUE && stream.duration > 0) {
      longest = std::max(longest, secondsFromTicks(stream.duration, stream.time_base));
    }
  }
  return longest;
}

double frameRateOf(AVRational rate) { return rate.num > 0 && rate.den > 0 ? av_q2d(rate) : 0; }

}  // namespace

int DisplayTransform::clockwiseQuarterTurns() const noexcept {
  // In the header's y-down space, (a, b) is where the stored x axis ends up: its angle is the
  // clockwise turn.
  const double quarters = std::atan2(b, a) / (std::numbers::pi / 2);
  if (!std::isfinite(quarters)) return 0;
  const int turns = static_cast<int>(std::lround(quarters)) % 4;
  return turns < 0 ? turns + 4 : turns;
}

double VideoTrackInfo::squarePixelWidth() const noexcept {
  const AVRational ratio = sampleAspectRatio;
  return width * (ratio.num > 0 && ratio.den > 0 ? av_q2d(ratio) : 1.0);
}

double VideoTrackInfo::displayedWidth() const noexcept {
  return std::fabs(transform.a * squarePixelWidth() + transform.c * height);
}

double VideoTrackInfo::displayedHeight() const noexcept {
  return std::fabs(transform.b * squarePixelWidth() + transform.d * height);
}

MediaSourceInfo probeMediaSource(const std::filesystem::path& file) {
  const InputFormatContextPtr input = openMediaInput(file);
  MediaSourceInfo info;
  info.file = file;
  info.durationSeconds = durationSecondsOf(*input);
  for (unsigned i = 0; i < input->nb_streams; ++i) {
    const AVStream& stream = *input->streams[i];
    const AVCodecParameters& parameters = *stream.codecpar;
    if (parameters.codec_type == AVMEDIA_TYPE_VIDEO && (stream.disposition & AV_DISPOSITION_ATTACHED_PIC) == 0) {
      VideoTrackInfo track;
      track.streamIndex = stream.index;
      track.width = parameters.width;
      track.height = parameters.height;
      if (parameters.sample_aspect_ratio.num > 0 && parameters.sample_aspect_ratio.den > 0) {
        track.sampleAspectRatio = parameters.sample_aspect_ratio;
      }
      track.transform = transformOf(stream);
      track.timeBase = stream.time_base;
      track.originTicks = originTicks(*input, stream.time_base);
      track.nominalFrameRate = frameRateOf(stream.avg_frame_rate);
      track.baseFrameRate = frameRateOf(stream.r_frame_rate);
      info.videoTracks.push_back(track);
    } else if (parameters.codec_type == AVMEDIA_TYPE_AUDIO) {
      info.audioTracks.push_back({stream.index, parameters.sample_rate, parameters.ch_layout.nb_channels,
                                  stream.time_base, originTicks(*input, stream.time_base)});
    }
  }
  return info;
}

}  // namespace zividadaz::media
