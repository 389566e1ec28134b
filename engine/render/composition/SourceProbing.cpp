#include "engine/render/composition/SourceProbing.h"

#include <algorithm>
#include <array>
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

FramePace framePaceOf(std::span<const std::int64_t> sortedTimes, AVRational timeBase) {
  std::array<double, kTimingIntervals> intervals{};
  std::size_t used = 0;
  for (std::size_t i = 1; i < sortedTimes.size() && used < intervals.size(); ++i) {
    const double interval = media::secondsFromTicks(sortedTimes[i] - sortedTimes[i - 1], timeBase);
    if (!(std::isfinite(interval) && interval > 0)) continue;
    intervals[used++] = std::round(interval * kIntervalQuantaPerSecond) / kIntervalQuantaPerSecond;
  }
  if (used < 2) return {};
  const std::span<const double> measured(intervals.data(), used);
  const auto framesIn = [](double interval, double frameDuration) {
    return std::max(1.0, std::round(interval / frameDuration));
  };

  // The frame duration: the mean of the intervals that span one frame by the median interval, so
  // that neither missed frames nor the lean of the median under jitter move it.
  std::array<double, kTimingIntervals> ordered{};
  std::copy(measured.begin(), measured.end(), ordered.begin());
  const auto middle = ordered.begin() + static_cast<std::ptrdiff_t>((used - 1) / 2);
  std::nth_element(ordered.begin(), middle, ordered.begin() + static_cast<std::ptrdiff_t>(used));
  double total = 0;
  int single = 0;
  for (const double interval : measured) {
    if (framesIn(interval, *middle) > 1) continue;
    total += interval;
    ++single;
  }
  const double frameDuration = total / single;  // the median itself is such an interval

  const double room = std::max(kIntervalTolerance, kJitterShareOfFrame * frameDuration);
  const auto offBy = [&](double interval) { return interval - framesIn(interval, frameDuration) * frameDuration; };
  std::size_t offPace = 0;
  for (std::size_t i = 0; i < used; ++i) {
    const double off = offBy(measured[i]);
    if (std::fabs(off) <= room) continue;
    // A grab stamped late: its interval too long, the next one short by as much.
    if (i + 1 < used && off > 0 && offBy(measured[i + 1]) < 0 &&
        std::fabs(offBy(measured[i] + measured[i + 1])) <= room / 2) {
      ++i;
      continue;
    }
    ++offPace;
  }
  return {offPace * kOffPaceShareDenominator > used, frameDuration};
}

FramePace probeFramePace(const MediaComposition& working) {
  if (working.source.videoTracks.empty()) return {};
  const media::VideoTrackInfo& track = working.source.videoTracks.front();
  const ClipTimeRange range = working.segments.empty() ? ClipTimeRange{0, std::numeric_limits<double>::infinity()}
                                                       : working.segments.front().sourceRange;
  std::vector<std::int64_t> times;
  try {
    times = firstPresentationTimes(working.source, track, range.startTime, range.endTime);
  } catch (const std::exception& error) {
    logEffectBakingRecoverableFailure("sourceHasVariableFrameTiming", error);
    return {};
  }
  return framePaceOf(times, track.timeBase);
}

double frameGridRate(const media::VideoTrackInfo& track, const FramePace& pace, double inferred) {
  const double base = track.baseFrameRate;
  if (pace.variable || !(pace.frameDurationSeconds > 0) || !(base >= kLowestRate && base <= kHighestRate)) {
    return inferred;
  }
  // A jittered recording's base rate is often a whole multiple of its capture rate (120 or 240 for
  // a 60 fps take): the finest spacing its stamps share, not the rate its frames come at.
  const double rate = base / std::max(1.0, std::round(base * pace.frameDurationSeconds));
  const double room = kJitterShareOfFrame * pace.frameDurationSeconds;
  return std::fabs(1 / rate - pace.frameDurationSeconds) <= room ? rate : inferred;
}

BlurFramePace probeBlurFramePace(const MediaComposition& working, double inferred) {
  if (working.source.videoTracks.empty()) return {false, inferred};
  const FramePace pace = probeFramePace(working);
  return {pace.variable, frameGridRate(working.source.videoTracks.front(), pace, inferred)};
}

}  // namespace zividadaz::SourceProbing
