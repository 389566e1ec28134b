#pragma once

#include <cstdint>
#include <span>

extern "C" {
#include <libavutil/rational.h>
}

#include "engine/media/MediaSourceInfo.h"
#include "engine/render/composition/MediaComposition.h"
#include "engine/support/values/Vec2.h"

// What an export needs to know of the recorded movie before it builds a composition: the size of
// its picture as shown, its frame rate, and whether its frames arrive at a steady pace.
namespace zividadaz::SourceProbing {

// A probed rate is never below this; a rate read from the track never above `kHighestRate`.
inline constexpr double kLowestRate = 1;
inline constexpr double kHighestRate = 240;
// The frame-timing test: intervals are quantised to 1/120000 s; at most 48 intervals are used.
// A recording's grabs are stamped when they happen, so its intervals wander around its frame
// duration by the capture's jitter: an interval is on the pace when it lies within 30% of that
// duration (and never less than 0.0005 s) of a whole number of frame durations, a missed frame
// being a gap of two; a grab stamped late makes one interval long and the next short by as much,
// which is no change of pace either. A pace is variable when more than one interval in eight is
// off it otherwise.
inline constexpr double kIntervalQuantaPerSecond = 120000;
inline constexpr double kIntervalTolerance = 0.0005;
inline constexpr double kJitterShareOfFrame = 0.3;
inline constexpr int kOffPaceShareDenominator = 8;
inline constexpr int kTimingIntervals = 48;

// The displayed size of the first track (`VideoTrackInfo::displayedWidth`, as it is, even when
// 0). Throws `ExportError` `exportFailed` ("MP4 export failed.") when there is no video track.
Size2D loadSourceSize(std::span<const media::VideoTrackInfo> videoTracks);

// What the file tells of a track's pace.
struct FrameTiming {
  double nominalRate = 0;              // frames per second; 0 when unknown
  double minFrameDurationSeconds = 0;  // the shortest time between two frames; 0 when unknown
};

// The rate rule: the nominal rate when it is at least 1 (at most 240); else 1 / the shortest
// frame duration when that is at least 1 (at most 240); else the fallback raised to 1 (a NaN
// fallback gives 1), which is not capped.
double frameRateFromTiming(const FrameTiming& timing, double fallback);

// The frame rate of the first video track of `source` by `frameRateFromTiming`, the fallback
// raised to 1 without one. The shortest frame duration is read from the movie only when the
// nominal rate is unusable, from the presentation times of its first frames; a movie that cannot
// be read then is logged ("inferredSourceFrameRate.loadMinFrameDuration") and the fallback
// answers. Never throws.
double inferredSourceFrameRate(const media::MediaSourceInfo& source, double fallback);

// What the first frames of a track tell of its pace: whether it is variable, and the duration
// of one frame of a steady pace (0 when the frames were too few to tell).
struct FramePace {
  bool variable = false;
  double frameDurationSeconds = 0;
};

// The timing test over presentation times in increasing order (ticks of `timeBase`): intervals
// that are not positive are skipped and not counted, and at most `kTimingIntervals` are used.
// The frame duration is the mean of the intervals that span one frame by the median interval;
// the pace is variable when more than one used interval in `kOffPaceShareDenominator` is off it
// (see above). Not variable with fewer than two intervals.
FramePace framePaceOf(std::span<const std::int64_t> sortedTimes, AVRational timeBase);
inline bool hasVariableFrameIntervals(std::span<const std::int64_t> sortedTimes, AVRational timeBase) {
  return framePaceOf(sortedTimes, timeBase).variable;
}

// The pace of the first video track of `working` (the recording or its trimmed composition), by
// `framePaceOf` over the presentation times of its first frames, sorted: decode order would make
// B-frames look irregular. Steady and unknown without a video track. A movie that cannot be
// opened is logged ("sourceHasVariableFrameTiming") and answers so too; a read that fails later
// answers from the frames read before. Never throws.
FramePace probeFramePace(const MediaComposition& working);
inline bool sourceHasVariableFrameTiming(const MediaComposition& working) { return probeFramePace(working).variable; }

// The rate of the grid a track's frames lie on, which the blur's frame sampler counts frames by:
// the track's base rate, or the whole part of it nearest the pace (a base rate of 120 or 240 over
// a 60 fps pace counts 60), when its pace is steady and one frame of that rate lies within the
// capture's jitter of the frame duration measured, so a recording that missed frames keeps its
// capture rate; else `inferred` (its average rate, `inferredSourceFrameRate`).
double frameGridRate(const media::VideoTrackInfo& track, const FramePace& pace, double inferred);

// How the blur counts the frames of `working`, the part of the recording a plan shows (the trimmed
// part, or the whole take): its pace by `probeFramePace` over the first frames of that part, and
// the grid by `frameGridRate` with `inferred`. The export and the preview both judge it so, once
// per plan, so that a take whose frames come irregularly before the trim and steadily within it,
// or the reverse, blurs alike in both. Without a video track: steady, on `inferred`.
struct BlurFramePace {
  bool variable = false;  // then the blur takes one sample a frame (`exportMotionBlurPlan`)
  double gridRate = 0;    // frames per second the blur's sampler counts frames by
};
BlurFramePace probeBlurFramePace(const MediaComposition& working, double inferred);

}  // namespace zividadaz::SourceProbing
