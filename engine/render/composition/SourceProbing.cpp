#include "engine/render/composition/SourceProbing.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/media/MediaTime.h"
#include "engine/media/PresentationTimes.h"
#include "engine/render/composition/EffectBakingLog.h"
#include "engine/render/composition/ExportError.h"

namespace zividadaz::SourceProbing {
namespace {

constexpr std::size_t kTimingTimes = kTimingIntervals + 1;

double raisedFallback(double fallback) { return fallback >= kLowestRate ? fallback : kLowestRate; }

// The presentation times of the first frames of `track` in the source range [start, end).
std::vector<std::int64_t> firstPresentationTimes(const media::MediaSourceInfo& source,
                                                 const media::VideoTrackInfo& track, double startSeconds,
                                                 double endSeconds) {
  const std::int64_t start = track.originTicks + media::ticksFromSeconds(startSeconds, track.timeBase);
  const std::int64_t end = std::isfinite(endSeconds)
                               ? track.originTicks + media::ticksFromSeconds(endSeconds, track.timeBase)
                               : std::numeric_limits<std::int64_t>::max();
  return media::readPresentationTimes(source.file, track.streamIndex, start, end, kTimingTimes);
}

}  // namespace

Size2D loadSourceSize(std::span<const media::VideoTrackInfo> videoTracks) {
  if (videoTracks.empty()) throw ExportError(ExportErrorCase::exportFailed);
  return {videoTracks.front().displayedWidth(), videoTracks.front().displayedHeight()};
}

double frameRateFromTiming(const FrameTiming& timing, double fallback) {
  if (std::isfinite(timing.nominalRate) && timing.nominalRate >= kLowestRate) {
    return std::min(timing.nominalRate, kHighestRate);
  }
  if (timing.minFrameDurationSeconds > 0) {
    const double rate = 1 / timing.minFrameDurationSeconds;
    if (std::isfinite(rate) && rate >= kLowestRate) return std::min(rate, kHighestRate);
  }
  return raisedFallback(fallback);
}

double inferredSourceFrameRate(const media::MediaSourceInfo& source, double fallback) {
  if (source.videoTracks.empty()) return raisedFallback(fallback);
  const media::VideoTrackInfo& track = source.videoTracks.front();
  FrameTiming timing{.nominalRate = track.nominalFrameRate};
  if (!(std::isfinite(timing.nominalRate) && timing.nominalRate >= kLowestRate)) {
    try {
      const std::vector<std::int64_t> times =
          firstPresentationTimes(source, track, 0, std::numeric_limits<double>::infinity());
      std::int64_t shortest = 0;
      for (std::size_t i = 1; i < times.size(); ++i) {
        const std::int64_t gap = times[i] - times[i - 1];
        if (gap > 0 && (shortest == 0 || gap < shortest)) shortest = gap;
      }
      timing.minFrameDurationSeconds = media::secondsFromTicks(shortest, track.timeBase);
    } catch (const std::exception& error) {
      logEffectBakingRecoverableFailure("inferredSourceFrameRate.loadMinFrameDuration", error);
      return raisedFallback(fallback);
    }
  }
  return frameRateFromTiming(timing, fallback);
}

bool hasVariableFrameIntervals(std::span<const std::int64_t> sortedTimes, AVRational timeBase) {
  double reference = 0;
  int used = 0;
  for (std::size_t i = 1; i < sortedTimes.size() && used < kTimingIntervals; ++i) {
    const double interval = media::secondsFromTicks(sortedTimes[i] - sortedTimes[i - 1], timeBase);
    if (!(std::isfinite(interval) && interval > 0)) continue;
    const double quantised = std::round(interval * kIntervalQuantaPerSecond) / kIntervalQuantaPerSecond;
    if (used == 0) {
      reference = quantised;
    } else if (std::fabs(quantised - reference) > kIntervalTolerance) {
      return true;
    }
    ++used;
  }
  return false;
}

bool sourceHasVariableFrameTiming(const MediaComposition& working) {
  if (working.source.videoTracks.empty()) return false;
  const media::VideoTrackInfo& track = working.source.videoTracks.front();
  const ClipTimeRange range = working.segments.empty() ? ClipTimeRange{0, std::numeric_limits<double>::infinity()}
                                                       : working.segments.front().sourceRange;
  std::vector<std::int64_t> times;
  try {
    times = firstPresentationTimes(working.source, track, range.startTime, range.endTime);
  } catch (const std::exception& error) {
    logEffectBakingRecoverableFailure("sourceHasVariableFrameTiming", error);
    return false;
  }
  return hasVariableFrameIntervals(times, track.timeBase);
}

}  // namespace zividadaz::SourceProbing
