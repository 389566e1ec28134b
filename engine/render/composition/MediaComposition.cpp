#include "engine/render/composition/MediaComposition.h"

#include <algorithm>
#include <utility>

namespace zividadaz {

MediaComposition MediaComposition::wholeSource(media::MediaSourceInfo source) {
  const double duration = source.durationSeconds;
  return makeTrimmedComposition(std::move(source), ClipTimeRange::make({.startTime = 0, .endTime = duration}));
}

MediaComposition::SourcePosition MediaComposition::sourcePosition(double seconds) const noexcept {
  const double time = seconds > 0 ? std::min(seconds, segments.empty() ? seconds : durationSeconds) : 0;
  if (segments.empty()) return {nullptr, time};
  // Segments follow each other, so the first one ending at or after `time` holds it.
  const auto found = std::partition_point(segments.begin(), segments.end(), [&](const CompositionSegment& segment) {
    return segment.editedStartTime + segment.editedDuration < time;
  });
  const CompositionSegment& segment = found == segments.end() ? segments.back() : *found;
  const double into = std::clamp(time - segment.editedStartTime, 0.0, segment.editedDuration);
  return {&segment, std::min(segment.sourceRange.startTime + into * segment.speed, segment.sourceRange.endTime)};
}

double compositionTime(const CompositionSegment& segment, double sourceSeconds) noexcept {
  const double into = (sourceSeconds - segment.sourceRange.startTime) / segment.speed;
  return segment.editedStartTime + std::clamp(into, 0.0, segment.editedDuration);
}

MediaComposition makeTrimmedComposition(media::MediaSourceInfo source, const ClipTimeRange& trimRange) {
  MediaComposition composition;
  composition.source = std::move(source);
  const ClipTimeRange range = ClipTimeRange::make({.startTime = trimRange.startTime, .endTime = trimRange.endTime});
  if (range.duration() > 0) {
    composition.segments.push_back({range, 0, range.duration(), 1});
    composition.durationSeconds = range.duration();
  }
  return composition;
}

}  // namespace zividadaz
