#include "engine/planning/CameraAnimator.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>
#include <vector>

#include "engine/support/values/Numeric.h"
#include "engine/support/values/Easing.h"

namespace zividadaz {
namespace {

double eased(ZoomTransitionStyle style, double progress) {
  switch (style) {
    case ZoomTransitionStyle::gentle:
      return Easing::quintInOut(progress);
    case ZoomTransitionStyle::smooth:
      return Easing::cubicInOut(progress);
    case ZoomTransitionStyle::snappy:
      return Easing::cubicOut(progress);
  }
  return Easing::cubicInOut(progress);
}

// Running sums of the blend over weights above 0, added to in the track's stored order.
class Blend {
 public:
  void add(double weight, double eased, Vec2 focus) {
    easedSum_ += eased;
    weightSum_ += weight;
    xSum_ += weight * focus.x;
    ySum_ += weight * focus.y;
    if (weight > maxWeight_) maxWeight_ = weight;
  }

  CameraPose result() const {
    if (!(weightSum_ > 0)) return {};
    return {CameraTransform::make({xSum_ / weightSum_, ySum_ / weightSum_}, 1 + maxWeight_),
            easedSum_ < 1 ? easedSum_ : 1};
  }

 private:
  double easedSum_ = 0;
  double weightSum_ = 0;
  double xSum_ = 0;
  double ySum_ = 0;
  double maxWeight_ = 0;
};

// A covering segment's weight found while the index is searched in start order, kept to be
// blended in track order. Nearly every instant is covered by a handful of segments, so they fit
// the inline buffer and the query allocates nothing.
struct Hit {
  std::size_t trackPosition = 0;
  double weight = 0;
  double eased = 0;
  Vec2 focus;
};

class HitList {
 public:
  void push(const Hit& hit) {
    if (spill_.empty() && count_ < inline_.size()) {
      inline_[count_++] = hit;
      return;
    }
    if (spill_.empty()) spill_.assign(inline_.begin(), inline_.end());
    spill_.push_back(hit);
  }

  std::span<Hit> hits() { return spill_.empty() ? std::span<Hit>(inline_.data(), count_) : std::span<Hit>(spill_); }

 private:
  std::array<Hit, 16> inline_{};
  std::size_t count_ = 0;
  std::vector<Hit> spill_;
};

}  // namespace

CameraAnimator CameraAnimator::make(CameraAnimator fields) {
  const double minimum = fields.minimumTransitionDuration;
  return {clampValue(fields.transitionFraction, 0.05, 0.45), minimum >= 0.01 ? minimum : 0.01};
}

namespace {

// The weight of one segment at `time` and the eased ramp it comes from; it weighs in only when the
// weight is above 0 (a NaN from a zero-length ramp, possible only with settings written past
// `make`, counts as no weight). The caller has checked that the segment is enabled and covers
// `time`.
struct SegmentWeight {
  double weight = 0;
  double eased = 0;
};

SegmentWeight segmentWeight(const CameraAnimator& animator, double time, double startTime, double endTime, double scale,
                     ZoomTransitionStyle style) {
  const double length = endTime - startTime;
  if (!(length > 0)) return {};
  double ramp = length * animator.transitionFraction;
  if (ramp <= animator.minimumTransitionDuration) ramp = animator.minimumTransitionDuration;
  if (length / 2 < ramp) ramp = length / 2;

  double easedValue = 1;  // the plateau
  if (startTime + ramp >= time || endTime - ramp <= time) {
    // Ramping in is tested first, so the middle of a segment without plateau ramps in at p = 1.
    double progress = startTime + ramp >= time ? (time - startTime) / ramp : (endTime - time) / ramp;
    progress = clampValue(progress, 0, 1);
    easedValue = eased(style, progress);
    if (easedValue <= 0) return {};
  }
  const double zoom = scale - 1;
  return zoom >= 0 ? SegmentWeight{easedValue * zoom, easedValue} : SegmentWeight{};
}

}  // namespace

CameraPose CameraAnimator::pose(double time, const ZoomTrackIndex& index) const {
  Blend blend;
  if (index.visitsInTrackOrder()) {
    index.forEachCovering(time, [&](const ZoomTrackIndex::Entry& entry) {
      const SegmentWeight w = segmentWeight(*this, time, entry.startTime, entry.endTime, entry.scale, entry.transitionStyle);
      if (w.weight > 0) blend.add(w.weight, w.eased, entry.focus);
    });
    return blend.result();
  }
  // The sums must run in the track's order, as the walking form adds them, to give the same bits.
  HitList list;
  index.forEachCovering(time, [&](const ZoomTrackIndex::Entry& entry) {
    const SegmentWeight w = segmentWeight(*this, time, entry.startTime, entry.endTime, entry.scale, entry.transitionStyle);
    if (w.weight > 0) list.push({entry.trackPosition, w.weight, w.eased, entry.focus});
  });
  const std::span<Hit> hits = list.hits();
  std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) { return a.trackPosition < b.trackPosition; });
  for (const Hit& hit : hits) blend.add(hit.weight, hit.eased, hit.focus);
  return blend.result();
}

CameraPose CameraAnimator::pose(double time, const ZoomTrack& track) const {
  Blend blend;
  for (const ZoomSegment& segment : track.segments) {
    if (!segment.enabled || !(segment.startTime <= time) || !(segment.endTime >= time)) continue;
    const SegmentWeight w =
        segmentWeight(*this, time, segment.startTime, segment.endTime, segment.scale, segment.transitionStyle);
    if (w.weight > 0) blend.add(w.weight, w.eased, segment.focus);
  }
  return blend.result();
}

}  // namespace zividadaz
