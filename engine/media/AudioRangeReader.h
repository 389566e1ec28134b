#pragma once

#include <cstdint>
#include <filesystem>

#include "engine/media/AudioFormat.h"
#include "engine/media/FfmpegHandles.h"
#include "engine/media/StreamDecoding.h"

namespace zividadaz::media {

// Reads one stretch of one audio stream of a movie, cut to the sample, converted to float planar
// at another rate and channel count: decode, trim, swresample. Each stretch starts with a seek
// and a fresh converter, so stretches may come in any order.
//
// Samples are placed by their time stamps, counted from the movie's time 0: a gap between
// decoded frames (or a stream that begins after the stretch does) is filled with silence, and a
// frame that overlaps what came before loses the overlap. A stream that ends early by design
// (where its index ends) ends the stretch early; the caller pads. Frames whose rate, format or
// layout differ from the stream's first are taken as gaps. A packet the decoder refuses, or data
// that stops before the stream's index says it ends (a file cut short), fails the stretch
// (`DamagedData::fail`, for an export: the rest would be silence nobody recorded) or is taken as
// the end, as players do (`DamagedData::skip`).
//
// One thread at a time; not copyable.
class AudioRangeReader {
 public:
  // Opens stream `streamIndex` of `file`. Throws an `FfmpegError` when the file, the stream or
  // its decoder cannot be opened.
  AudioRangeReader(const std::filesystem::path& file, int streamIndex, AudioFormat output,
                   DamagedData damaged = DamagedData::fail);
  ~AudioRangeReader();
  AudioRangeReader(const AudioRangeReader&) = delete;
  AudioRangeReader& operator=(const AudioRangeReader&) = delete;

  // Starts the stretch from `startSeconds` to `endSeconds` of the movie's time line (an end
  // before the start reads nothing). Throws an `FfmpegError` when the movie cannot be positioned.
  void start(double startSeconds, double endSeconds);

  // The next converted samples of the stretch (never empty; pts counts output samples from the
  // stretch's start), valid until the next call; null once the stretch is delivered. Throws an
  // `FfmpegError` when reading fails for want of memory or (unless damaged data is skipped) for
  // the reader's error, and a `DamagedMediaError` for a packet the decoder refuses or for data
  // that stops before the stream's index ends, unless damaged data is skipped.
  const AVFrame* next();

  AudioFormat output() const noexcept { return output_; }

 private:
  // Feeds `count` input samples of `frame` from `offset` (or silence without a frame) to the
  // converter; the converted samples land in `converted_`.
  void convert(const AVFrame* frame, int offset, int count);
  // Decodes the next frame into `decoded_`; false at the end of the stream.
  bool decodeNext();
  // After the stream ended: throws when it ended for a read error or short of its index.
  void checkEndedByDesign() const;
  bool matchesInput(const AVFrame& frame) const noexcept;
  // Where a decoded frame starts, in input samples from the movie's time 0.
  std::int64_t startSampleOf(const AVFrame& frame) const noexcept;
  void seekTo(std::int64_t ticks);
  void openConverter();

  std::filesystem::path file_;
  InputFormatContextPtr input_;
  CodecContextPtr codec_;
  PacketPtr packet_;
  FramePtr decoded_;
  FramePtr converted_;
  FramePtr silence_;  // a block of silence in the input format
  SwrContextPtr converter_;
  int streamIndex_;
  AudioFormat output_;
  DamagedData damaged_;
  AVRational timeBase_;
  std::int64_t originTicks_ = 0;
  // The input as the decoder opened it; frames that differ are skipped.
  int inputRate_ = 0;
  AVSampleFormat inputFormat_ = AV_SAMPLE_FMT_NONE;
  AVChannelLayout inputLayout_{};
  // Input sample positions (at `inputRate_`, from the movie's time 0).
  std::int64_t nextSample_ = 0;
  std::int64_t endSample_ = 0;
  std::int64_t delivered_ = 0;  // output samples handed out in this stretch
  std::int64_t streamStartTicks_ = 0;  // the first packet's time
  bool holding_ = false;          // `decoded_` holds samples not yet used
  bool checkLanding_ = false;     // the next frame is the first after a seek
  bool soughtToStart_ = false;    // the last seek went to the stream's start
  bool streamEnded_ = false;
  StreamDecoding decoding_;
  bool drained_ = true;  // the converter has given up its last samples
};

}  // namespace zividadaz::media
