#pragma once

#include "engine/media/FfmpegHandles.h"

extern "C" {
#include <libavutil/rational.h>
}

namespace zividadaz::media {

// What an H.264 (libx264) encoder is opened with. Pictures are 8-bit 4:2:0, BT.709 limited range.
struct H264EncoderSettings {
  int width = 0;   // even, at least 2
  int height = 0;  // even, at least 2
  // Ticks of the frames' and packets' times.
  AVRational timeBase{1, 90000};
  // The rate the encoder plans its bits for; frames may still come at any times.
  AVRational framesPerSecond{60, 1};
  const char* preset = "veryfast";
  // Empty: x264's default tuning.
  const char* tune = "";
  int constantRateFactor = 21;
  // 0 keeps packets in presentation order (no reordering delay).
  int maxBFrames = 0;
  // Frames between key frames at most; 0 leaves it to x264.
  int keyFrameInterval = 0;
  // Threads of the encoder; 0 lets x264 choose.
  int threads = 0;
  // The container wants the parameter sets once, in its header (QuickTime and MP4 do).
  bool globalHeader = true;
};

// What an export's video encoder is opened with: H.264 (libx264) or HEVC (libx265) aiming at an
// average bit rate rather than a constant quality. Pictures are 8-bit 4:2:0, BT.709 limited range.
struct BitRateVideoEncoderSettings {
  enum class Codec { h264, hevc };

  Codec codec = Codec::h264;
  int width = 0;   // even, at least 2
  int height = 0;  // even, at least 2
  AVRational timeBase{1, 90000};
  AVRational framesPerSecond{60, 1};
  std::int64_t averageBitRate = 0;  // bits per second, above 0
  // The encoder's profile name: "baseline", "main" or "high" for H.264, "main" for HEVC.
  const char* profile = "high";
  const char* preset = "medium";
  // Frames between key frames at most; 0 leaves it to the encoder.
  int keyFrameInterval = 0;
  // 0 keeps packets in presentation order (no reordering delay).
  int maxBFrames = 0;
  // Threads of the encoder; 0 lets it choose.
  int threads = 0;
  bool globalHeader = true;
};

// What an AAC encoder (FFmpeg's own) is opened with; it takes planar float samples in frames of
// `frameSize()` samples.
struct AacEncoderSettings {
  int sampleRate = 48000;
  int channels = 2;
  std::int64_t bitRate = 128000;
  bool globalHeader = true;
};

// What a ProRes 422 encoder (prores_ks, the standard profile) is opened with. Pictures are
// 10-bit 4:2:2 (`AV_PIX_FMT_YUV422P10LE`), BT.709 limited range; every frame is a key frame.
struct ProResEncoderSettings {
  int width = 0;  // even
  int height = 0;
  AVRational timeBase{1, 90000};
  AVRational framesPerSecond{60, 1};
  int threads = 0;  // 0 lets FFmpeg choose
};

// What a 16-bit linear PCM encoder (little-endian, interleaved `AV_SAMPLE_FMT_S16`) is opened with.
struct PcmEncoderSettings {
  int sampleRate = 48000;
  int channels = 2;
};

// One opened encoder: feed frames with `send`, collect packets with `receive`. Packets keep the
// encoder's time base. One thread at a time.
class MediaEncoder {
 public:
  // Throw an `FfmpegError` when the encoder is missing or refuses the settings.
  static MediaEncoder h264(const H264EncoderSettings& settings);
  static MediaEncoder aac(const AacEncoderSettings& settings);
  // HEVC streams carry the 'hvc1' tag (parameter sets in the sample description only), the one
  // QuickTime players accept.
  static MediaEncoder bitRateVideo(const BitRateVideoEncoderSettings& settings);
  static MediaEncoder proRes(const ProResEncoderSettings& settings);
  static MediaEncoder pcm16(const PcmEncoderSettings& settings);

  // One frame; null ends the stream so the encoder gives up what it holds.
  void send(const AVFrame* frame);
  // The next finished packet into `packet` (replacing what it held): false when the encoder
  // needs more input or has ended.
  bool receive(AVPacket& packet);

  const AVCodecContext& context() const noexcept { return *context_; }
  // Samples per audio frame the encoder takes (0 for video).
  int frameSize() const noexcept { return context_->frame_size; }

 private:
  explicit MediaEncoder(CodecContextPtr context) : context_(std::move(context)) {}

  CodecContextPtr context_;
};

}  // namespace zividadaz::media
