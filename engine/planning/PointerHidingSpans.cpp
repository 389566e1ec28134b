#include "engine/planning/PointerHidingSpans.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/support/values/Numeric.h"

namespace zividadaz {

CursorStyle cursorStyleForPlan(CursorStyle style, bool sourceEmbedsCursor) {
  if (sourceEmbedsCursor) {
    style.hideWhenIdle = false;
    style.bodyStyle = CursorBodyStyle::pointer;
    style.hideDuringZoomSegments = false;
    style.glyphSelectionMode = CursorGlyphSelectionMode::automatic;
  }
  return style;
}

double cursorTime(double time, double duration, std::optional<double> lastActivity, const CursorStyle& style) {
  const double clamped = clampValue(time, 0, duration);
  if (!lastActivity || !(clamped > *lastActivity)) return clamped;
  const double last = *lastActivity;
  switch (style.endBehavior) {
    case CursorEndBehavior::natural:
      return clamped;
    case CursorEndBehavior::stop:
      return last;
    case CursorEndBehavior::loopTail: {
      // A NaN loop length falls out of min as NaN and out of max as 0.12.
      const double loop = std::max(0.12, std::min(style.endLoopDurationSeconds, last));
      return std::max(last - loop, 0.0) + std::fmod(clamped - last, loop);
    }
  }
  return clamped;
}

void hidePointer(CursorFrameState& cursor) {
  cursor.visible = false;
  cursor.opacity = 0;
  cursor.highlight = ClickHighlightStyle::none;
  cursor.highlightProgress = 0;
  cursor.highlightIntensity = 0;
  cursor.trailPoints.clear();
  cursor.trailOpacities.clear();
}

PointerHidingSpans::PointerHidingSpans(const ZoomTrack& track, const CursorStyle& style, bool sourceEmbedsCursor) {
  if (sourceEmbedsCursor || !style.hideDuringZoomSegments) return;
  for (const ZoomSegment& segment : track.segments) {
    // Written as the positive tests so that NaN bounds or scales hide nothing; both ends are
    // inclusive (a segment of length 0 hides its one instant).
    if (segment.enabled && segment.scale > 1.0001 && segment.startTime <= segment.endTime) {
      spans_.push_back({segment.startTime, segment.endTime});
    }
  }
  std::sort(spans_.begin(), spans_.end(), [](const Span& a, const Span& b) { return a.start < b.start; });
  std::size_t kept = 0;
  for (const Span& span : spans_) {
    if (kept > 0 && span.start <= spans_[kept - 1].end) {
      spans_[kept - 1].end = std::max(spans_[kept - 1].end, span.end);
    } else {
      spans_[kept++] = span;
    }
  }
  spans_.resize(kept);
}

bool PointerHidingSpans::hides(double time) const {
  const auto after = std::upper_bound(spans_.begin(), spans_.end(), time,
                                      [](double t, const Span& span) { return t < span.start; });
  return after != spans_.begin() && time <= std::prev(after)->end;
}

}  // namespace zividadaz
