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
// The frame-timing test: intervals are quantised to 1/120000 s and differ when they differ by
// more than 0.0005 s; at most 48 intervals are used.
inline constexpr double kIntervalQuantaPerSecond = 120000;
inline constexpr double kIntervalTolerance = 0.0005;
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

// The timing test over presentation times in increasing order (ticks of `timeBase`): intervals
// that are not positive are skipped and not counted; the first used one is the reference; true
// as soon as a quantised interval differs from it; false after `kTimingIntervals` used intervals
// or when the times run out.
bool hasVariableFrameIntervals(std::span<const std::int64_t> sortedTimes, AVRational timeBase);

// Whether the frames of the first video track of `working` (the recording or its trimmed
// composition) arrive at a variable pace, by `hasVariableFrameIntervals` over the presentation
// times of its first frames, sorted: decode order would make B-frames look irregular. False
// without a video track. A movie that cannot be opened is logged ("sourceHasVariableFrameTiming")
// and answers false; a read that fails later answers from the frames read before. Never throws.
bool sourceHasVariableFrameTiming(const MediaComposition& working);

}  // namespace zividadaz::SourceProbing
