#include "engine/planning/EffectGraphRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <optional>
#include <utility>

#include "engine/planning/CursorPlaybackSupport.h"
#include "engine/planning/ZoomTrackIndex.h"
#include "engine/support/Numeric.h"

namespace zividadaz {
namespace {

// ceil(duration × fps), or 0 when that is nothing to plan or more than a plan may hold. The
// tests are written so that a NaN or an infinity fails them.
std::int64_t frameCount(double duration, double fps) {
  if (!(duration > 0) || !(fps > 0)) return 0;
  const double count = std::ceil(duration * fps);
  if (!(count >= 1 && count <= static_cast<double>(EffectGraphRenderer::kMaximumFrameCount))) return 0;
  return static_cast<std::int64_t>(count);
}

double frameTime(std::int64_t index, double fps) { return static_cast<double>(index) / fps; }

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

// The stretches of source time in which a zoom segment hides the drawn pointer: enabled, zoomed
// in beyond 1.0001, both ends inclusive (a segment of length 0 hides its one instant). Merged
// into disjoint stretches in ascending order, so one binary search answers each frame.
class PointerHidingSpans {
 public:
  PointerHidingSpans() = default;

  explicit PointerHidingSpans(const ZoomTrack& track) {
    for (const ZoomSegment& segment : track.segments) {
      // Written as the positive tests so that NaN bounds or scales hide nothing.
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

  bool covers(double time) const {
    const auto after = std::upper_bound(spans_.begin(), spans_.end(), time,
                                        [](double t, const Span& span) { return t < span.start; });
    return after != spans_.begin() && time <= std::prev(after)->end;
  }

 private:
  struct Span {
    double start;
    double end;
  };
  std::vector<Span> spans_;
};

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

EffectGraphRenderer::EffectGraphRenderer(CameraAnimator cameraAnimator, CursorRenderer cursorRenderer,
                                         TypingRenderer typingRenderer, FramingRenderer framingRenderer,
                                         MotionBlurEngine motionBlurEngine)
    : cameraAnimator(cameraAnimator),
      cursorRenderer(cursorRenderer),
      typingRenderer(typingRenderer),
      framingRenderer(framingRenderer),
      motionBlurEngine(motionBlurEngine) {}

std::vector<double> EffectGraphRenderer::makeFrameTimes(double duration, double fps) {
  const std::int64_t count = frameCount(duration, fps);
  std::vector<double> times;
  times.reserve(static_cast<std::size_t>(count));
  for (std::int64_t i = 0; i < count; ++i) times.push_back(frameTime(i, fps));
  return times;
}

std::vector<RenderFrame> EffectGraphRenderer::renderPlan(const RenderRequest& request) const {
  RenderPlan plan;
  renderPlan(request, plan);
  std::vector<RenderFrame> frames(plan.size());
  for (std::size_t i = 0; i < frames.size(); ++i) plan.readFrame(i, frames[i]);
  return frames;
}

void EffectGraphRenderer::renderPlan(const RenderRequest& request, RenderPlan& plan) const {
  const double fps = request.viewport.fps;
  const std::int64_t count = frameCount(request.duration, fps);
  const TimelineModel& timeline = request.timeline;
  // Planned at the default rate, not the preview's: the preview shows the shutter of an export.
  plan.clear(framingRenderer.state(timeline.framingTrack),
             motionBlurEngine.plan(timeline.motionBlurStyle, request.blurMode, ZividadazConstants::defaultFPS));
  if (count == 0) return;
  const CursorStyle cursorStyle = cursorStyleForPlan(timeline.cursorTrack.style, request.sourceEmbedsCursor);
  plan.reserve(static_cast<std::size_t>(count), CursorRenderer::mostTrailSamples(cursorStyle));
  const std::optional<double> lastActivity = CursorPlaybackSupport::lastActivityTime(request.events);
  const ZoomTrackIndex zoomIndex(timeline.zoomTrack);
  const bool hideDuringZooms = !request.sourceEmbedsCursor && timeline.cursorTrack.style.hideDuringZoomSegments;
  const PointerHidingSpans hidingSpans =
      hideDuringZooms ? PointerHidingSpans(timeline.zoomTrack) : PointerHidingSpans();
  const TypingKeyIndex keyIndex(request.events.keyEvents, timeline.typingTrack.style.burstGapSeconds);

  // The pointers of a few frames are planned together, and their states keep their lists' memory
  // from one batch to the next.
  constexpr std::int64_t kBatch = 4;
  std::array<double, kBatch> pointerTimes{};
  std::array<CursorFrameState, kBatch> cursors;
  TypingFrameState typing;
  CursorRenderer::SearchHint cursorHint;
  for (std::int64_t first = 0; first < count; first += kBatch) {
    const auto size = static_cast<std::size_t>(std::min(kBatch, count - first));
    for (std::size_t k = 0; k < size; ++k) {
      const double time = frameTime(first + static_cast<std::int64_t>(k), fps);
      pointerTimes[k] = cursorTime(time, request.duration, lastActivity, timeline.cursorTrack.style);
    }
    cursorRenderer.frameStates({pointerTimes.data(), size}, request.events, cursorStyle, cursorHint,
                               {cursors.data(), size});
    for (std::size_t k = 0; k < size; ++k) {
      const double time = frameTime(first + static_cast<std::int64_t>(k), fps);
      CursorFrameState& cursor = cursors[k];
      // The zoom hides by the frame's own time, not the pointer's replayed one.
      if (hidingSpans.covers(time)) hidePointer(cursor);
      cursor.bodyVisible = !request.sourceEmbedsCursor;
      typingRenderer.frameState(time, request.events, timeline.typingTrack.style, keyIndex, typing);
      plan.append(time, cameraAnimator.transform(time, zoomIndex), cursor, typing);
    }
  }
}

}  // namespace zividadaz
