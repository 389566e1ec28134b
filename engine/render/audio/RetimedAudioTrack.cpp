#include "engine/render/audio/RetimedAudioTrack.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstring>

#include "engine/media/MediaTime.h"

namespace zividadaz {
namespace {

// A span is retimed only when its source and edited lengths differ by more than this.
constexpr double kRetimeToleranceSeconds = 0.0001;
// The most planes a retimed block can point to.
constexpr int kMaxPlanes = 64;

}  // namespace

RetimedAudioTrack::RetimedAudioTrack(const ExportAudioTrack& track, media::AudioFormat format,
                                     media::DamagedData damaged)
    : format_(format),
      reader_(track.file, track.streamIndex, format, damaged),
      fifo_(av_audio_fifo_alloc(AV_SAMPLE_FMT_FLTP, format.channels, 4096)) {
  if (!fifo_) throw media::FfmpegError("av_audio_fifo_alloc", AVERROR(ENOMEM));
  const AVRational sampleBase = format.timeBase();
  std::int64_t previousEnd = 0;
  for (const CompositionSegment& segment : track.segments) {
    const std::int64_t first = media::ticksFromSeconds(segment.editedStartTime, sampleBase);
    const std::int64_t end = media::ticksFromSeconds(segment.editedStartTime + segment.editedDuration, sampleBase);
    if (first == AV_NOPTS_VALUE || end == AV_NOPTS_VALUE) continue;
    // Rounding never lets two spans claim the same sample.
    const std::int64_t firstSample = std::max(first, previousEnd);
    if (end <= firstSample) continue;
    const double sourceLength = segment.sourceRange.duration();
    const bool retimed = std::fabs(sourceLength - segment.editedDuration) > kRetimeToleranceSeconds;
    spans_.push_back({firstSample, end, segment.sourceRange.startTime, segment.sourceRange.endTime,
                       retimed ? sourceLength / segment.editedDuration : 1.0});
    previousEnd = end;
  }
}

void RetimedAudioTrack::read(float* const* planes, int count) {
  std::array<void*, kMaxPlanes> at{};
  const auto silence = [&](int offset, int samples) {
    for (int c = 0; c < format_.channels; ++c) std::memset(planes[c] + offset, 0, sizeof(float) * samples);
  };
  int written = 0;
  while (written < count) {
    const int left = count - written;
    while (spanIndex_ < spans_.size() && spans_[spanIndex_].endSample <= position_) {
      finishSpan();
      ++spanIndex_;
    }
    if (spanIndex_ == spans_.size() || spans_[spanIndex_].firstSample > position_) {
      const int quiet = spanIndex_ == spans_.size()
                            ? left
                            : static_cast<int>(std::min<std::int64_t>(left, spans_[spanIndex_].firstSample - position_));
      silence(written, quiet);
      written += quiet;
      position_ += quiet;
      continue;
    }
    const Span& span = spans_[spanIndex_];
    if (!spanStarted_) startSpan(span);
    const int wanted = static_cast<int>(std::min<std::int64_t>(left, span.endSample - position_));
    while (av_audio_fifo_size(fifo_.get()) < wanted && !sourceDone_) sourceDone_ = !produce();
    const int taken = std::min(av_audio_fifo_size(fifo_.get()), wanted);
    for (int c = 0; c < format_.channels; ++c) at[c] = planes[c] + written;
    if (taken > 0) media::checkFfmpeg(av_audio_fifo_read(fifo_.get(), at.data(), taken), "av_audio_fifo_read");
    // A source that ends before its span does leaves the rest of the span silent.
    silence(written + taken, wanted - taken);
    written += wanted;
    position_ += wanted;
  }
}

void RetimedAudioTrack::startSpan(const Span& span) {
  reader_.start(span.sourceStart, span.sourceEnd);
  if (span.tempo != 1.0) tempo_.emplace(format_, span.tempo);
  spanStarted_ = true;
  sourceDone_ = false;
  tempoFinished_ = false;
}

void RetimedAudioTrack::finishSpan() {
  // Whatever the span made beyond its length is dropped, so the next span starts on time.
  av_audio_fifo_reset(fifo_.get());
  tempo_.reset();
  spanStarted_ = false;
}

bool RetimedAudioTrack::produce() {
  if (!tempo_) {
    const AVFrame* frame = reader_.next();
    if (frame == nullptr) return false;
    write(*frame);
    return true;
  }
  if (const AVFrame* retimed = tempo_->pull()) {
    write(*retimed);
    return true;
  }
  if (tempoFinished_) return false;
  if (const AVFrame* frame = reader_.next()) {
    tempo_->push(*frame);
  } else {
    tempo_->finish();
    tempoFinished_ = true;
  }
  return true;
}

void RetimedAudioTrack::write(const AVFrame& frame) {
  media::checkFfmpeg(av_audio_fifo_write(fifo_.get(), reinterpret_cast<void**>(frame.extended_data), frame.nb_samples),
                     "av_audio_fifo_write");
}

}  // namespace zividadaz
