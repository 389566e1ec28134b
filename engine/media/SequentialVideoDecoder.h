#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <filesystem>

#include "engine/media/FfmpegHandles.h"
#include "engine/media/StreamDecoding.h"

namespace zividadaz::media {

// Decodes one video stream of a movie for requests that mostly move forward: it decodes on from
// where it stands and seeks only when a request lies before what it still holds or more than
// `kSeekAheadSeconds` ahead, since decoding forward is cheaper than a seek back to a keyframe.
// The last few decoded pictures stay in a window, so requests that step back a little (motion
// blur samples around an instant) need no seek.
//
// One thread at a time; not copyable.
class SequentialVideoDecoder {
 public:
  static constexpr double kSeekAheadSeconds = 2.0;
  // Decoded pictures kept: the one answered, the one after it (which proves where it ends) and
  // a few before.
  static constexpr std::size_t kWindowSize = 4;

  // Opens stream `streamIndex` of `file`. `threadCount` is libavcodec's (0 = one per core).
  // Throws an `FfmpegError` when the file or its decoder cannot be opened.
  SequentialVideoDecoder(const std::filesystem::path& file, int streamIndex, int threadCount);
  SequentialVideoDecoder(const SequentialVideoDecoder&) = delete;
  SequentialVideoDecoder& operator=(const SequentialVideoDecoder&) = delete;

  // The picture shown at `ticks` (the stream's time base): the last one that starts at or before
  // it; the first picture for a time before it and the last for a time after the end. Its
  // `best_effort_timestamp` is its start. Valid until the next call. Throws an `FfmpegError` when
  // no picture can be decoded there: a `DamagedMediaError` with the decoder's error for damaged
  // data, or for the stream's data
  // stopping before its index does (a file copied in part), or an empty stream. What lies past
  // such a place is remembered, so later requests there fail at once instead of decoding up to
  // it again; requests before it still decode.
  const AVFrame& frameAt(std::int64_t ticks);

  AVRational timeBase() const noexcept { return timeBase_; }
  // Seeks made so far (a measure of wasted work, for tests and benchmarks).
  std::size_t seekCount() const noexcept { return seekCount_; }

 private:
  // Pictures in presentation order in slots [first_, first_ + count_) of the ring.
  const AVFrame* held(std::size_t i) const noexcept { return window_[(first_ + i) % kWindowSize].get(); }
  const AVFrame* answerFromWindow(std::int64_t ticks) const noexcept;
  std::int64_t streamStartTicks() const noexcept;
  void seekTo(std::int64_t ticks, bool toStart);
  // Decodes the next picture into the window; false at the end of the stream. A picture that
  // cannot be decoded throws the decoder's error, after marking where the stream became unreadable.
  bool decodeNext();
  // Requests past the last picture held (every request when the window is empty at the stream's
  // start) fail with `error` (an `FfmpegError`) from now on.
  void markUnreadablePastWindow(std::exception_ptr error);
  // Moves `pending_` into the window, dropping the oldest picture when it is full.
  void push();

  InputFormatContextPtr input_;
  CodecContextPtr codec_;
  PacketPtr packet_;
  int streamIndex_;
  AVRational timeBase_;
  std::int64_t seekAheadTicks_;
  std::array<FramePtr, kWindowSize> window_;
  FramePtr pending_;  // receives each picture before it joins the window
  std::size_t first_ = 0;
  std::size_t count_ = 0;
  bool endOfStream_ = false;
  StreamDecoding decoding_;
  bool positioned_ = false;          // false until the first request
  bool windowStartsStream_ = false;  // the oldest picture held is the stream's first
  // Where the stream became unreadable: requests after `unreadableAfter_` throw `unreadable_`.
  std::exception_ptr unreadable_;
  std::int64_t unreadableAfter_ = 0;
  std::size_t seekCount_ = 0;
};

}  // namespace zividadaz::media
