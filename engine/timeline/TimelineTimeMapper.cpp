#include "engine/timeline/TimelineTimeMapper.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/support/Hasher.h"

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

// `time` clamped into 0..upper in the engine's two steps (a NaN passes).
double clampedTime(double time, double upper) {
  if (time <= 0) time = 0;
  if (time > upper) time = upper;
  return time;
}

// The first segment whose range (chosen by `range`) contains `time`, ends included, or null.
// Ranges are contiguous and ascending, so the first one ending at or after `time` is the only
// candidate.
template <class Range>
const TimelineTimeMapper::Segment* containingSegment(const std::vector<TimelineTimeMapper::Segment>& segments,
                                                      double time, Range range) {
  const auto found = std::partition_point(segments.begin(), segments.end(), [&](const auto& segment) {
    return range(segment).endTime < time;
  });
  if (found == segments.end()) return nullptr;
  const ClipTimeRange& candidate = range(*found);
  return candidate.startTime <= time && time <= candidate.endTime ? &*found : nullptr;
}

}  // namespace

TimelineTimeMapper::TimelineTimeMapper(double sourceDuration, std::span<const SpeedRegion> speedRegions)
    : sourceDuration_(std::isfinite(sourceDuration) && sourceDuration >= 0 ? sourceDuration : 0) {
  const double duration = sourceDuration_;
  if (duration == 0) return;

  const std::vector<NormalizedRegion> regions = normalizedRegions(duration, speedRegions);
  segments_.reserve(2 * regions.size() + 1);
  double source = 0;
  double edited = 0;
  const auto append = [&](double sourceEnd, double speed) {
    const double editedEnd = edited + (sourceEnd - source) / speed;
    segments_.push_back({ClipTimeRange::make({.startTime = source, .endTime = sourceEnd}),
                         ClipTimeRange::make({.startTime = edited, .endTime = editedEnd}), speed});
    source = sourceEnd;
    edited = editedEnd;
  };
  for (const NormalizedRegion& region : regions) {
    if (source < region.start) append(region.start, 1.0);
    append(region.end, region.speed);
  }
  if (source < duration) append(duration, 1.0);
  editedDuration_ = edited;
}

double TimelineTimeMapper::editedTime(double sourceTime) const noexcept {
  const double time = clampedTime(sourceTime, sourceDuration_);
  const Segment* segment = containingSegment(segments_, time, [](const Segment& s) -> const ClipTimeRange& {
    return s.sourceRange;
  });
  if (segment == nullptr) return clampedTime(time, editedDuration_);
  return segment->editedRange.startTime + (time - segment->sourceRange.startTime) / segment->speed;
}

double TimelineTimeMapper::sourceTime(double editedTime) const noexcept {
  const double time = clampedTime(editedTime, editedDuration_);
  const Segment* segment = containingSegment(segments_, time, [](const Segment& s) -> const ClipTimeRange& {
    return s.editedRange;
  });
  if (segment == nullptr) return clampedTime(time, sourceDuration_);
  return segment->sourceRange.startTime + (time - segment->editedRange.startTime) * segment->speed;
}

}  // namespace zividadaz

std::size_t std::hash<zividadaz::TimelineTimeMapper>::operator()(
    const zividadaz::TimelineTimeMapper& mapper) const noexcept {
  zividadaz::Hasher hasher;
  hasher.add(static_cast<std::uint64_t>(mapper.segments().size()));
  for (const auto& segment : mapper.segments()) {
    hasher.addHashable(segment.sourceRange).addHashable(segment.editedRange).add(segment.speed);
  }
  return hasher.add(mapper.sourceDuration()).add(mapper.editedDuration()).value();
}
