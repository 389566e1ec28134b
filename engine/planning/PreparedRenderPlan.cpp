#include "engine/planning/PreparedRenderPlan.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <span>
#include <stdexcept>

#include "engine/planning/CursorPlaybackSupport.h"
#include "engine/planning/PointerHidingSpans.h"
#include "engine/support/values/Numeric.h"

namespace zividadaz {
namespace {

std::shared_ptr<const EventTimeline> eventsOrNone(const std::shared_ptr<const EventTimeline>& events) {
  static const auto none = std::make_shared<const EventTimeline>();
  return events ? events : none;
}

}  // namespace

PreparedRenderPlan::PreparedRenderPlan(const EffectGraphRenderer& renderer, const RenderRequest& request)
    : renderer_(renderer),
      events_(eventsOrNone(request.events)),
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
  lastActivity_ = CursorPlaybackSupport::lastActivityTime(*events_);
  zoomIndex_ = ZoomTrackIndex(timeline.zoomTrack);
  keyIndex_.emplace(events_->keyEvents, typingStyle_.burstGapSeconds);
  hidingSpans_ = PointerHidingSpans(timeline.zoomTrack, recordedCursorStyle_, sourceEmbedsCursor_);
}

double PreparedRenderPlan::frameTime(std::size_t index) const noexcept {
  return static_cast<double>(index) / fps_;
}

double PreparedRenderPlan::pointerTime(std::size_t index) const {
  return cursorTime(frameTime(index), duration_, lastActivity_, recordedCursorStyle_);
}

void PreparedRenderPlan::finishFrame(double time, CursorFrameState& cursor, CameraTransform& camera,
                                     TypingFrameState& typing) const {
  // The zoom hides by the frame's own time, not the pointer's replayed one.
  if (hidingSpans_.hides(time)) hidePointer(cursor);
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
