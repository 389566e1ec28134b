#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/planning/CursorPlaybackSupport.h"
#include "engine/planning/CursorRenderer.h"

namespace zividadaz {
namespace cursor_renderer_test {

using Glyph = CursorGlyphKind;

MouseEvent move(double time, double x, double y = 0.5) { return {time, {x, y}, MouseEventKind::moved, std::nullopt}; }
MouseEvent drag(double time, double x, double y = 0.5) { return {time, {x, y}, MouseEventKind::dragged, std::nullopt}; }
MouseEvent click(double time, Vec2 location, std::optional<std::int64_t> button = 0) {
  return {time, location, MouseEventKind::clicked, button};
}

CursorAppearance appearance(const std::string& identifier = "arrow-24") {
  return {.identifier = identifier,
          .pngData = SharedBytes(std::vector<std::uint8_t>{0x89, 'P', 'N', 'G'}),
          .hotSpot = {1, 23},
          .pixelSize = {16, 24}};
}

CursorStateEvent pointerState(double time, Vec2 location, bool visible = true) {
  return {time, location, visible, appearance()};
}

EventTimeline timeline(std::vector<MouseEvent> mouse, std::vector<CursorStateEvent> states = {}) {
  return EventTimeline::make(std::move(mouse), {}, std::move(states));
}

// Every effect switched off, so each test turns on only the one it looks at.
CursorStyle plainStyle() {
  CursorStyle style;
  style.smoothing = CursorSmoothingPreset::off;
  style.hideWhenIdle = false;
  style.shakeReduction = 0;
  style.glyphStabilizationSeconds = 0;
  style.clickHighlightStyle = ClickHighlightStyle::none;
  style.trailStyle = CursorTrailStyle::none;
  return style;
}

CursorFrameState frameAt(double time, const EventTimeline& events, const CursorStyle& style) {
  return CursorRenderer().frameState(time, events, style);
}

TEST(CursorRendererTest, RestStateBeforeTheFirstEvent) {
  const EventTimeline laterEvents = timeline({move(2, 0.4)}, {pointerState(3, {0.4, 0.5})});
  for (const EventTimeline& events : {EventTimeline{}, laterEvents}) {
    for (const bool hideWhenIdle : {true, false}) {
      SCOPED_TRACE(hideWhenIdle);
      CursorStyle style = CursorStyle::readDefaults();
      style.hideWhenIdle = hideWhenIdle;
      style.glyphSelectionMode = CursorGlyphSelectionMode::manual;
      style.selectedGlyph = Glyph::iBeam;
      style.sizeMultiplier = 2;
      style.bodyStyle = CursorBodyStyle::touch;
      const CursorFrameState expected{.position = {0, 0},
                                      .visible = !hideWhenIdle,
                                      .opacity = hideWhenIdle ? 0.0 : 1.0,
                                      .sizeMultiplier = 2,
                                      .highlight = ClickHighlightStyle::none,
                                      .highlightProgress = 0,
                                      .highlightIntensity = 0,
                                      .highlightPosition = {0, 0},
                                      .glyph = Glyph::arrow,
                                      .appearance = std::nullopt,
                                      .bodyStyle = CursorBodyStyle::touch,
                                      .bodyVisible = true,
                                      .trailPoints = {},
                                      .trailOpacities = {}};
      EXPECT_EQ(frameAt(1, events, style), expected);
    }
  }
}

TEST(CursorRendererTest, PointerStatesAloneGiveTheLastStateUnsmoothed) {
  const EventTimeline events = timeline({}, {pointerState(0, {0.2, 0.2}), pointerState(0.5, {0.3, 0.4})});
  CursorStyle style = CursorStyle::readDefaults();
  style.smoothing = CursorSmoothingPreset::high;
  style.shakeReduction = 1;
  style.trailStyle = CursorTrailStyle::dynamic;
  const CursorFrameState state = frameAt(0.6, events, style);
  EXPECT_EQ(state.position, (Vec2{0.3, 0.4}));
  EXPECT_EQ(state.glyph, Glyph::arrow);
  EXPECT_EQ(state.highlight, ClickHighlightStyle::none);
  EXPECT_EQ(state.highlightPosition, state.position);
  EXPECT_TRUE(state.trailPoints.empty());
  EXPECT_EQ(state.appearance, appearance());
  EXPECT_TRUE(state.visible);

  style.glyphSelectionMode = CursorGlyphSelectionMode::manual;
  style.selectedGlyph = Glyph::zoomIn;
  EXPECT_EQ(frameAt(0.6, events, style).glyph, Glyph::zoomIn);
}

TEST(CursorRendererTest, SmoothingAveragesTheEventsOfItsWindow) {
  struct Case {
    const char* name;
    CursorSmoothingPreset smoothing;
    std::vector<MouseEvent> mouse;
    double time;
    double expectedX;
  };
  // A hundred events long before the window, then the same two as in "window start".
  std::vector<MouseEvent> longHistory;
  for (int i = 0; i < 100; ++i) longHistory.push_back(move(0.01 * i, 0.9));
  longHistory.push_back(move(2, 1));
  longHistory.push_back(move(2.1, 0));
  const Case cases[] = {
      {"low", CursorSmoothingPreset::low, {move(0, 0), move(0.1, 1)}, 0.1, 0.55},
      {"off", CursorSmoothingPreset::off, {move(0, 0), move(0.1, 1)}, 0.1, 1},
      {"medium", CursorSmoothingPreset::medium, {move(0, 0), move(0.1, 1)}, 0.1, 0.35},
      {"high", CursorSmoothingPreset::high, {move(0, 0), move(0.1, 1)}, 0.1, 0.2},
      // The low window is 0.785 s: the event at 0 lies outside it at t = 2.1.
      {"window start", CursorSmoothingPreset::low, {move(0, 0.9), move(2, 1), move(2.1, 0)}, 2.1, 0.45},
      {"long history before the window", CursorSmoothingPreset::low, longHistory, 2.1, 0.45},
      {"one event in the window", CursorSmoothingPreset::low, {move(0, 0.9), move(2, 0.3)}, 2.1, 0.3},
      {"later events unseen", CursorSmoothingPreset::low, {move(0, 0), move(0.1, 1), move(0.15, 0)}, 0.1, 0.55},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CursorStyle style = plainStyle();
    style.smoothing = c.smoothing;
    EXPECT_NEAR(frameAt(c.time, timeline(c.mouse), style).position.x, c.expectedX, 1e-12);
  }
}

TEST(CursorRendererTest, PointerStateWinsOnlyWhenNewerAndElsewhere) {
  struct Case {
    const char* name;
    double stateTime;
    Vec2 stateLocation;
    double expectedX;
  };
  // Low smoothing of moves to x 0 and x 1 gives 0.55 whenever the mouse path wins.
  const Case cases[] = {
      {"same time", 0.1, {0.9, 0.5}, 0.55},
      {"0.5 ms newer", 0.1005, {1.01, 0.5}, 0.55},
      {"2 ms newer", 0.102, {1.01, 0.5}, 1.01},
      {"2 ms newer at the same place", 0.102, {1.0004, 0.5}, 0.55},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CursorStyle style = plainStyle();
    style.smoothing = CursorSmoothingPreset::low;
    const EventTimeline events = timeline({move(0, 0), move(0.1, 1)}, {pointerState(c.stateTime, c.stateLocation)});
    EXPECT_NEAR(frameAt(0.11, events, style).position.x, c.expectedX, 1e-12);
  }
}

TEST(CursorRendererTest, ShakeReductionPullsAHoveringPointerToTheCentroid) {
  struct Case {
    const char* name;
    double shakeReduction;
    std::vector<MouseEvent> mouse;
    double expectedX;
  };
  const Case cases[] = {
      // Spread 0.005 within the limit 0.35 x 0.012 + 0.0015 = 0.0057: pulled 57.75 % to 0.505.
      {"hovering", 0.35, {move(0.9, 0.500), move(0.95, 0.505), move(1.0, 0.510)}, 0.510 - 0.5775 * 0.005},
      {"spread 0.006", 0.35, {move(0.9, 0.500), move(0.95, 0.506), move(1.0, 0.512)}, 0.512},
      {"full reduction lands on the centroid", 1, {move(0.9, 0.500), move(0.95, 0.505), move(1.0, 0.510)}, 0.505},
      {"two events in the last 0.16 s", 1, {move(0.5, 0.500), move(0.95, 0.505), move(1.0, 0.510)}, 0.510},
      {"off", 0.001, {move(0.9, 0.500), move(0.95, 0.505), move(1.0, 0.510)}, 0.510},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CursorStyle style = plainStyle();
    style.shakeReduction = c.shakeReduction;
    const CursorFrameState state = frameAt(1.0, timeline(c.mouse), style);
    EXPECT_NEAR(state.position.x, c.expectedX, 1e-12);
    EXPECT_NEAR(state.position.y, 0.5, 1e-12);
  }
}

TEST(CursorRendererTest, ShakeWindowStartsExactlyOneHundredSixtyMillisecondsBack) {
  // Three close events make a hover only when the oldest lies inside the window [t - 0.16, t];
  // with full reduction a hover lands on their centroid, 0.505.
  const double time = 1.0;
  const double windowStart = time - 0.16;
  struct Case {
    const char* name;
    double oldest;
    double expectedX;
  };
  const Case cases[] = {
      {"at the window start", windowStart, 0.505},
      {"just inside", std::nextafter(windowStart, time), 0.505},
      {"just outside", std::nextafter(windowStart, 0.0), 0.510},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CursorStyle style = plainStyle();
    style.shakeReduction = 1;
    const EventTimeline events = timeline({move(c.oldest, 0.500), move(0.95, 0.505), move(time, 0.510)});
    EXPECT_NEAR(frameAt(time, events, style).position.x, c.expectedX, 1e-12);
  }
}

TEST(CursorRendererTest, IdleFadeStartsAfterTheLastActivity) {
  struct Case {
    const char* name;
    bool hideWhenIdle;
    double idleFadeSeconds;
    double time;
    double expectedOpacity;
    bool expectedVisible;
  };
  // The last activity is the pointer state at 1.0 (the mouse event is at 0.5).
  const Case cases[] = {
      {"holding", true, 0.28, 2.2, 1, true},
      {"half faded", true, 0.28, 2.34, 0.5, true},
      {"gone", true, 0.28, 2.6, 0, false},
      {"never hidden", false, 0.28, 5, 1, true},
      {"shortest fade", true, 0.01, 2.225, 0.5, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CursorStyle style = plainStyle();
    style.hideWhenIdle = c.hideWhenIdle;
    style.idleHideAfterSeconds = 1.2;
    style.idleFadeDurationSeconds = c.idleFadeSeconds;
    const CursorFrameState state = frameAt(c.time, timeline({move(0.5, 0.2)}, {pointerState(1, {0.2, 0.5})}), style);
    EXPECT_NEAR(state.opacity, c.expectedOpacity, 1e-9);
    EXPECT_EQ(state.visible, c.expectedVisible);
  }
}

TEST(CursorRendererTest, HiddenRecordedPointerLeavesOnlyAFaintHead) {
  CursorStyle style = plainStyle();
  style.trailStyle = CursorTrailStyle::dynamic;
  style.trailIntensity = 1;
  const EventTimeline events =
      timeline({move(0.8, 0.1), move(0.9, 0.2), move(1.0, 0.3)}, {pointerState(0.95, {0.3, 0.5}, false)});
  const CursorFrameState state = frameAt(1.0, events, style);
  EXPECT_FALSE(state.visible);
  EXPECT_EQ(state.opacity, 0);
  EXPECT_EQ(state.trailPoints, std::vector<Vec2>{state.position});
  EXPECT_EQ(state.trailOpacities, std::vector<double>{0});
}

TEST(CursorRendererTest, AutomaticGlyphFollowsTheNewestClickOrDrag) {
  struct Case {
    const char* name;
    std::vector<MouseEvent> mouse;
    double stabilizationSeconds;
    Glyph expected;
  };
  // Every case is looked at t = 1.
  const Case cases[] = {
      {"secondary click 0.2 s ago", {click(0.8, {0.5, 0.5}, 1), move(0.9, 0.5), move(1.0, 0.6)}, 0, Glyph::crosshair},
      {"click 0.5 s ago", {click(0.5, {0.5, 0.5}, 1), move(0.9, 0.5)}, 0, Glyph::arrow},
      {"click 0.5 s ago, held 0.6 s", {click(0.5, {0.5, 0.5}, 1), move(0.9, 0.5)}, 0.6, Glyph::crosshair},
      {"click 0.7 s ago, held 0.6 s", {click(0.3, {0.5, 0.5}, 1), move(0.9, 0.5)}, 0.6, Glyph::arrow},
      {"drag newer than a click", {click(0.7, {0.5, 0.5}, 2), drag(0.9, 0.5)}, 0, Glyph::crosshair},
      {"other button", {drag(0.7, 0.5), click(0.9, {0.5, 0.5}, 2)}, 0, Glyph::iBeam},
      {"primary button", {click(0.9, {0.5, 0.5}, 0)}, 0, Glyph::pointingHand},
      {"no button", {click(0.9, {0.5, 0.5}, std::nullopt)}, 0, Glyph::pointingHand},
      {"unknown button", {click(0.9, {0.5, 0.5}, 7)}, 0, Glyph::pointingHand},
      {"moves only", {move(0.8, 0.5), move(0.9, 0.5)}, 1.2, Glyph::arrow},
      {"lone click long ago", {click(0.2, {0.5, 0.5}, 1)}, 0.35, Glyph::arrow},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CursorStyle style = plainStyle();
    style.glyphStabilizationSeconds = c.stabilizationSeconds;
    EXPECT_EQ(frameAt(1.0, timeline(c.mouse), style).glyph, c.expected);
  }
}

TEST(CursorRendererTest, ManualGlyphAndNonPointerBodiesCarryNoRecordedImage) {
  const EventTimeline events = timeline({click(0.9, {0.5, 0.5}, 1)}, {pointerState(0.1, {0.5, 0.5})});
  CursorStyle style = plainStyle();
  EXPECT_EQ(frameAt(1, events, style).appearance, appearance());  // however old the state

  style.glyphSelectionMode = CursorGlyphSelectionMode::manual;
  style.selectedGlyph = Glyph::copy;
  EXPECT_EQ(frameAt(1, events, style).glyph, Glyph::copy);
  EXPECT_FALSE(frameAt(1, events, style).appearance.has_value());

  style.glyphSelectionMode = CursorGlyphSelectionMode::automatic;
  style.bodyStyle = CursorBodyStyle::touch;
  EXPECT_FALSE(frameAt(1, events, style).appearance.has_value());
}

TEST(CursorRendererTest, ClickHighlightRunsOverItsDuration) {
  struct Case {
    const char* name;
    ClickHighlightStyle highlight;
    double durationSeconds;
    double clickTime;
    ClickHighlightStyle expectedHighlight;
    double expectedProgress;
    double expectedIntensity;
  };
  // Looked at t = 1; the click is followed by a move to (0.9, 0.9).
  const Case cases[] = {
      {"ring halfway", ClickHighlightStyle::ring, 0.28, 0.86, ClickHighlightStyle::ring, 0.5, 0.95},
      {"style none", ClickHighlightStyle::none, 0.28, 0.86, ClickHighlightStyle::none, 0, 0},
      {"at the click", ClickHighlightStyle::halo, 0.28, 1.0, ClickHighlightStyle::halo, 1, 0.95},
      {"duration below the floor", ClickHighlightStyle::ring, 0.05, 0.96, ClickHighlightStyle::ring, 0.5, 0.95},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CursorStyle style = plainStyle();
    style.clickHighlightStyle = c.highlight;
    style.clickHighlightDurationSeconds = c.durationSeconds;
    style.clickHighlightIntensity = 0.95;
    const EventTimeline events = timeline({click(c.clickTime, {0.2, 0.3}), move(1.0, 0.9, 0.9)});
    const CursorFrameState state = frameAt(1.0, events, style);
    EXPECT_EQ(state.highlight, c.expectedHighlight);
    EXPECT_NEAR(state.highlightProgress, c.expectedProgress, 1e-9);
    EXPECT_EQ(state.highlightIntensity, c.expectedIntensity);
    EXPECT_EQ(state.highlightPosition, (Vec2{0.2, 0.3}));
  }
}

TEST(CursorRendererTest, WithoutARecentClickTheHighlightSitsOnThePointer) {
  CursorStyle style = plainStyle();
  style.clickHighlightStyle = ClickHighlightStyle::ring;
  const CursorFrameState state = frameAt(1.0, timeline({click(0.5, {0.2, 0.3}), move(0.9, 0.7, 0.6)}), style);
  EXPECT_EQ(state.highlight, ClickHighlightStyle::none);
  EXPECT_EQ(state.highlightProgress, 0);
  EXPECT_EQ(state.highlightPosition, (Vec2{0.7, 0.6}));

  // The last event before the time is an old click: the search stops at it.
  const CursorFrameState lone = frameAt(1.0, timeline({click(0.5, {0.2, 0.3})}), style);
  EXPECT_EQ(lone.highlight, ClickHighlightStyle::none);
  EXPECT_EQ(lone.highlightProgress, 0);
}

TEST(CursorRendererTest, TrailSamplesFadeWithAgeByStyle) {
  struct Case {
    CursorTrailStyle trail;
    double expectedOpacity;
  };
  const Case cases[] = {{CursorTrailStyle::subtle, 0.65 * std::pow(2.0 / 3.0, 1.8) * 0.75},
                        {CursorTrailStyle::dynamic, 0.65 * std::pow(2.0 / 3.0, 1.2)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(rawValue(c.trail)));
    CursorStyle style = plainStyle();
    style.trailStyle = c.trail;
    style.trailLengthSeconds = 0.45;
    style.trailIntensity = 0.65;
    // The event at 0.4 is older than the trail; the one at 1.0 has faded out at its far end.
    const EventTimeline events = timeline({move(0.4, 0.1), move(1.0, 0.2), move(1.3, 0.3), move(1.45, 0.4)});
    const CursorFrameState state = frameAt(1.45, events, style);
    ASSERT_EQ(state.trailPoints.size(), 3u);
    EXPECT_EQ(state.trailPoints[0], (Vec2{0.3, 0.5}));
    EXPECT_NEAR(state.trailOpacities[0], c.expectedOpacity, 1e-12);
    EXPECT_EQ(state.trailPoints[1], (Vec2{0.4, 0.5}));  // the newest event, fresh
    EXPECT_NEAR(state.trailOpacities[1], 0.65 * (c.trail == CursorTrailStyle::subtle ? 0.75 : 1), 1e-12);
    EXPECT_EQ(state.trailPoints[2], state.position);  // the head
    EXPECT_EQ(state.trailOpacities[2], 0.65);
  }
  EXPECT_NEAR(0.65 * std::pow(2.0 / 3.0, 1.8) * 0.75, 0.235, 0.0005);
  EXPECT_NEAR(0.65 * std::pow(2.0 / 3.0, 1.2), 0.400, 0.0005);
}

TEST(CursorRendererTest, LongTrailsAreThinnedEvenlyKeepingOldestAndHead) {
  // Nineteen bright events plus the head: twenty samples, thinned to the subtle eight.
  std::vector<MouseEvent> mouse;
  for (int i = 0; i < 19; ++i) mouse.push_back(move(1.0 + 0.05 * i, i / 100.0, 0.25));
  CursorStyle style = plainStyle();
  style.trailStyle = CursorTrailStyle::subtle;
  style.trailLengthSeconds = 1.2;
  style.trailIntensity = 1;
  const double time = 1.95;
  const CursorFrameState state = frameAt(time, timeline(mouse), style);
  ASSERT_EQ(state.trailPoints.size(), 8u);
  ASSERT_EQ(state.trailOpacities.size(), 8u);
  const int expectedIndices[] = {0, 3, 5, 8, 11, 14, 16};
  for (int k = 0; k < 7; ++k) {
    SCOPED_TRACE(k);
    const int i = expectedIndices[k];
    EXPECT_EQ(state.trailPoints[k].x, i / 100.0);
    const double freshness = 1 - (time - (1.0 + 0.05 * i)) / 1.2;
    EXPECT_NEAR(state.trailOpacities[k], std::pow(freshness, 1.8) * 0.75, 1e-12);
  }
  EXPECT_EQ(state.trailPoints.back(), state.position);

  // Within the dynamic maximum of 14 nothing is thinned.
  style.trailStyle = CursorTrailStyle::dynamic;
  mouse.resize(12);
  EXPECT_EQ(frameAt(1.6, timeline(mouse), style).trailPoints.size(), 13u);
}

TEST(CursorRendererTest, NoTrailAtAllBelowItsThresholds) {
  struct Case {
    double intensity;
    double lengthSeconds;
    CursorTrailStyle trail;
  };
  const Case cases[] = {{0.001, 0.45, CursorTrailStyle::subtle},
                        {0.65, 0.01, CursorTrailStyle::dynamic},
                        {0.65, 0.45, CursorTrailStyle::none}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.intensity);
    CursorStyle style = plainStyle();
    style.trailStyle = c.trail;
    style.trailIntensity = c.intensity;
    style.trailLengthSeconds = c.lengthSeconds;
    const CursorFrameState state = frameAt(1.0, timeline({move(0.95, 0.2), move(1.0, 0.3)}), style);
    EXPECT_TRUE(state.trailPoints.empty());
    EXPECT_TRUE(state.trailOpacities.empty());
  }
}

// The form the preview plan calls: several instants at once, searches started from a hint,
// results written over states that held others. The plain call is its oracle, whatever the hint,
// the batch size and the order of times.
TEST(CursorRendererTest, BatchedHintedCallsEqualThePlainCall) {
  std::vector<MouseEvent> mouse;
  std::vector<CursorStateEvent> states;
  for (int i = 0; i < 400; ++i) {
    const double time = 0.5 + 0.01 * (i - i % 3);  // runs of equal timestamps
    const Vec2 location{0.5 + 0.3 * std::sin(i * 0.1), 0.5 + 0.2 * std::cos(i * 0.07)};
    mouse.push_back(i % 37 == 0 ? click(time, location) : move(time, location.x, location.y));
    if (i % 5 == 0) states.push_back({time + 0.003, location, i % 50 != 0, appearance(i % 100 < 50 ? "a" : "b")});
  }
  const EventTimeline events = timeline(std::move(mouse), std::move(states));

  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  std::vector<double> times;
  for (int i = 0; i <= 500; ++i) times.push_back(i / 100.0);  // before, among and after the events
  for (int i = 0; i < 60; ++i) times.push_back(3.1 + std::fmod(i * 0.07, 0.5));  // replayed loops
  times.insert(times.end(), {0.5, 1.0, 0.0, std::nan(""), kInfinity, -kInfinity, 4.48, 0.52});

  const CursorRenderer renderer;
  for (const CursorSmoothingPreset smoothing : {CursorSmoothingPreset::off, CursorSmoothingPreset::medium,
                                                CursorSmoothingPreset::high}) {
    CursorStyle style = CursorStyle::readDefaults();
    style.trailStyle = CursorTrailStyle::dynamic;
    style.smoothing = smoothing;
    for (const std::size_t batch : {1, 3, 4, 9}) {
      for (const std::size_t start : {std::size_t{0}, std::size_t{199}, std::size_t{100000}}) {
        SCOPED_TRACE(::testing::Message() << rawValue(smoothing) << ", batch " << batch << ", hint " << start);
        CursorRenderer::SearchHint hint{start, start};
        std::vector<CursorFrameState> planned(batch, frameAt(2.0, events, style));
        for (std::size_t first = 0; first < times.size(); first += batch) {
          const std::size_t size = std::min(batch, times.size() - first);
          renderer.frameStates({times.data() + first, size}, events, style, hint, {planned.data(), size});
          for (std::size_t i = 0; i < size; ++i) {
            const double time = times[first + i];
            SCOPED_TRACE(time);
            const CursorFrameState expected = frameAt(time, events, style);
            // A NaN time gives NaN fields, which compare unequal even to themselves.
            if (std::isnan(time)) {
              EXPECT_EQ(std::hash<CursorFrameState>{}(planned[i]), std::hash<CursorFrameState>{}(expected));
            } else {
              EXPECT_EQ(planned[i], expected);
            }
            EXPECT_LE(planned[i].trailPoints.size(), CursorRenderer::mostTrailSamples(style));
          }
        }
      }
    }
  }
  CursorRenderer::SearchHint hint;
  std::vector<CursorFrameState> tooFew(2);
  EXPECT_THROW(renderer.frameStates({times.data(), 3}, events, CursorStyle(), hint, tooFew), std::invalid_argument);
}

TEST(CursorRendererTest, LastActivityTimeIsTheLaterOfBothLists) {
  const auto states = std::vector<CursorStateEvent>{pointerState(1, {0.5, 0.5}), pointerState(5.5, {0.5, 0.5})};
  EXPECT_EQ(CursorPlaybackSupport::lastActivityTime(timeline({move(0, 0), move(4, 0)}, states)), 5.5);
  EXPECT_EQ(CursorPlaybackSupport::lastActivityTime(timeline({move(0, 0), move(6, 0)}, states)), 6);
  EXPECT_EQ(CursorPlaybackSupport::lastActivityTime(timeline({move(0, 0), move(4, 0)})), 4);
  EXPECT_EQ(CursorPlaybackSupport::lastActivityTime(timeline({}, states)), 5.5);
  EXPECT_EQ(CursorPlaybackSupport::lastActivityTime(EventTimeline{}), std::nullopt);
}

}  // namespace cursor_renderer_test
}  // namespace zividadaz
