#pragma once

#include <cstddef>
#include <vector>

#include "engine/support/values/Vec2.h"
#include "engine/timeline/tracks/ZoomSegment.h"
#include "engine/timeline/tracks/ZoomTrack.h"

namespace zividadaz {

// A search structure over the zoom segments that can move the camera, built once per track so
// that a per-frame camera query finds the segments covering an instant in O(log n + k) instead of
// walking the whole track. Immutable after construction; share it freely between threads.
//
// Only segments that are enabled, longer than 0 and zoomed in (scale above 1) are kept: no other
// segment ever weighs in the camera blend.
class ZoomTrackIndex {
 public:
  // One segment as the camera needs it.
  struct Entry {
    double startTime = 0;
    double endTime = 0;
    Vec2 focus;
    double scale = 1;
    ZoomTransitionStyle transitionStyle = ZoomTransitionStyle::smooth;
    std::size_t trackPosition = 0;  // index in the track's stored order
  };

  ZoomTrackIndex() = default;
  explicit ZoomTrackIndex(const ZoomTrack& track);

  bool empty() const { return entries_.empty(); }

  // True when the kept segments stand in the track in start order, so `forEachCovering` visits
  // them in the track's stored order. A track kept by its own operations always is; a track read
  // from a document keeps whatever order the document had.
  bool visitsInTrackOrder() const { return inTrackOrder_; }

  // Calls `visit(const Entry&)` for every kept segment with startTime <= time <= endTime, in
  // ascending start order (equal starts in stored order). A NaN time visits nothing.
  template <class Visit>
  void forEachCovering(double time, Visit&& visit) const {
    if (time == time) visitRange(0, entries_.size(), time, visit);
  }

 private:
  // The entries form an implicit balanced tree: the node of the range [lo, hi) is its middle
  // index, and `maxEnd_` of that node is the largest end time within the range.
  template <class Visit>
  void visitRange(std::size_t lo, std::size_t hi, double time, Visit& visit) const {
    while (lo < hi) {
      const std::size_t mid = lo + (hi - lo) / 2;
      if (maxEnd_[mid] < time) return;
      visitRange(lo, mid, time, visit);
      const Entry& entry = entries_[mid];
      // Everything to the right starts at or after this entry.
      if (entry.startTime > time) return;
      if (entry.endTime >= time) visit(entry);
      lo = mid + 1;
    }
  }

  double buildMaxEnd(std::size_t lo, std::size_t hi);

  std::vector<Entry> entries_;  // ascending start, stable
  std::vector<double> maxEnd_;
  bool inTrackOrder_ = true;
};

}  // namespace zividadaz
