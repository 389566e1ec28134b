#include "engine/planning/CursorRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/support/values/Numeric.h"

namespace zividadaz {
namespace {

using Events = std::vector<MouseEvent>;

// Smoothing looks back this far when the smoothing weight is 0 or less.
constexpr double kLongestSmoothingWindowSeconds = 1.5;
// A pointer state overrides the mouse path only when it is this much newer than the last mouse
// event and farther than sqrt(kStateOverrideDistanceSquared) from it.
constexpr double kStateOverrideDelaySeconds = 0.001;
constexpr double kStateOverrideDistanceSquared = 2.5e-7;
// Shake reduction looks at the last 0.16 s and needs at least three events in it.
constexpr double kShakeWindowSeconds = 0.16;
constexpr std::size_t kShakeMinimumEvents = 3;
constexpr double kMinimumIdleFadeSeconds = 0.05;
constexpr double kVisibleOpacity = 0.01;
// A click or drag this recent picks the glyph.
constexpr double kGlyphWindowSeconds = 0.35;
constexpr double kMinimumHighlightWindowSeconds = 0.08;
// Fainter trail samples are dropped.
constexpr double kMinimumTrailOpacity = 0.015;

struct TrailShape {
  std::size_t maxSamples;
  double opacityScale;
  double falloffExponent;
};
constexpr TrailShape kSubtleTrail{8, 0.75, 1.8};
constexpr TrailShape kDynamicTrail{14, 1.0, 1.2};

template <class Event>
bool isAfter(double time, const Event& event) {
  return time < event.timestamp;
}

// The index of the first element after `time`, found by galloping out from `hint` (any value) and
// bisecting the last stride. On a time-sorted list it equals the plain upper bound, while reading
// only the elements between `hint` and the answer (plus a logarithmic number beyond).
template <class Event>
std::size_t upperBoundFrom(double time, const std::vector<Event>& list, std::size_t hint) {
  if (list.empty()) return 0;
  // Every element before `low` is at or before `time`, every element from `high` on after it.
  std::size_t low = 0;
  std::size_t high = list.size();
  const std::size_t start = std::min(hint, list.size() - 1);
  if (isAfter(time, list[start])) {
    high = start;
    for (std::size_t stride = 1; low < high; stride *= 2) {
      const std::size_t probe = high - std::min(stride, high - low);
      if (!isAfter(time, list[probe])) {
        low = probe + 1;
        break;
      }
      high = probe;
    }
  } else {
    low = start + 1;
    for (std::size_t stride = 1; low < high; stride *= 2) {
      const std::size_t probe = low + std::min(stride, high - low) - 1;
      if (isAfter(time, list[probe])) {
        high = probe;
        break;
      }
      low = probe + 1;
    }
  }
  const auto after = std::upper_bound(list.begin() + static_cast<std::ptrdiff_t>(low),
                                      list.begin() + static_cast<std::ptrdiff_t>(high), time,
                                      [](double t, const Event& event) { return isAfter(t, event); });
  return static_cast<std::size_t>(after - list.begin());
}

// The last element at or before `time` (the last of equal timestamps), or none. With a hint the
// search starts there, and the hint moves to the answer.
template <class Event>
std::optional<std::size_t> lastIndexAtOrBefore(double time, const std::vector<Event>& list, std::size_t* hint) {
  std::size_t after = 0;
  if (hint != nullptr) {
    after = upperBoundFrom(time, list, *hint);
    *hint = after;
  } else {
    after = static_cast<std::size_t>(std::upper_bound(list.begin(), list.end(), time,
                                                      [](double t, const Event& event) { return isAfter(t, event); }) -
                                     list.begin());
  }
  if (after == 0) return std::nullopt;
  return after - 1;
}

// The first mouse event at or after `start` among indices 0...`last`, and never past `last`: the
// event at `last` may therefore lie before `start`, which every walk below checks. Windows are
// short, so the bound is searched by galloping back from `last` and then bisecting the last
// stride: O(log window), touching only events near the instant instead of the whole recording.
std::size_t lowerBound(double start, const Events& events, std::size_t last) {
  if (events.empty()) return 0;
  // Every event in [high, last] is at or after `start`; the bound lies in [low, high].
  std::size_t high = last + 1;
  std::size_t low = high;
  for (std::size_t stride = 1; high > 0; stride *= 2) {
    const std::size_t probe = high > stride ? high - stride : 0;
    if (events[probe].timestamp < start) {
      low = probe + 1;
      break;
    }
    high = probe;
    low = probe;
  }
  const auto bound = std::lower_bound(events.begin() + static_cast<std::ptrdiff_t>(low),
                                      events.begin() + static_cast<std::ptrdiff_t>(high), start,
                                      [](const MouseEvent& event, double s) { return event.timestamp < s; });
  return std::min(static_cast<std::size_t>(bound - events.begin()), last);
}

// The newest event within [`windowStart`, events[last]] that `matches`, walking back from `last`.
template <class Match>
std::optional<std::size_t> newestMatching(const Events& events, std::size_t last, double windowStart, Match matches) {
  const std::size_t first = lowerBound(windowStart, events, last);
  for (std::size_t i = last + 1; i-- > first;) {
    if (events[i].timestamp < windowStart) return std::nullopt;
    if (matches(events[i])) return i;
  }
  return std::nullopt;
}

Vec2 lerp(Vec2 from, Vec2 to, double share) {
  return {from.x + share * (to.x - from.x), from.y + share * (to.y - from.y)};
}

// The exponential moving average over the mouse events of the smoothing window, one step per
// event, of one instant: `value` once the steps over the events [next, end) have run.
struct Smoothing {
  Vec2 value;
  std::size_t next = 0;
  std::size_t end = 0;
};

Smoothing smoothingOf(double time, const Events& events, std::optional<std::size_t> last, double alpha, Vec2 fallback) {
  if (!last) return {fallback};
  const Vec2 latest = events[*last].location;
  if (alpha >= 1) return {latest};
  const double window = alpha <= 0 ? kLongestSmoothingWindowSeconds : (1 - std::min(alpha, 1.0)) * 1.3 + 0.2;
  const std::size_t first = lowerBound(std::max(time - window, 0.0), events, *last);
  if (first == *last) return {latest};
  return {events[first].location, first + 1, *last + 1};
}

// Every chain takes exactly this step, so chains run side by side give the bits of a chain run
// alone.
Vec2 smoothingStep(Vec2 value, Vec2 sample, double keep, double alpha) {
  return {value.x * keep + sample.x * alpha, value.y * keep + sample.y * alpha};
}

// Runs every chain to its end. Each step waits for the previous one of its chain, so a chain alone
// leaves the processor idle for most of a step; four chains interleaved keep it busy while all of
// them have steps left.
void runSmoothings(std::span<Smoothing> chains, const Events& events, double alpha) {
  const double keep = 1 - alpha;
  for (std::size_t group = 0; group + 4 <= chains.size(); group += 4) {
    Smoothing& a = chains[group];
    Smoothing& b = chains[group + 1];
    Smoothing& c = chains[group + 2];
    Smoothing& d = chains[group + 3];
    const std::size_t steps = std::min({a.end - a.next, b.end - b.next, c.end - c.next, d.end - d.next});
    for (std::size_t step = 0; step < steps; ++step) {
      a.value = smoothingStep(a.value, events[a.next + step].location, keep, alpha);
      b.value = smoothingStep(b.value, events[b.next + step].location, keep, alpha);
      c.value = smoothingStep(c.value, events[c.next + step].location, keep, alpha);
      d.value = smoothingStep(d.value, events[d.next + step].location, keep, alpha);
    }
    for (Smoothing* chain : {&a, &b, &c, &d}) chain->next += steps;
  }
  for (Smoothing& chain : chains) {
    for (; chain.next < chain.end; ++chain.next) {
      chain.value = smoothingStep(chain.value, events[chain.next].location, keep, alpha);
    }
  }
}

// Shake reduction: while the last events stay close together the hand hovers, and the position is
// pulled towards their centroid; once they spread out the pointer moves and is left alone.
Vec2 stabilizedPosition(Vec2 base, double time, const Events& events, std::optional<std::size_t> last,
                        const CursorStyle& style) {
  const double reduction = style.shakeReduction;
  if (reduction <= 0.001 || !last) return base;
  const std::size_t first = lowerBound(std::max(time - kShakeWindowSeconds, 0.0), events, *last);
  const std::size_t count = *last - first + 1;
  if (count < kShakeMinimumEvents) return base;
  Vec2 sum;
  for (std::size_t i = first; i <= *last; ++i) {
    sum.x += events[i].location.x;
    sum.y += events[i].location.y;
  }
  const Vec2 centroid{sum.x / static_cast<double>(count), sum.y / static_cast<double>(count)};
  double spread = 0;
  for (std::size_t i = first; i <= *last; ++i) {
    const double dx = events[i].location.x - centroid.x;
    const double dy = events[i].location.y - centroid.y;
    spread = std::max(spread, std::sqrt(dx * dx + dy * dy));
  }
  if (spread > reduction * 0.012 + 0.0015) return base;
  return lerp(base, centroid, reduction * 0.65 + 0.35);
}

// 1 until `idleHideAfterSeconds` after the last activity, then a linear fade to 0.
double idleOpacity(double time, double lastEventTime, const CursorStyle& style) {
  if (!style.hideWhenIdle) return 1;
  const double idle = std::max(time - lastEventTime, 0.0);
  const double fade = std::max(style.idleFadeDurationSeconds, kMinimumIdleFadeSeconds);
  if (idle <= style.idleHideAfterSeconds) return 1;
  return clampValue(1 - (idle - style.idleHideAfterSeconds) / fade, 0, 1);
}

CursorGlyphKind glyphForClick(std::optional<std::int64_t> button) {
  if (!button) return CursorGlyphKind::pointingHand;
  switch (*button) {
    case 1:
      return CursorGlyphKind::crosshair;
    case 2:
      return CursorGlyphKind::iBeam;
    default:
      return CursorGlyphKind::pointingHand;
  }
}

// The glyph of the newest click or drag of the last `windowSeconds`; arrow without one.
CursorGlyphKind glyphFromRecentInput(double time, const Events& events, std::size_t last, double windowSeconds) {
  const auto found = newestMatching(events, last, std::max(time - windowSeconds, 0.0),
                                    [](const MouseEvent& event) { return event.kind != MouseEventKind::moved; });
  if (!found) return CursorGlyphKind::arrow;
  const MouseEvent& event = events[*found];
  return event.kind == MouseEventKind::dragged ? CursorGlyphKind::crosshair : glyphForClick(event.button);
}

CursorGlyphKind heuristicGlyph(double time, const Events& events, std::size_t last, const CursorStyle& style) {
  const CursorGlyphKind glyph = glyphFromRecentInput(time, events, last, kGlyphWindowSeconds);
  // A longer stabilisation holds a click or drag glyph for up to that many seconds.
  if (glyph == CursorGlyphKind::arrow && style.glyphStabilizationSeconds > 0.001) {
    return glyphFromRecentInput(time, events, last, style.glyphStabilizationSeconds);
  }
  return glyph;
}

struct Highlight {
  ClickHighlightStyle style = ClickHighlightStyle::none;
  double progress = 0;
  double intensity = 0;
  Vec2 position;
};

Highlight clickHighlight(double time, const Events& events, std::optional<std::size_t> last, Vec2 pointer,
                         const CursorStyle& style) {
  const double window = std::max(style.clickHighlightDurationSeconds, kMinimumHighlightWindowSeconds);
  std::optional<std::size_t> click;
  if (last) {
    click = newestMatching(events, *last, std::max(time - window, 0.0),
                           [](const MouseEvent& event) { return event.kind == MouseEventKind::clicked; });
  }
  Highlight highlight{.position = pointer};
  if (!click) return highlight;
  const double elapsed = std::max(time - events[*click].timestamp, 0.0);
  const double progress = elapsed <= window ? clampValue(1 - elapsed / window, 0, 1) : 0;
  highlight.position = events[*click].location;
  if (style.clickHighlightStyle != ClickHighlightStyle::none && progress > 0) {
    highlight.style = style.clickHighlightStyle;
    highlight.progress = progress;
    highlight.intensity = style.clickHighlightIntensity;
  }
  return highlight;
}

struct Trail {
  std::vector<Vec2> points;
  std::vector<double> opacities;
};

// Decides whether a trail sample is bright enough to keep. The sample opacity
// I x f^exponent x scale x E rises with the freshness f, so a freshness clearly above or below
// the one that just reaches the threshold decides without a power; only a freshness within a hair
// of it (the margin of 1e-9 dwarfs the rounding of the product) is computed in full. The answer
// is therefore always the full computation's, at a fraction of its cost per event.
class TrailBrightness {
 public:
  TrailBrightness(double time, double lengthSeconds, double intensity, const TrailShape& shape, double effectiveOpacity)
      : time_(time),
        lengthSeconds_(lengthSeconds),
        intensity_(intensity),
        shape_(shape),
        effectiveOpacity_(effectiveOpacity),
        // Infinite when the product is 0 (nothing is kept); NaN leaves every decision to the full test.
        thresholdFreshness_(std::pow(kMinimumTrailOpacity / (intensity * shape.opacityScale * effectiveOpacity),
                                     1 / shape.falloffExponent)) {}

