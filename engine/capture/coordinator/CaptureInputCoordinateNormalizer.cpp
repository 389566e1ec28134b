#include "engine/capture/coordinator/CaptureInputCoordinateNormalizer.h"

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <utility>

#include "engine/support/values/Numeric.h"

namespace zividadaz {
namespace {

using ResolvedGeometrySample = CaptureInputCoordinateNormalizer::ResolvedGeometrySample;

// How far outside the picture, as a fraction of its size, a position may lie and still be kept
// (clamped onto the edge): pointers overshoot the edges while dragging.
constexpr double kEdgeSlack = 0.08;
// Geometry samples within this many points of the one before describe the same placement.
constexpr double kSampleTolerancePoints = 0.5;
// Sides of at most this many points make a rectangle too small to map through.
constexpr double kMinimumSidePoints = 0.5;
constexpr double kMinimumScaleFactor = 0.01;

bool isUsable(const Rect2D& rect) {
  return std::isfinite(rect.x) && std::isfinite(rect.y) && std::isfinite(rect.width) && std::isfinite(rect.height) &&
         rect.width > kMinimumSidePoints && rect.height > kMinimumSidePoints;
}

bool withinSlack(double fraction) { return fraction >= -kEdgeSlack && fraction <= 1 + kEdgeSlack; }

// Where `point` lies across `rect` (0 to 1 on each axis), or nullopt when it lies more than the
// slack outside it.
std::optional<Vec2> fractionsAcross(Vec2 point, const Rect2D& rect) {
  const Vec2 fractions{(point.x - rect.minX()) / rect.width, (point.y - rect.minY()) / rect.height};
  if (!withinSlack(fractions.x) || !withinSlack(fractions.y)) return std::nullopt;
  return fractions;
}

Vec2 clampedToUnit(Vec2 point) { return {clampValue(point.x, 0, 1), clampValue(point.y, 0, 1)}; }

double squaredDistance(const Rect2D& a, const Rect2D& b) {
  const double dx = a.midX() - b.midX();
  const double dy = a.midY() - b.midY();
  const double dw = a.width - b.width;
  const double dh = a.height - b.height;
  return dx * dx + dy * dy + dw * dw + dh * dh;
}

double latestTimestamp(const EventTimeline& timeline) {
  double latest = 0;
  const auto consider = [&latest](const auto& list) {
    if (!list.empty() && list.back().timestamp > latest) latest = list.back().timestamp;
  };
  consider(timeline.mouseEvents);
  consider(timeline.keyEvents);
  consider(timeline.cursorStates);
  return latest;
}

bool isFinitePoint(Vec2 point) { return std::isfinite(point.x) && std::isfinite(point.y); }

}  // namespace

bool ResolvedGeometrySample::approximatelyEquals(const ResolvedGeometrySample& other, double tolerance) const {
  const auto near = [tolerance](double a, double b) { return std::fabs(a - b) <= tolerance; };
  return near(screenRect.x, other.screenRect.x) && near(screenRect.y, other.screenRect.y) &&
         near(screenRect.width, other.screenRect.width) && near(screenRect.height, other.screenRect.height) &&
         near(contentRect.x, other.contentRect.x) && near(contentRect.y, other.contentRect.y) &&
         near(contentRect.width, other.contentRect.width) && near(contentRect.height, other.contentRect.height) &&
         near(surfaceSizePoints.width, other.surfaceSizePoints.width) &&
         near(surfaceSizePoints.height, other.surfaceSizePoints.height);
}

CaptureInputCoordinateNormalizer::CaptureInputCoordinateNormalizer(CaptureOptions options,
                                                                   std::vector<ResolvedGeometrySample> geometrySamples)
    : options_(std::move(options)), geometrySamples_(std::move(geometrySamples)) {}

EventTimeline CaptureInputCoordinateNormalizer::normalizedTimeline(const EventTimeline& timeline,
                                                                   const ScreenCaptureResult& captureResult,
                                                                   const CaptureOptions& options) {
  if (timeline.mouseEvents.empty() && timeline.keyEvents.empty() && timeline.cursorStates.empty()) return timeline;

  double length = captureResult.endedAt - captureResult.startedAt;
  if (!std::isfinite(length) || length < 0) length = 0;
  // Input forwarded during the stop wait may end a little after the movie; only events far
  // beyond its length can be wall-clock times.
  const double tolerance = std::max(length * 0.25, 1.0);
  const double shift =
      captureResult.startedAt > 0 && latestTimestamp(timeline) > length + tolerance ? captureResult.startedAt : 0;
  // A NaN time stays NaN here, and the timeline built below drops its event.
  const auto movieTime = [shift, length](double time) { return std::min(std::max(time - shift, 0.0), length); };
  // A take that ended before its stop has no picture for what came after its movie's end.
  const auto isPastEarlyEnd = [&captureResult, shift, length](double time) {
    return captureResult.endedEarly && time - shift > length;
  };

  const CaptureInputCoordinateNormalizer normalizer(
      options, resolveGeometrySamples(captureResult.geometrySamples, options.mappingContext));

  // Mouse events and cursor states alike: a position that is not finite, or that the location
  // rule drops, drops its event.
  const auto remapped = [&](const auto& events, auto rebuild) {
    std::vector<std::decay_t<decltype(events.front())>> kept;
    kept.reserve(events.size());
    for (const auto& event : events) {
      if (!isFinitePoint(event.location) || isPastEarlyEnd(event.timestamp)) continue;
      const std::optional<Vec2> location = normalizer.mappedLocation(event.location, event.timestamp);
      if (location) kept.push_back(rebuild(event, movieTime(event.timestamp), *location));
    }
    return kept;
  };
  std::vector<MouseEvent> mouseEvents =
      remapped(timeline.mouseEvents, [](const MouseEvent& event, double time, Vec2 location) {
        return MouseEvent{time, location, event.kind, event.button};
      });
  std::vector<CursorStateEvent> cursorStates =
      remapped(timeline.cursorStates, [](const CursorStateEvent& state, double time, Vec2 location) {
        return CursorStateEvent{time, location, state.visible, state.appearance};
      });

  // Key events carry no position; only the early end drops them.
  std::vector<KeyEvent> keyEvents;
  keyEvents.reserve(timeline.keyEvents.size());
  for (const KeyEvent& event : timeline.keyEvents) {
    if (isPastEarlyEnd(event.timestamp)) continue;
    keyEvents.push_back(KeyEvent::make({.timestamp = movieTime(event.timestamp),
                                        .displayText = event.displayText,
                                        .modifiers = event.modifiers,
                                        .contentKind = event.contentKind,
                                        .isRepeat = event.isRepeat}));
  }

  return EventTimeline::make(std::move(mouseEvents), std::move(keyEvents), std::move(cursorStates));
}

std::vector<ResolvedGeometrySample> CaptureInputCoordinateNormalizer::resolveGeometrySamples(
    std::span<const CaptureGeometrySample> samples, const std::optional<CaptureCoordinateMappingContext>& context) {
  std::vector<CaptureGeometrySample> timed;
  timed.reserve(samples.size());
  std::copy_if(samples.begin(), samples.end(), std::back_inserter(timed),
               [](const CaptureGeometrySample& sample) { return std::isfinite(sample.timestamp); });
  std::stable_sort(timed.begin(), timed.end(), [](const CaptureGeometrySample& a, const CaptureGeometrySample& b) {
    return a.timestamp < b.timestamp;
  });

  std::optional<double> mainDisplayHeight;
  std::optional<Rect2D> sourceBounds;
  if (context) {
    const auto& height = context->mainDisplayHeight;
    if (height && std::isfinite(*height) && *height > 0) mainDisplayHeight = height;
    if (context->sourceBounds && isUsable(*context->sourceBounds)) sourceBounds = context->sourceBounds;
  }

  std::vector<ResolvedGeometrySample> resolved;
  for (const CaptureGeometrySample& sample : timed) {
    // X11 reports window frames from the top left; the events' space starts at the bottom left.
    // Where both spaces are plausible, the one closer to the source bounds wins.
    const Rect2D frame = sample.screenRect.standardized();
    Rect2D screenRect = frame;
    if (mainDisplayHeight && sourceBounds) {
      const Rect2D flipped{frame.x, *mainDisplayHeight - frame.y - frame.height, frame.width, frame.height};
      if (squaredDistance(flipped, *sourceBounds) < squaredDistance(frame, *sourceBounds)) screenRect = flipped;
    }

    const double scale = sanitizedScaleFactor(sample.scaleFactor, sample.contentRect, sample.surfaceSizePixels);
    const Size2D surface{sample.surfaceSizePixels.width / scale, sample.surfaceSizePixels.height / scale};
    Rect2D content = sample.contentRect.standardized();
    if (std::isfinite(surface.height) && surface.height > 0) {
      content.y = surface.height - content.y - content.height;
    }

    const ResolvedGeometrySample next{sample.timestamp, screenRect, content, surface};
    if (!resolved.empty() && resolved.back().approximatelyEquals(next, kSampleTolerancePoints)) continue;
    resolved.push_back(next);
  }
  return resolved;
}

double CaptureInputCoordinateNormalizer::sanitizedScaleFactor(double scaleFactor, const Rect2D& contentRect,
                                                              const Size2D& surfaceSizePixels) {
  if (std::isfinite(scaleFactor) && scaleFactor > kMinimumScaleFactor) return scaleFactor;
  const auto usable = [](double candidate) { return std::isfinite(candidate) && candidate > kMinimumScaleFactor; };
  if (contentRect.width > kMinimumSidePoints) {
    const double candidate = surfaceSizePixels.width / contentRect.width;
    if (usable(candidate)) return candidate;
  }
  if (contentRect.height > kMinimumSidePoints) {
    const double candidate = surfaceSizePixels.height / contentRect.height;
    if (usable(candidate)) return candidate;
  }
  return 1.0;
}

std::optional<Vec2> CaptureInputCoordinateNormalizer::normalizedLocation(Vec2 point,
                                                                         const ResolvedGeometrySample& sample) {
  const Rect2D& window = sample.screenRect;
  const Rect2D& content = sample.contentRect;
  if (!isUsable(window) || !isUsable(content)) return std::nullopt;
  const std::optional<Vec2> inWindow = fractionsAcross(point, window);
  if (!inWindow) return std::nullopt;
  const Size2D& surface = sample.surfaceSizePoints;
  if (!(surface.width > kMinimumSidePoints && surface.height > kMinimumSidePoints)) return std::nullopt;
  const Vec2 inSurface{(content.minX() + inWindow->x * content.width) / surface.width,
                       (content.minY() + inWindow->y * content.height) / surface.height};
  if (!isFinitePoint(inSurface)) return std::nullopt;
  return clampedToUnit(inSurface);
}

std::optional<Vec2> CaptureInputCoordinateNormalizer::mappedLocation(Vec2 point, double rawTime) const {
  if (options_.target.isWindow() && !geometrySamples_.empty()) {
    // The sample in force at the event: the last one made at or before it (samples and raw event
    // times share the wall clock), or the first when the event precedes them all.
    const auto after =
        std::upper_bound(geometrySamples_.begin(), geometrySamples_.end(), rawTime,
                         [](double time, const ResolvedGeometrySample& s) { return time < s.timestamp; });
    const ResolvedGeometrySample& sample = after == geometrySamples_.begin() ? *after : *(after - 1);
    if (const std::optional<Vec2> location = normalizedLocation(point, sample)) return location;
  }
  const auto& context = options_.mappingContext;
  if (context && context->sourceBounds && isUsable(*context->sourceBounds)) {
    const std::optional<Vec2> inSource = fractionsAcross(point, *context->sourceBounds);
    if (!inSource) return std::nullopt;
    return clampedToUnit(*inSource);
  }
  return point;
}

}  // namespace zividadaz
