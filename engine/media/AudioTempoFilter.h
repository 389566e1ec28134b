#pragma once

#include <cstdint>
#include <string>

#include "engine/media/AudioFormat.h"
#include "engine/media/FfmpegHandles.h"

namespace zividadaz::media {

// Plays float planar audio faster or slower with the pitch kept: libavfilter's `atempo`. One
// stage takes tempos from 0.5 to 100, so slower tempos chain stages of 0.5 (0.25 is two of them).
// Push the samples of one stretch, then `finish`, pulling what comes out in between; a filter
// serves one stretch.
//
// One thread at a time; not copyable.
class AudioTempoFilter {
 public:
  static constexpr double kSlowestStage = 0.5;
  static constexpr double kFastestStage = 100.0;

  // `tempo` is source seconds per output second (2 plays twice as fast). Throws an `FfmpegError`
  // when the graph cannot be built (a tempo that is not finite and positive among the reasons).
  AudioTempoFilter(AudioFormat format, double tempo);
  AudioTempoFilter(const AudioTempoFilter&) = delete;
  AudioTempoFilter& operator=(const AudioTempoFilter&) = delete;

  // Takes the samples of `frame` (of the filter's format; its own pts is ignored).
  void push(const AVFrame& frame);
  // Ends the input; the rest then comes out of `pull`.
  void finish();
  // The next filtered samples, valid until the next call; null when the filter needs more input
  // or, after `finish`, when everything has come out.
  const AVFrame* pull();

  // The filter chain for `tempo`, as libavfilter reads it ("atempo=0.5,atempo=0.5").
  static std::string chainFor(double tempo);

 private:
  FilterGraphPtr graph_;
  AVFilterContext* source_ = nullptr;  // owned by the graph
  AVFilterContext* sink_ = nullptr;
  FramePtr input_;
  FramePtr output_;
  AudioFormat format_;
  std::int64_t nextPts_ = 0;
};

}  // namespace zividadaz::media