  double freshness(const MouseEvent& event) const {
    const double age = (time_ - event.timestamp) / lengthSeconds_;
    return age <= 0 ? 1 : 1 - std::min(age, 1.0);
  }

  double opacity(double freshness) const {
    return intensity_ * std::pow(freshness, shape_.falloffExponent) * shape_.opacityScale * effectiveOpacity_;
  }

  bool isKept(double freshness) const {
    if (freshness > thresholdFreshness_ * (1 + kMargin)) return true;
    if (freshness < thresholdFreshness_ * (1 - kMargin)) return false;
    return opacity(freshness) > kMinimumTrailOpacity;
  }

 private:
  static constexpr double kMargin = 1e-9;

  double time_;
  double lengthSeconds_;
  double intensity_;
  TrailShape shape_;
  double effectiveOpacity_;
  double thresholdFreshness_;
};

// The trail, written over `trail`: the recent mouse events that are still bright enough, oldest
// first, then the head at the pointer position; thinned evenly to the shape's sample count, keeping
// the oldest sample and the head. The samples are counted first and then written straight into
// the lists, so nothing is allocated once they have room for them.
void motionTrail(double time, const Events& events, std::optional<std::size_t> last, Vec2 head,
                 double effectiveOpacity, const CursorStyle& style, Trail& trail) {
  const double intensity = style.trailIntensity;
  const double length = style.trailLengthSeconds;
  trail.points.clear();
  trail.opacities.clear();
  if (!last || style.trailStyle == CursorTrailStyle::none || !(intensity > 0.001) || !(length > 0.01)) return;
  const TrailShape shape = style.trailStyle == CursorTrailStyle::dynamic ? kDynamicTrail : kSubtleTrail;
  const TrailBrightness brightness(time, length, intensity, shape, effectiveOpacity);

  const double windowStart = std::max(time - length, 0.0);
  const std::size_t first = lowerBound(windowStart, events, *last);
  const auto isKept = [&](const MouseEvent& event) {
    return event.timestamp >= windowStart && brightness.isKept(brightness.freshness(event));
  };

  std::size_t sampleCount = 1;  // the head
  for (std::size_t i = first; i <= *last; ++i) {
    if (isKept(events[i])) ++sampleCount;
  }
  const bool thinned = shape.maxSamples >= 2 && sampleCount > shape.maxSamples;
  const std::size_t resultCount = thinned ? shape.maxSamples : sampleCount;
  trail.points.reserve(resultCount);
  trail.opacities.reserve(resultCount);

  // Sample i of the result is sample round(i * (n - 1) / (m - 1)) of the full list, halves away
  // from zero; the indices rise strictly because n > m.
  const auto sourceIndex = [&](std::size_t resultIndex) {
    if (!thinned) return resultIndex;
    const double position = static_cast<double>(resultIndex) * static_cast<double>(sampleCount - 1) /
                            static_cast<double>(shape.maxSamples - 1);
    return std::min(sampleCount - 1, static_cast<std::size_t>(roundHalfAwayFromZero(position)));
  };
  std::size_t keptIndex = 0;
  std::size_t wanted = sourceIndex(0);
  for (std::size_t i = first; i <= *last && trail.points.size() + 1 < resultCount; ++i) {
    if (!isKept(events[i])) continue;
    if (keptIndex == wanted) {
      trail.points.push_back(events[i].location);
      trail.opacities.push_back(brightness.opacity(brightness.freshness(events[i])));
      wanted = sourceIndex(trail.points.size());
    }
    ++keptIndex;
  }
  trail.points.push_back(head);
  trail.opacities.push_back(clampValue(effectiveOpacity * intensity, 0, 1));
}

// Before the first recorded event: nothing has happened yet.
CursorFrameState restState(const CursorStyle& style) {
  return CursorFrameState::make({
      .position = Vec2::zero(),
      .visible = !style.hideWhenIdle,
      .opacity = style.hideWhenIdle ? 0.0 : 1.0,
      .sizeMultiplier = style.sizeMultiplier,
      .highlight = ClickHighlightStyle::none,
      .highlightProgress = 0,
      .highlightIntensity = 0,
      .highlightPosition = Vec2::zero(),
      .glyph = CursorGlyphKind::arrow,
      .appearance = std::nullopt,
      .bodyStyle = style.bodyStyle,
      .bodyVisible = true,
      .trailPoints = {},
      .trailOpacities = {},
  });
}

// The newest mouse event and pointer state at an instant.
struct LatestEvents {
  std::optional<std::size_t> lastMouse;
  const CursorStateEvent* lastState = nullptr;
};

LatestEvents latestEvents(double time, const EventTimeline& events, CursorRenderer::SearchHint* hint) {
  LatestEvents latest;
  latest.lastMouse = lastIndexAtOrBefore(time, events.mouseEvents, hint != nullptr ? &hint->mouseEvents : nullptr);
  const std::optional<std::size_t> lastState =
      lastIndexAtOrBefore(time, events.cursorStates, hint != nullptr ? &hint->cursorStates : nullptr);
  if (lastState) latest.lastState = &events.cursorStates[*lastState];
  return latest;
}

Smoothing smoothingAt(double time, const Events& mouse, const LatestEvents& latest, const CursorStyle& style) {
  const Vec2 fallback = latest.lastState != nullptr ? latest.lastState->location : Vec2::zero();
  return smoothingOf(time, mouse, latest.lastMouse, alpha(style.smoothing), fallback);
}

// The state at `time` from its latest events and smoothed position. `recycled` lends its lists'
// and image's memory to the result.
CursorFrameState finishedState(double time, const Events& mouse, const CursorStyle& style, const LatestEvents& latest,
                               Vec2 smoothed, CursorFrameState recycled) {
  const std::optional<std::size_t> lastMouse = latest.lastMouse;
  const CursorStateEvent* lastState = latest.lastState;
  if (!lastMouse && lastState == nullptr) return restState(style);

  Vec2 base = smoothed;
  if (!lastMouse) {
    base = lastState->location;
  } else if (lastState) {
    // A pointer state wins only when clearly newer and elsewhere (a jump the mouse path missed).
    const MouseEvent& mouseEvent = mouse[*lastMouse];
    const double dx = lastState->location.x - mouseEvent.location.x;
    const double dy = lastState->location.y - mouseEvent.location.y;
    if (lastState->timestamp >= mouseEvent.timestamp + kStateOverrideDelaySeconds &&
        dx * dx + dy * dy > kStateOverrideDistanceSquared) {
      base = lastState->location;
    }
  }
  const Vec2 position = stabilizedPosition(base, time, mouse, lastMouse, style);

  const double lastEventTime =
      std::max(lastMouse ? mouse[*lastMouse].timestamp : 0.0, lastState ? lastState->timestamp : 0.0);
  const double opacity = idleOpacity(time, lastEventTime, style);
  const bool shown = !lastState || lastState->visible;
  const double effectiveOpacity = shown ? opacity : 0;

  CursorGlyphKind glyph = style.selectedGlyph;
  if (style.glyphSelectionMode == CursorGlyphSelectionMode::automatic) {
    glyph = lastMouse ? heuristicGlyph(time, mouse, *lastMouse, style) : CursorGlyphKind::arrow;
  }
  const Highlight highlight = clickHighlight(time, mouse, lastMouse, position, style);
  // The lists and the image of the recycled state are overwritten, keeping their memory.
  Trail trail{std::move(recycled.trailPoints), std::move(recycled.trailOpacities)};
  motionTrail(time, mouse, lastMouse, position, effectiveOpacity, style, trail);

  std::optional<CursorAppearance> appearance = std::move(recycled.appearance);
  if (style.glyphSelectionMode == CursorGlyphSelectionMode::automatic && style.bodyStyle == CursorBodyStyle::pointer &&
      lastState) {
    appearance = lastState->appearance;
  } else {
    appearance.reset();
  }
  return CursorFrameState::make({
      .position = position,
      .visible = shown && opacity > kVisibleOpacity,
      .opacity = effectiveOpacity,
      .sizeMultiplier = style.sizeMultiplier,
      .highlight = highlight.style,
      .highlightProgress = highlight.progress,
      .highlightIntensity = highlight.intensity,
      .highlightPosition = highlight.position,
      .glyph = glyph,
      .appearance = std::move(appearance),
      .bodyStyle = style.bodyStyle,
      .bodyVisible = true,
      .trailPoints = std::move(trail.points),
      .trailOpacities = std::move(trail.opacities),
  });
}

}  // namespace

std::size_t CursorRenderer::mostTrailSamples(const CursorStyle& style) {
  switch (style.trailStyle) {
    case CursorTrailStyle::none: return 0;
    case CursorTrailStyle::subtle: return kSubtleTrail.maxSamples;
    case CursorTrailStyle::dynamic: return kDynamicTrail.maxSamples;
  }
  return kDynamicTrail.maxSamples;
}

CursorFrameState CursorRenderer::frameState(double time, const EventTimeline& events, const CursorStyle& style) const {
  const LatestEvents latest = latestEvents(time, events, nullptr);
  Smoothing smoothing = smoothingAt(time, events.mouseEvents, latest, style);
  runSmoothings({&smoothing, 1}, events.mouseEvents, alpha(style.smoothing));
  return finishedState(time, events.mouseEvents, style, latest, smoothing.value, {});
}

void CursorRenderer::frameStates(std::span<const double> times, const EventTimeline& events, const CursorStyle& style,
                                 SearchHint& hint, std::span<CursorFrameState> states) const {
  if (times.size() != states.size()) throw std::invalid_argument("CursorRenderer: one state per time");
  constexpr std::size_t kChunk = 8;
  std::array<LatestEvents, kChunk> latest;
  std::array<Smoothing, kChunk> smoothings;
  for (std::size_t start = 0; start < times.size(); start += kChunk) {
    const std::size_t count = std::min(kChunk, times.size() - start);
    for (std::size_t i = 0; i < count; ++i) {
      latest[i] = latestEvents(times[start + i], events, &hint);
      smoothings[i] = smoothingAt(times[start + i], events.mouseEvents, latest[i], style);
    }
    runSmoothings({smoothings.data(), count}, events.mouseEvents, alpha(style.smoothing));
    for (std::size_t i = 0; i < count; ++i) {
      CursorFrameState& state = states[start + i];
      state = finishedState(times[start + i], events.mouseEvents, style, latest[i], smoothings[i].value,
                            std::move(state));
    }
  }
}

}  // namespace zividadaz
