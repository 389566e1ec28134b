#include "engine/timeline/tracks/TimelineTimeMapper.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/support/values/Hasher.h"
#include "engine/timeline/tracks/ClipTimeRange.h"

namespace zividadaz {
namespace {

struct NormalizedRegion {
  double start;
  double end;
  double speed;
};

// The regions in region order, cut to 0..duration and made non-overlapping: each starts no
// earlier than the end of the last one kept; what comes out empty (NaN bounds included) is
// dropped.
std::vector<NormalizedRegion> normalizedRegions(double duration, std::span<const SpeedRegion> regions) {
  std::vector<SpeedRegion> sorted(regions.begin(), regions.end());
  std::stable_sort(sorted.begin(), sorted.end(), precedesInRegionOrder);

  std::vector<NormalizedRegion> kept;
  kept.reserve(sorted.size());
  double cursor = 0;
  for (const SpeedRegion& region : sorted) {
    double start = region.startTime;
    if (start <= cursor) start = cursor;
    if (start > duration) start = duration;
    double end = region.endTime;
    if (end <= start) end = start;
    if (end > duration) end = duration;
    if (start < end) {
      kept.push_back({start, end, multiplier(region.speed)});
      cursor = end;
    }
  }
  return kept;
}

using Segment = TimelineTimeMapper::Segment;

// `time` clamped into 0..upper in the engine's two steps (a NaN passes).
template <class Time>
Time clampedTime(Time time, Time upper) {
  if (time <= Time{}) time = Time{};
  if (time > upper) time = upper;
  return time;
}

// The first segment whose range (from its `start` to its `end` member) contains `time`, ends
// included, or null. Ranges are contiguous and ascending, so the first one ending at or after
// `time` is the only candidate.
template <class Time>
const Segment* containingSegment(const std::vector<Segment>& segments, Time time, Time Segment::*start,
                                 Time Segment::*end) {
  const auto found = std::partition_point(segments.begin(), segments.end(),
                                          [&](const Segment& segment) { return segment.*end < time; });
  if (found == segments.end()) return nullptr;
  const Segment& candidate = *found;
  return candidate.*start <= time && time <= candidate.*end ? &candidate : nullptr;
}

}  // namespace

TimelineTimeMapper::TimelineTimeMapper(SourceSeconds sourceDuration, std::span<const SpeedRegion> speedRegions)
    : sourceDuration_(std::isfinite(sourceDuration.seconds()) && sourceDuration.seconds() >= 0 ? sourceDuration
                                                                                                 : SourceSeconds()) {
  const double duration = sourceDuration_.seconds();
  if (duration == 0) return;

  const std::vector<NormalizedRegion> regions = normalizedRegions(duration, speedRegions);
  segments_.reserve(2 * regions.size() + 1);
  double source = 0;
  double edited = 0;
  const auto append = [&](double sourceEnd, double speed) {
    const double editedEnd = edited + (sourceEnd - source) / speed;
    const ClipTimeRange sourceRange = ClipTimeRange::make({.startTime = source, .endTime = sourceEnd});
    const ClipTimeRange editedRange = ClipTimeRange::make({.startTime = edited, .endTime = editedEnd});
    segments_.push_back({SourceSeconds(sourceRange.startTime), SourceSeconds(sourceRange.endTime),
                         EditedSeconds(editedRange.startTime), EditedSeconds(editedRange.endTime), speed});
    source = sourceEnd;
    edited = editedEnd;
  };
  for (const NormalizedRegion& region : regions) {
    if (source < region.start) append(region.start, 1.0);
    append(region.end, region.speed);
  }
  if (source < duration) append(duration, 1.0);
  editedDuration_ = EditedSeconds(edited);
}

EditedSeconds TimelineTimeMapper::editedTime(SourceSeconds sourceTime) const noexcept {
  const SourceSeconds time = clampedTime(sourceTime, sourceDuration_);
  const Segment* segment = containingSegment(segments_, time, &Segment::sourceStart, &Segment::sourceEnd);
  if (segment == nullptr) return clampedTime(EditedSeconds(time.seconds()), editedDuration_);
  return segment->editedStart + (time - segment->sourceStart) / segment->speed;
}

SourceSeconds TimelineTimeMapper::sourceTime(EditedSeconds editedTime) const noexcept {
  const EditedSeconds time = clampedTime(editedTime, editedDuration_);
  const Segment* segment = containingSegment(segments_, time, &Segment::editedStart, &Segment::editedEnd);
  if (segment == nullptr) return clampedTime(SourceSeconds(time.seconds()), sourceDuration_);
  return segment->sourceStart + (time - segment->editedStart) * segment->speed;
}

}  // namespace zividadaz

std::size_t std::hash<zividadaz::TimelineTimeMapper>::operator()(
    const zividadaz::TimelineTimeMapper& mapper) const noexcept {
  zividadaz::Hasher hasher;
  hasher.add(static_cast<std::uint64_t>(mapper.segments().size()));
  for (const auto& segment : mapper.segments()) {
    hasher.add(segment.sourceStart.seconds()).add(segment.sourceEnd.seconds());
    hasher.add(segment.editedStart.seconds()).add(segment.editedEnd.seconds()).add(segment.speed);
  }
  return hasher.add(mapper.sourceDuration().seconds()).add(mapper.editedDuration().seconds()).value();
}
