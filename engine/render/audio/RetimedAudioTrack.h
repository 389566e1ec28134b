#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/media/AudioFormat.h"
#include "engine/media/AudioRangeReader.h"
#include "engine/media/AudioTempoFilter.h"
#include "engine/media/FfmpegHandles.h"
#include "engine/media/StreamDecoding.h"
#include "engine/render/audio/ExportAudioMix.h"

namespace zividadaz {

// The samples of one export audio track on the edited time line, read front to back. Each of
// the track's segments becomes a span of output samples, from round(start × rate) to
// round(end × rate), so the tracks of a mix stay aligned however long the export: its source is
// decoded, converted to the output format and retimed with the pitch kept, then padded with
// silence or cut to exactly the span. Outside its spans the track is silent. Memory stays
// bounded: only the samples of the decoded frame at hand are held.
//
// One thread at a time; not copyable. The file is opened on construction.
class RetimedAudioTrack {
 public:
  // Throws an `FfmpegError` when the track's file or stream cannot be opened. `damaged` says what
  // a packet the decoder refuses does (`media::AudioRangeReader`).
  RetimedAudioTrack(const ExportAudioTrack& track, media::AudioFormat format,
                    media::DamagedData damaged = media::DamagedData::fail);
  RetimedAudioTrack(const RetimedAudioTrack&) = delete;
  RetimedAudioTrack& operator=(const RetimedAudioTrack&) = delete;

  // Writes the next `count` samples into `planes` (one per output channel). Throws an
  // `FfmpegError` when the file cannot be read or retimed (a `media::DamagedMediaError` for data
  // the decoder refuses, unless it is skipped).
  void read(float* const* planes, int count);

  // The next sample `read` writes, counted from edited time 0.
  std::int64_t position() const noexcept { return position_; }

 private:
  struct Span {
    std::int64_t firstSample;
    std::int64_t endSample;  // exclusive
    double sourceStart;
    double sourceEnd;
    double tempo;  // source seconds per edited second; 1 when not retimed
  };

  void startSpan(const Span& span);
  void finishSpan();
  // Adds decoded (and retimed) samples of the current span to the FIFO; false once it has
  // given everything.
  bool produce();
  void write(const AVFrame& frame);

  media::AudioFormat format_;
  std::vector<Span> spans_;
  std::size_t spanIndex_ = 0;
  bool spanStarted_ = false;
  bool sourceDone_ = false;
  bool tempoFinished_ = false;
  std::int64_t position_ = 0;
  media::AudioRangeReader reader_;
  std::optional<media::AudioTempoFilter> tempo_;  // while a retimed span plays
  media::AudioFifoPtr fifo_;
};

}  // namespace zividadaz
