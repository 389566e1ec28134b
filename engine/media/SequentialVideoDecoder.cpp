#include "engine/media/SequentialVideoDecoder.h"

#include <cerrno>
#include <exception>
#include <limits>
#include <utility>

#include "engine/media/MediaTime.h"
#include "engine/media/StreamDecoding.h"

namespace zividadaz::media {

SequentialVideoDecoder::SequentialVideoDecoder(const std::filesystem::path& file, int streamIndex, int threadCount)
    : input_(openMediaInput(file)), packet_(av_packet_alloc()), streamIndex_(streamIndex) {
  if (!packet_) throw FfmpegError("av_packet_alloc", AVERROR(ENOMEM));
  codec_ = openStreamDecoder(*input_, streamIndex, AVMEDIA_TYPE_VIDEO, threadCount);
  timeBase_ = input_->streams[streamIndex]->time_base;
  seekAheadTicks_ = ticksFromSeconds(kSeekAheadSeconds, timeBase_);
  for (FramePtr& slot : window_) slot = allocateFrame();
  pending_ = allocateFrame();
}

const AVFrame& SequentialVideoDecoder::frameAt(std::int64_t ticks) {
  if (unreadable_ && ticks > unreadableAfter_) std::rethrow_exception(unreadable_);
  if (!positioned_) {
    // Freshly opened: the reader stands at the start, so only a far request needs a seek.
    positioned_ = true;
    windowStartsStream_ = true;
    if (ticks - streamStartTicks() > seekAheadTicks_) seekTo(ticks, false);
  } else if (count_ == 0 || (ticks < held(0)->best_effort_timestamp && !windowStartsStream_) ||
             ticks - held(count_ - 1)->best_effort_timestamp > seekAheadTicks_) {
    seekTo(ticks, false);
  }
  bool soughtToStart = windowStartsStream_;
  while (true) {
    if (const AVFrame* answer = answerFromWindow(ticks)) return *answer;
    const bool decoded = decodeNext();
    if (decoded && count_ == 1 && held(0)->best_effort_timestamp > ticks && !soughtToStart) {
      // The seek landed after the request (an index that is coarse or wrong): start over from
      // the beginning, which always lies before it.
      seekTo(ticks, true);
      soughtToStart = true;
      continue;
    }
    if (!decoded) {
      if (unreadable_ && ticks > unreadableAfter_) std::rethrow_exception(unreadable_);
      if (const AVFrame* answer = answerFromWindow(ticks)) return *answer;
      const FfmpegError nothing("decode video frame", AVERROR_INVALIDDATA);
      // Nothing decodable up to the end from the very start holds for every later request too.
      if (count_ == 0) markUnreadablePastWindow(std::make_exception_ptr(nothing));
      throw nothing;
    }
  }
}

const AVFrame* SequentialVideoDecoder::answerFromWindow(std::int64_t ticks) const noexcept {
  if (count_ == 0) return nullptr;
  if (ticks < held(0)->best_effort_timestamp) {
    // Before the first picture of the stream: that picture shows.
    return windowStartsStream_ ? held(0) : nullptr;
  }
  for (std::size_t i = 1; i < count_; ++i) {
    if (held(i)->best_effort_timestamp > ticks) return held(i - 1);
  }
  // The last picture held shows at `ticks` only if nothing follows it.
  return endOfStream_ ? held(count_ - 1) : nullptr;
}

std::int64_t SequentialVideoDecoder::streamStartTicks() const noexcept {
  const std::int64_t start = input_->streams[streamIndex_]->start_time;
  return start == AV_NOPTS_VALUE ? 0 : start;
}

void SequentialVideoDecoder::seekTo(std::int64_t ticks, bool toStart) {
  constexpr std::int64_t kEarliest = std::numeric_limits<std::int64_t>::min();
  const std::int64_t target = toStart ? streamStartTicks() : ticks;
  checkFfmpeg(avformat_seek_file(input_.get(), streamIndex_, kEarliest, target, target, 0), "avformat_seek_file");
  avcodec_flush_buffers(codec_.get());
  for (std::size_t i = 0; i < count_; ++i) av_frame_unref(window_[(first_ + i) % kWindowSize].get());
  first_ = 0;
  count_ = 0;
  endOfStream_ = false;
  decoding_ = {};
  windowStartsStream_ = target <= streamStartTicks();
  ++seekCount_;
}

bool SequentialVideoDecoder::decodeNext() {
  if (endOfStream_) return false;
  bool decoded = false;
  try {
    decoded = decodeNextFrame(*input_, *codec_, *packet_, streamIndex_, *pending_, decoding_, DamagedData::fail);
  } catch (const FfmpegError& error) {
    // Kept as thrown, so a later request fails with the same kind of error.
    if (error.code() != AVERROR(ENOMEM)) markUnreadablePastWindow(std::current_exception());
    throw;
  }
  if (decoded) {
    push();
    return true;
  }
  endOfStream_ = true;
  // Data that cannot be read, or that stops before the frames the index lists, is no end of the
  // movie: what follows is missing, not over.
  if (decoding_.readError < 0 && decoding_.readError != AVERROR_EOF) {
    markUnreadablePastWindow(std::make_exception_ptr(FfmpegError("Reading the video stream", decoding_.readError)));
  } else if (packetsStoppedShort(*input_->streams[streamIndex_], decoding_)) {
    // Data the file lacks stays lacking: damaged as surely as data the decoder refuses.
    markUnreadablePastWindow(std::make_exception_ptr(
        DamagedMediaError("Reading the video stream (its data stops before its index ends)", AVERROR_EOF)));
  }
  return false;
}

void SequentialVideoDecoder::markUnreadablePastWindow(std::exception_ptr error) {
  std::int64_t after = std::numeric_limits<std::int64_t>::min();
  if (count_ > 0) {
    after = held(count_ - 1)->best_effort_timestamp;
  } else if (!windowStartsStream_) {
    return;  // a seek that found nothing: where the trouble starts is unknown
  }
  if (unreadable_ && unreadableAfter_ <= after) return;
  unreadable_ = std::move(error);
  unreadableAfter_ = after;
}

void SequentialVideoDecoder::push() {
  AVFrame* picture = pending_.get();
  if (picture->best_effort_timestamp == AV_NOPTS_VALUE) {
    // No time from the container: one tick after the picture before, so order still holds.
    picture->best_effort_timestamp = count_ > 0 ? held(count_ - 1)->best_effort_timestamp + 1 : streamStartTicks();
  }
  if (count_ == kWindowSize) {
    av_frame_unref(window_[first_].get());
    first_ = (first_ + 1) % kWindowSize;
    --count_;
    windowStartsStream_ = false;
  }
  AVFrame* slot = window_[(first_ + count_) % kWindowSize].get();
  av_frame_move_ref(slot, picture);
  ++count_;
}

}  // namespace zividadaz::media
