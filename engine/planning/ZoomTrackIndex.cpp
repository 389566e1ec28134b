#include "engine/planning/ZoomTrackIndex.h"

#include <algorithm>
#include <limits>

namespace zividadaz {

ZoomTrackIndex::ZoomTrackIndex(const ZoomTrack& track) {
  const std::vector<ZoomSegment>& segments = track.segments;
  for (std::size_t i = 0; i < segments.size(); ++i) {
    const ZoomSegment& segment = segments[i];
    // Written as the positive tests so that NaN bounds or scales drop the segment.
    const bool contributes = segment.enabled && segment.endTime - segment.startTime > 0 && segment.scale - 1 > 0;
    if (!contributes) continue;
    if (!entries_.empty() && segment.startTime < entries_.back().startTime) inTrackOrder_ = false;
    entries_.push_back({segment.startTime, segment.endTime, segment.focus, segment.scale, segment.transitionStyle, i});
  }
  // No kept start is NaN (its length would be NaN), so `<` is a strict weak order here.
  std::stable_sort(entries_.begin(), entries_.end(),
                   [](const Entry& a, const Entry& b) { return a.startTime < b.startTime; });
  maxEnd_.resize(entries_.size());
  buildMaxEnd(0, entries_.size());
}

double ZoomTrackIndex::buildMaxEnd(std::size_t lo, std::size_t hi) {
  if (lo >= hi) return -std::numeric_limits<double>::infinity();
  const std::size_t mid = lo + (hi - lo) / 2;
  const double left = buildMaxEnd(lo, mid);
  const double right = buildMaxEnd(mid + 1, hi);
  maxEnd_[mid] = std::max({entries_[mid].endTime, left, right});
  return maxEnd_[mid];
}

}  // namespace zividadaz
