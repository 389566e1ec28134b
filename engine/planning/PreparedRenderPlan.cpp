#include "engine/planning/PreparedRenderPlan.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <span>
#include <stdexcept>

#include "engine/planning/CursorPlaybackSupport.h"
#include "engine/support/Numeric.h"

namespace zividadaz {
namespace {

// When the screen movie already shows the system pointer, the drawn pointer only adds the
// highlight and trail around it: it must never fade for idleness, hide for a zoom or show another
// glyph than the one recorded.
CursorStyle cursorStyleForPlan(CursorStyle style, bool sourceEmbedsCursor) {
  if (sourceEmbedsCursor) {
    style.hideWhenIdle = false;
    style.bodyStyle = CursorBodyStyle::pointer;
    style.hideDuringZoomSegments = false;
    style.glyphSelectionMode = CursorGlyphSelectionMode::automatic;
  }
  return style;
}

// The instant whose pointer a frame at `time` shows: within the recording, and after the last
// pointer activity as the style's end behaviour says (hold the last state, or replay the last
// stretch of activity in a loop).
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

// Not drawn, no highlight, no trail; where it would have been drawn stays.
void hidePointer(CursorFrameState& cursor) {
  cursor.visible = false;
  cursor.opacity = 0;
  cursor.highlight = ClickHighlightStyle::none;
  cursor.highlightProgress = 0;
  cursor.highlightIntensity = 0;
  cursor.trailPoints.clear();
  cursor.trailOpacities.clear();
}

}  // namespace

PreparedRenderPlan::PreparedRenderPlan(const EffectGraphRenderer& renderer, const RenderRequest& request)
    : renderer_(renderer),
      events_(&request.events),
      duration_(request.duration),
      fps_(request.viewport.fps),
      count_(EffectGraphRenderer::frameCount(request.duration, request.viewport.fps)),
      sourceEmbedsCursor_(request.sourceEmbedsCursor),
      recordedCursorStyle_(request.timeline.cursorTrack.style),
      cursorStyle_(cursorStyleForPlan(request.timeline.cursorTrack.style, request.sourceEmbedsCursor)),
      typingStyle_(request.timeline.typingTrack.style),
      // Planned at the default rate, not the preview's: the preview shows the shutter of an export.
      framing_(renderer.framingRenderer.state(request.timeline.framingTrack)),
      motionBlur_(renderer.motionBlurEngine.plan(request.timeline.motionBlurStyle, request.blurMode,
                                                 ZividadazConstants::defaultFPS)) {
  if (count_ == 0) return;
  const TimelineModel& timeline = request.timeline;
  lastActivity_ = CursorPlaybackSupport::lastActivityTime(request.events);
  zoomIndex_ = ZoomTrackIndex(timeline.zoomTrack);
  keyIndex_.emplace(request.events.keyEvents, typingStyle_.burstGapSeconds);
  if (!sourceEmbedsCursor_ && recordedCursorStyle_.hideDuringZoomSegments) {
    for (const ZoomSegment& segment : timeline.zoomTrack.segments) {
      // Written as the positive tests so that NaN bounds or scales hide nothing; both ends are
      // inclusive (a segment of length 0 hides its one instant).
      if (segment.enabled && segment.scale > 1.0001 && segment.startTime <= segment.endTime) {
        hidingSpans_.push_back({segment.startTime, segment.endTime});
      }
    }
    std::sort(hidingSpans_.begin(), hidingSpans_.end(), [](const Span& a, const Span& b) { return a.start < b.start; });
    std::size_t kept = 0;
    for (const Span& span : hidingSpans_) {
      if (kept > 0 && span.start <= hidingSpans_[kept - 1].end) {
        hidingSpans_[kept - 1].end = std::max(hidingSpans_[kept - 1].end, span.end);
      } else {
        hidingSpans_[kept++] = span;
      }
    }
    hidingSpans_.resize(kept);
  }
}

double PreparedRenderPlan::frameTime(std::size_t index) const noexcept {
  return static_cast<double>(index) / fps_;
}

double PreparedRenderPlan::pointerTime(std::size_t index) const {
  return cursorTime(frameTime(index), duration_, lastActivity_, recordedCursorStyle_);
}

bool PreparedRenderPlan::hidesPointer(double time) const {
  const auto after = std::upper_bound(hidingSpans_.begin(), hidingSpans_.end(), time,
                                      [](double t, const Span& span) { return t < span.start; });
  return after != hidingSpans_.begin() && time <= std::prev(after)->end;
}

void PreparedRenderPlan::finishFrame(double time, CursorFrameState& cursor, CameraTransform& camera,
                                     TypingFrameState& typing) const {
  // The zoom hides by the frame's own time, not the pointer's replayed one.
  if (hidesPointer(time)) hidePointer(cursor);
  cursor.bodyVisible = !sourceEmbedsCursor_;
  camera = renderer_.cameraAnimator.transform(time, zoomIndex_);
  renderer_.typingRenderer.frameState(time, *events_, typingStyle_, *keyIndex_, typing);
}

RenderFrame PreparedRenderPlan::frame(std::size_t index) const {
  RenderFrame result;
  readFrame(index, result);
  return result;
}

void PreparedRenderPlan::readFrame(std::size_t index, RenderFrame& frame) const {
  if (index >= size()) throw std::out_of_range("PreparedRenderPlan::readFrame: no such frame");
  const double time = frameTime(index);
  const double pointer = pointerTime(index);
  CursorRenderer::SearchHint hint;
  renderer_.cursorRenderer.frameStates({&pointer, 1}, *events_, cursorStyle_, hint, {&frame.cursor, 1});
  frame.time = time;
  finishFrame(time, frame.cursor, frame.camera, frame.typing);
  frame.framing = framing_;
  frame.motionBlur = motionBlur_;
}

void PreparedRenderPlan::writePlan(RenderPlan& plan) const {
  plan.clear(framing_, motionBlur_);
  if (count_ == 0) return;
  plan.reserve(size(), CursorRenderer::mostTrailSamples(cursorStyle_));

  // The pointers of a few frames are planned together, and their states keep their lists' memory
  // from one batch to the next.
  constexpr std::size_t kBatch = 4;
  std::array<double, kBatch> pointerTimes{};
  std::array<CursorFrameState, kBatch> cursors;
  CameraTransform camera;
  TypingFrameState typing;
  CursorRenderer::SearchHint hint;
  for (std::size_t first = 0; first < size(); first += kBatch) {
    const std::size_t batch = std::min(kBatch, size() - first);
    for (std::size_t k = 0; k < batch; ++k) pointerTimes[k] = pointerTime(first + k);
    renderer_.cursorRenderer.frameStates({pointerTimes.data(), batch}, *events_, cursorStyle_, hint,
                                         {cursors.data(), batch});
    for (std::size_t k = 0; k < batch; ++k) {
      const double time = frameTime(first + k);
      finishFrame(time, cursors[k], camera, typing);
      plan.append(time, camera, cursors[k], typing);
    }
  }
}

double PreparedRenderPlan::distance(std::size_t index, double time) const noexcept {
  return std::abs(frameTime(index) - time);
}

std::optional<std::size_t> PreparedRenderPlan::nearestIndex(double time) const {
  if (count_ == 0) return std::nullopt;
  // Every distance is NaN or infinite: none is ever strictly smaller than the first.
  if (!std::isfinite(time)) return 0;
  const std::size_t last = size() - 1;
  // The frame times rise with the index, so the distances fall up to the first frame at or after
  // `time` and rise from there. Find that frame from the product, then mend the product's
  // rounding by stepping.
  const double estimate = std::ceil(time * fps_);
  std::size_t split = estimate <= 0 ? 0 : estimate >= static_cast<double>(size()) ? size()
                                                                              : static_cast<std::size_t>(estimate);
  while (split > 0 && frameTime(split - 1) >= time) --split;
  while (split < size() && frameTime(split) < time) ++split;
  if (split == 0) return 0;
  // The best before the split is its last frame, unless a plateau of equal distances (a time so
  // far off that the frame times vanish in its rounding) reaches back: the scan keeps the first.
  std::size_t before = split - 1;
  const double beforeDistance = distance(before, time);
  if (before > 0 && distance(before - 1, time) == beforeDistance) {
    std::size_t lo = 0;
    std::size_t hi = before;  // distance(hi) == beforeDistance; find the first such
    while (lo < hi) {
      const std::size_t mid = lo + (hi - lo) / 2;
      if (distance(mid, time) == beforeDistance) {
        hi = mid;
      } else {
        lo = mid + 1;
      }
    }
    before = lo;
  }
  if (split > last) return before;
  return distance(split, time) < beforeDistance ? split : before;
}

}  // namespace zividadaz
