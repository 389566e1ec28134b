#include "engine/session/PlaybackTrim.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace zividadaz::PlaybackTrim {
namespace {

double usableDuration(double sourceDuration) {
  return std::isfinite(sourceDuration) && sourceDuration >= 0 ? sourceDuration : 0;
}

// The region's times cut to [rs, re] and shifted by −rs; nullopt when it only touches the range,
// lies outside it, or (with NaN times) comes out backwards.
template <class Region>
std::optional<std::pair<double, double>> cutTimes(const Region& region, const ClipTimeRange& range) {
  if (!(region.endTime > range.startTime && region.startTime < range.endTime)) return std::nullopt;
  const double start = std::max(region.startTime, range.startTime) - range.startTime;
  const double end = std::min(region.endTime, range.endTime) - range.startTime;
  if (start > end) return std::nullopt;
  return std::pair{start, end};
}

// Every region that survives `cutTimes`, in stored order, rebuilt by `rebuild(region, start, end)`.
template <class Region, class Rebuild>
std::vector<Region> cutRegions(const std::vector<Region>& regions, const ClipTimeRange& range, Rebuild rebuild) {
  std::vector<Region> kept;
  kept.reserve(regions.size());
  for (const Region& region : regions) {
    if (const auto times = cutTimes(region, range)) kept.push_back(rebuild(region, times->first, times->second));
  }
  return kept;
}

bool insideWindow(double timestamp, const ClipTimeRange& range) {
  return range.startTime - kTolerance <= timestamp && timestamp <= range.endTime + kTolerance;
}

// Mouse events and cursor states: the window, shifted, with the last sample before the window
// carried to time 0 when the kept list does not already start there.
template <class Event>
std::vector<Event> shiftedSamples(const std::vector<Event>& events, const ClipTimeRange& range) {
  std::vector<Event> kept;
  kept.reserve(events.size() + 1);
  for (const Event& event : events) {
    if (!insideWindow(event.timestamp, range)) continue;
    Event shifted = event;
    shifted.timestamp = std::max(event.timestamp - range.startTime, 0.0);
    kept.push_back(std::move(shifted));
  }
  const auto earlier = std::find_if(events.rbegin(), events.rend(),
                                    [&](const Event& event) { return event.timestamp < range.startTime - kTolerance; });
  if (earlier != events.rend() && (kept.empty() || std::fabs(kept.front().timestamp) > kTolerance)) {
    Event carried = *earlier;
    carried.timestamp = 0;
    kept.insert(kept.begin(), std::move(carried));
  }
  return kept;
}

}  // namespace

bool isActive(const ClipTimeRange& range, double sourceDuration) {
  if (std::fabs(range.startTime) > kTolerance) return true;
  return std::fabs(range.endTime - usableDuration(sourceDuration)) > kTolerance;
}

ClipTimeRange resolvedRange(const TimelineModel& timeline, double sourceDuration, double minimumDuration) {
  if (!timeline.trimRange) return {0, usableDuration(sourceDuration)};
  return clampedRange(timeline.trimRange->startTime, timeline.trimRange->endTime, sourceDuration, minimumDuration);
}

ClipTimeRange clampedRange(double startTime, double endTime, double sourceDuration, double minimumDuration) {
  const double duration = usableDuration(sourceDuration);
  if (duration <= 0) return {0, 0};
  const double length = minimumDuration <= kSmallestDuration ? std::min(duration, kSmallestDuration)
                                                             : std::min(duration, minimumDuration);
  const double startCandidate = std::isfinite(startTime) && startTime > 0 ? startTime : 0;
  const double start = std::min(startCandidate, std::max(duration - length, 0.0));
  const double endCandidate = std::isfinite(endTime) ? endTime : duration;
  const double end = std::min(duration, std::max(endCandidate, start + length));
  return ClipTimeRange::make({.startTime = start, .endTime = end});
}

TimelineModel trimmedTimeline(const TimelineModel& timeline, const ClipTimeRange& range) {
  TimelineModel trimmed = timeline;
  trimmed.trimRange.reset();
  trimmed.zoomTrack = ZoomTrack::make(
      cutRegions(timeline.zoomTrack.segments, range, [](const ZoomSegment& s, double start, double end) {
        return ZoomSegment::make({.id = s.id,
                                  .startTime = start,
                                  .endTime = end,
                                  .focus = s.focus,
                                  .scale = s.scale,
                                  .enabled = s.enabled,
                                  .mode = s.mode,
                                  .transitionStyle = s.transitionStyle});
      }));
  trimmed.speedTrack = SpeedTrack::make(
      cutRegions(timeline.speedTrack.regions, range, [](const SpeedRegion& r, double start, double end) {
        return SpeedRegion::make({.id = r.id, .startTime = start, .endTime = end, .speed = r.speed});
      }));
  trimmed.annotationTrack = AnnotationTrack::make(
      cutRegions(timeline.annotationTrack.regions, range, [](const AnnotationRegion& r, double start, double end) {
        const std::optional<std::string_view> imagePath =
            r.imagePath ? std::optional<std::string_view>(*r.imagePath) : std::nullopt;
        return AnnotationRegion::make({
            .id = r.id,
            .startTime = start,
            .endTime = end,
            .type = r.type,
            .content = r.content,
            .imagePath = imagePath,
            .position = r.position,
            .size = r.size,
            .style = r.style,
            .zIndex = r.zIndex,
            .figure = r.figure,
        });
      }));
  trimmed.extraAudioTrack = ExtraAudioTrack::make(
      cutRegions(timeline.extraAudioTrack.regions, range, [](const ExtraAudioRegion& r, double start, double end) {
        return ExtraAudioRegion::make(
            {.id = r.id, .startTime = start, .endTime = end, .filePath = r.filePath, .volume = r.volume});
      }));
  return trimmed;
}

EventTimeline trimmedEvents(const EventTimeline& events, const ClipTimeRange& range) {
  std::vector<KeyEvent> keys;
  keys.reserve(events.keyEvents.size());
  for (const KeyEvent& key : events.keyEvents) {
    if (!insideWindow(key.timestamp, range)) continue;
    keys.push_back(KeyEvent::make({.timestamp = std::max(key.timestamp - range.startTime, 0.0),
                                   .displayText = key.displayText,
                                   .modifiers = key.modifiers,
                                   .contentKind = key.contentKind,
                                   .isRepeat = key.isRepeat}));
  }
  return EventTimeline::make(shiftedSamples(events.mouseEvents, range), std::move(keys),
                             shiftedSamples(events.cursorStates, range));
}

}  // namespace zividadaz::PlaybackTrim
