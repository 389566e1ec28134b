#include "bench/export/EncoderFloor.h"

#include <chrono>
#include <cmath>
#include <vector>

#include "engine/export/FFmpegMP4Exporter.h"
#include "engine/media/FfmpegHandles.h"
#include "engine/media/MediaEncoder.h"
#include "engine/media/StreamDecoding.h"

namespace zividadaz::bench {

double encoderFloorSeconds(const std::filesystem::path& movie, const ExportPreset& preset) {
  media::InputFormatContextPtr input = media::openMediaInput(movie);
  const int stream = media::checkFfmpeg(av_find_best_stream(input.get(), AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0),
                                        "Finding the video stream");
  media::CodecContextPtr decoder = media::openStreamDecoder(*input, stream, AVMEDIA_TYPE_VIDEO, 0);
  media::PacketPtr packet(av_packet_alloc());
  if (!packet) throw media::FfmpegError("Allocating a packet", AVERROR(ENOMEM));
  std::vector<media::FramePtr> pictures;
  media::StreamDecoding decoding;
  for (;;) {
    media::FramePtr picture = media::allocateFrame();
    if (!media::decodeNextFrame(*input, *decoder, *packet, stream, *picture, decoding, media::DamagedData::fail)) break;
    pictures.push_back(std::move(picture));
  }
  if (pictures.empty()) throw media::FfmpegError("Decoding the pictures", AVERROR_INVALIDDATA);
  const AVRational rate = av_guess_frame_rate(input.get(), input->streams[stream], nullptr);
  const int framesPerSecond = rate.den > 0 ? std::max(1, static_cast<int>(std::lround(av_q2d(rate)))) : 60;

  const auto start = std::chrono::steady_clock::now();
  media::MediaEncoder encoder = media::MediaEncoder::bitRateVideo(
      videoEncoderSettings(preset, pictures.front()->width, pictures.front()->height, framesPerSecond));
  media::PacketPtr encoded(av_packet_alloc());
  if (!encoded) throw media::FfmpegError("Allocating a packet", AVERROR(ENOMEM));
  std::int64_t index = 0;
  for (const media::FramePtr& picture : pictures) {
    picture->pts = index++;
    picture->pict_type = AV_PICTURE_TYPE_NONE;
    encoder.send(picture.get());
    while (encoder.receive(*encoded)) av_packet_unref(encoded.get());
  }
  encoder.send(nullptr);
  while (encoder.receive(*encoded)) av_packet_unref(encoded.get());
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace zividadaz::bench
