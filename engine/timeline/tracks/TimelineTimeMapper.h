#pragma once

#include <cstddef>
#include <functional>
#include <span>
#include <vector>

#include "engine/timeline/tracks/SpeedRegion.h"
#include "engine/timeline/tracks/TimelineSeconds.h"

namespace zividadaz {

// Converts between source time (seconds of the recorded movie) and edited time (after the speed
// regions). Construction resolves the regions into gap-free segments covering 0..sourceDuration
// in source time and 0..editedDuration in edited time; each conversion is then a binary search
// over them. Immutable after construction, so any number of threads (the export's frame threads)
// may convert through one mapper at once.
class TimelineTimeMapper {
 public:
  // One mapped stretch: source time from `sourceStart` to `sourceEnd` plays over edited time from
  // `editedStart` to `editedEnd` at `speed` (1.0 outside every region), so the edited length is
  // the source length / speed.
  struct Segment {
    SourceSeconds sourceStart;
    SourceSeconds sourceEnd;
    EditedSeconds editedStart;
    EditedSeconds editedEnd;
    double speed = 1;

    friend bool operator==(const Segment&, const Segment&) = default;
  };

  // A source duration that is negative or not finite counts as 0 (no segments). Regions are
  // taken in region order and cut to 0..sourceDuration; where they overlap, the earlier one keeps
  // the overlap; empty regions and regions wholly inside kept ones are dropped.
  TimelineTimeMapper(SourceSeconds sourceDuration, std::span<const SpeedRegion> speedRegions);

  // The source time is clamped into 0..sourceDuration first; times before 0 map to 0 and times
  // beyond the end map to `editedDuration`. At a boundary shared by two segments the earlier
  // one answers.
  EditedSeconds editedTime(SourceSeconds sourceTime) const noexcept;
  // The mirror image: clamped into 0..editedDuration, then mapped to source time.
  SourceSeconds sourceTime(EditedSeconds editedTime) const noexcept;

  // Each time line starts at 0, so its length is also the time of its end.
  SourceSeconds sourceDuration() const noexcept { return sourceDuration_; }
  EditedSeconds editedDuration() const noexcept { return editedDuration_; }
  // In increasing time; contiguous in both time lines.
  const std::vector<Segment>& segments() const noexcept { return segments_; }

  friend bool operator==(const TimelineTimeMapper&, const TimelineTimeMapper&) = default;

 private:
  std::vector<Segment> segments_;
  SourceSeconds sourceDuration_;
  EditedSeconds editedDuration_;
};

}  // namespace zividadaz

template <>
struct std::hash<zividadaz::TimelineTimeMapper> {
  std::size_t operator()(const zividadaz::TimelineTimeMapper& mapper) const noexcept;
};
