#include "engine/capture/coordinator/CaptureInputCoordinateNormalizer.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <vector>

#include "tests/support/EventFixtures.h"

namespace zividadaz {
namespace capture_input_coordinate_normalizer_test {

using testing::cursorAppearance;
using testing::cursorState;
using testing::keyPress;
using testing::mouseClick;
using testing::mouseMove;
using Normalizer = CaptureInputCoordinateNormalizer;
using Resolved = Normalizer::ResolvedGeometrySample;

constexpr double kStart = 1'700'000'000.0;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

ScreenCaptureResult recording(double startedAt, double endedAt, std::vector<CaptureGeometrySample> samples = {}) {
  return {.screenSourceURL = "screen.mov",
          .startedAt = startedAt,
          .endedAt = endedAt,
          .geometrySamples = std::move(samples)};
}

CaptureOptions optionsFor(RecordingTarget target, std::optional<CaptureCoordinateMappingContext> context) {
  return {.target = std::move(target), .mappingContext = std::move(context)};
}

CaptureOptions displayOptions(std::optional<Rect2D> sourceBounds) {
  if (!sourceBounds) return optionsFor(RecordingTarget::display("main"), std::nullopt);
  return optionsFor(RecordingTarget::display("main"), CaptureCoordinateMappingContext{sourceBounds, std::nullopt});
}

std::vector<double> mouseTimes(const EventTimeline& timeline) {
  std::vector<double> times;
  for (const MouseEvent& event : timeline.mouseEvents) times.push_back(event.timestamp);
  return times;
}

// What becomes of one click at `point` in a display recording with these options.
std::optional<Vec2> clickLocation(Vec2 point, const CaptureOptions& options) {
  const EventTimeline normalized = Normalizer::normalizedTimeline(
      EventTimeline::make({mouseClick(1, 1, point.x, point.y)}, {}, {}), recording(0, 10), options);
  if (normalized.mouseEvents.empty()) return std::nullopt;
  return normalized.mouseEvents.front().location;
}

TEST(CaptureInputCoordinateNormalizerTest, WallClockEventsMoveOntoTheMovie) {
  const EventTimeline events = EventTimeline::make(
      {mouseMove(kStart - 3), mouseMove(kStart + 4.5), mouseMove(kStart + 12.0)}, {keyPress(kStart + 2, "a")},
      {cursorState(kStart + 11, cursorAppearance())});
  const EventTimeline normalized =
      Normalizer::normalizedTimeline(events, recording(kStart, kStart + 10), displayOptions(std::nullopt));
  EXPECT_EQ(mouseTimes(normalized), (std::vector<double>{0, 4.5, 10}));
  ASSERT_EQ(normalized.keyEvents.size(), 1u);
  EXPECT_EQ(normalized.keyEvents[0].timestamp, 2);
  ASSERT_EQ(normalized.cursorStates.size(), 1u);
  EXPECT_EQ(normalized.cursorStates[0].timestamp, 10);
}

TEST(CaptureInputCoordinateNormalizerTest, ATakeThatEndedEarlyDropsWhatCameAfterItsMovie) {
  // The same events after a take whose movie ends at 10 s: one that ended with its stop clamps the
  // late ones onto its last frame, one that ended early (its writer failed, or it was saved after
  // a failed stop) has no picture for them.
  const EventTimeline events = EventTimeline::make(
      {mouseMove(kStart - 3), mouseClick(kStart + 10, 0, 5, 5), mouseClick(kStart + 10.4, 0, 5, 5),
       mouseMove(kStart + 14)},
      {keyPress(kStart + 9, "a"), keyPress(kStart + 11, "b")},
      {cursorState(kStart + 2, cursorAppearance()), cursorState(kStart + 12, cursorAppearance())});
  ScreenCaptureResult early = recording(kStart, kStart + 10);
  early.endedEarly = true;
  struct Case {
    const char* name;
    ScreenCaptureResult result;
    std::vector<double> mouse;
    std::vector<double> keys;
    std::vector<double> cursor;
  };
  const Case cases[] = {
      {"ended with its stop", recording(kStart, kStart + 10), {0, 10, 10, 10}, {9, 10}, {2, 10}},
      {"ended early", early, {0, 10}, {9}, {2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const EventTimeline normalized = Normalizer::normalizedTimeline(events, c.result, displayOptions(std::nullopt));
    EXPECT_EQ(mouseTimes(normalized), c.mouse);
    std::vector<double> keys, cursor;
    for (const KeyEvent& key : normalized.keyEvents) keys.push_back(key.timestamp);
    for (const CursorStateEvent& state : normalized.cursorStates) cursor.push_back(state.timestamp);
    EXPECT_EQ(keys, c.keys);
    EXPECT_EQ(cursor, c.cursor);
  }
}

TEST(CaptureInputCoordinateNormalizerTest, EventsShortlyPastTheEndAreTakenAsRelative) {
  // Ten seconds give a tolerance of 2.5 s: a last event at 12.0 is relative, at 12.6 absolute.
  const auto normalize = [](double last) {
    return mouseTimes(Normalizer::normalizedTimeline(EventTimeline::make({mouseMove(3), mouseMove(last)}, {}, {}),
                                                     recording(kStart, kStart + 10), displayOptions(std::nullopt)));
  };
  EXPECT_EQ(normalize(12.0), (std::vector<double>{3, 10}));
  EXPECT_EQ(normalize(12.6), (std::vector<double>{0, 0}));
  // The shift needs a start after 1970, whatever the events say.
  EXPECT_EQ(mouseTimes(Normalizer::normalizedTimeline(EventTimeline::make({mouseMove(kStart)}, {}, {}),
                                                      recording(0, 10), displayOptions(std::nullopt))),
            (std::vector<double>{10}));
}

TEST(CaptureInputCoordinateNormalizerTest, RecordingWithoutLengthPutsEveryEventAtZero) {
  ScreenCaptureResult result = recording(kStart, kStart + 10);
  result.endedAt = kStart - 1;
  const EventTimeline normalized = Normalizer::normalizedTimeline(
      EventTimeline::make({mouseMove(kStart + 1), mouseMove(kStart + 5)}, {keyPress(kStart + 2, "b")}, {}), result,
      displayOptions(std::nullopt));
  EXPECT_EQ(mouseTimes(normalized), (std::vector<double>{0, 0}));
  EXPECT_EQ(normalized.keyEvents[0].timestamp, 0);
}

TEST(CaptureInputCoordinateNormalizerTest, SourceBoundsMapPointsWithAnEightPercentMargin) {
  const CaptureOptions options = displayOptions(Rect2D{100, 200, 1000, 500});
  const struct {
    Vec2 point;
    std::optional<Vec2> expected;
  } cases[] = {
      {{600, 450}, Vec2{0.5, 0.5}},
      {{1070, 450}, Vec2{0.97, 0.5}},
      {{1150, 450}, Vec2{1.0, 0.5}},   // nx 1.05: kept on the edge
      {{1200, 450}, std::nullopt},     // nx 1.1: dropped
      {{600, 170}, Vec2{0.5, 0.0}},    // ny -0.06
      {{600, 150}, std::nullopt},      // ny -0.1
      {{100, 200}, Vec2{0.0, 0.0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.point.x << ", " << c.point.y);
    const std::optional<Vec2> location = clickLocation(c.point, options);
    ASSERT_EQ(location.has_value(), c.expected.has_value());
    if (!location) continue;
    EXPECT_NEAR(location->x, c.expected->x, 1e-12);
    EXPECT_NEAR(location->y, c.expected->y, 1e-12);
  }
}

TEST(CaptureInputCoordinateNormalizerTest, WithoutUsableBoundsPointsStayInScreenPoints) {
  for (const std::optional<Rect2D>& bounds :
       {std::optional<Rect2D>{}, std::optional<Rect2D>{Rect2D{0, 0, 0.5, 500}},
        std::optional<Rect2D>{Rect2D{0, 0, 1000, kNaN}}}) {
    EXPECT_EQ(clickLocation({1500, -20}, displayOptions(bounds)), (Vec2{1500, -20}));
  }
  const CaptureOptions noBounds =
      optionsFor(RecordingTarget::display("main"), CaptureCoordinateMappingContext{std::nullopt, 1080.0});
  EXPECT_EQ(clickLocation({1500, -20}, noBounds), (Vec2{1500, -20}));
}

TEST(CaptureInputCoordinateNormalizerTest, KeyEventsAreOnlyRetimedAndCleaned) {
  const EventTimeline events{
      .mouseEvents = {mouseMove(kStart + 1, kNaN, 3), mouseMove(kStart + 2, 5000, 5000)},
      .keyEvents = {keyPress(kStart + 1, "\nabc\n", {KeyModifier::shift, KeyModifier::control, KeyModifier::shift}),
                    keyPress(kStart + 30, "x")},
      .cursorStates = {cursorState(kStart + 1, cursorAppearance(), 1, kNaN)}};
  const EventTimeline normalized = Normalizer::normalizedTimeline(events, recording(kStart, kStart + 10),
                                                                  displayOptions(Rect2D{0, 0, 100, 100}));
  EXPECT_TRUE(normalized.mouseEvents.empty());
  EXPECT_TRUE(normalized.cursorStates.empty());
  ASSERT_EQ(normalized.keyEvents.size(), 2u);
  EXPECT_EQ(normalized.keyEvents[0].timestamp, 1);
  EXPECT_EQ(normalized.keyEvents[0].displayText, "abc");
  EXPECT_EQ(normalized.keyEvents[0].modifiers, (std::vector<KeyModifier>{KeyModifier::control, KeyModifier::shift}));
  EXPECT_EQ(normalized.keyEvents[1].timestamp, 10);

  const EventTimeline empty;
  EXPECT_EQ(Normalizer::normalizedTimeline(empty, recording(kStart, kStart + 10), displayOptions(std::nullopt)), empty);
}

// A window whose frame is reported in screen points (origin bottom left) and whose surface is
// 800 by 600 pixels at scale 2, the content filling all but a 20-point title bar at the top.
CaptureGeometrySample windowSample(double time, Rect2D frame) {
  return CaptureGeometrySample::make({.timestamp = time,
                                      .screenRect = frame,
                                      .contentRect = {0, 20, 400, 280},
                                      .scaleFactor = 2,
                                      .surfaceSizePixels = {800, 600}});
}

TEST(CaptureInputCoordinateNormalizerTest, WindowRecordingFollowsTheWindowOverTime) {
  const CaptureOptions options = optionsFor(RecordingTarget::window("4711"),
                                            CaptureCoordinateMappingContext{Rect2D{100, 200, 400, 300}, std::nullopt});
  // The window moves 1000 points right after two seconds.
  const ScreenCaptureResult result =
      recording(kStart, kStart + 10,
                {windowSample(kStart + 2, {1100, 200, 400, 300}), windowSample(kStart, {100, 200, 400, 300})});
  const EventTimeline events = EventTimeline::make(
      {mouseMove(kStart - 1, 300, 350), mouseMove(kStart + 1, 300, 500), mouseMove(kStart + 3, 1300, 350),
       mouseMove(kStart + 4, 300, 350)},
      {}, {});
  const EventTimeline normalized = Normalizer::normalizedTimeline(events, result, options);
  ASSERT_EQ(normalized.mouseEvents.size(), 4u);
  // Content flipped into the surface: y from 0 to 280 of 300 points.
  const double contentTop = 280.0 / 300.0;
  EXPECT_EQ(normalized.mouseEvents[0].location, (Vec2{0.5, 0.5 * contentTop}));  // before every sample: the first
  EXPECT_EQ(normalized.mouseEvents[1].location, (Vec2{0.5, contentTop}));
  EXPECT_EQ(normalized.mouseEvents[2].location, (Vec2{0.5, 0.5 * contentTop}));  // the moved window
  // Outside the moved window by far: falls back to the source bounds, which hold it.
  EXPECT_EQ(normalized.mouseEvents[3].location, (Vec2{0.5, 0.5}));

  // Outside both by more than the margin: dropped.
  EXPECT_TRUE(Normalizer::normalizedTimeline(EventTimeline::make({mouseMove(kStart + 4, 800, 350)}, {}, {}), result,
                                             options)
                  .mouseEvents.empty());
}

TEST(CaptureInputCoordinateNormalizerTest, WindowFramesFlipWhereThatMatchesTheSourceBetter) {
  // X11 reports the frame from the top left of a 1080-point main display.
  const CaptureGeometrySample sample = windowSample(kStart, {100, 100, 400, 300});
  const CaptureCoordinateMappingContext flippedBounds{Rect2D{100, 680, 400, 300}, 1080.0};
  const CaptureCoordinateMappingContext sameBounds{Rect2D{100, 100, 400, 300}, 1080.0};
  const CaptureCoordinateMappingContext noBounds{std::nullopt, 1080.0};
  EXPECT_EQ(Normalizer::resolveGeometrySamples({&sample, 1}, flippedBounds)[0].screenRect,
            (Rect2D{100, 680, 400, 300}));
  EXPECT_EQ(Normalizer::resolveGeometrySamples({&sample, 1}, sameBounds)[0].screenRect, (Rect2D{100, 100, 400, 300}));
  EXPECT_EQ(Normalizer::resolveGeometrySamples({&sample, 1}, noBounds)[0].screenRect, (Rect2D{100, 100, 400, 300}));

  const Resolved resolved = Normalizer::resolveGeometrySamples({&sample, 1}, std::nullopt)[0];
  EXPECT_EQ(resolved.surfaceSizePoints, (Size2D{400, 300}));
  EXPECT_EQ(resolved.contentRect, (Rect2D{0, 0, 400, 280}));
}

TEST(CaptureInputCoordinateNormalizerTest, NearlyEqualSamplesCollapse) {
  // Out of time order, and one sample without a time, which is left out.
  const auto resolve = [](double shift) {
    CaptureGeometrySample untimed = windowSample(0, {900, 900, 400, 300});
    untimed.timestamp = kNaN;
    const std::vector<CaptureGeometrySample> samples{windowSample(2, {100, 200, 400, 300}),
                                                     windowSample(1, {100 + shift, 200, 400, 300}), untimed};
    return Normalizer::resolveGeometrySamples(samples, std::nullopt);
  };
  const auto collapsed = resolve(0.4);
  ASSERT_EQ(collapsed.size(), 1u);
  EXPECT_EQ(collapsed[0].timestamp, 1);  // sorted by time; the earlier one stays
  EXPECT_EQ(resolve(0.6).size(), 2u);
  EXPECT_EQ(resolve(0.5).size(), 1u);
}

TEST(CaptureInputCoordinateNormalizerTest, ScaleFallsBackToThePixelsPerContentPoint) {
  const struct {
    double scale;
    Rect2D content;
    Size2D pixels;
    double expected;
    const char* name;
  } cases[] = {
      {2.5, {0, 0, 800, 600}, {1600, 1200}, 2.5, "given"},
      {0, {0, 0, 800, 600}, {1600, 1200}, 2.0, "from the width"},
      {0.01, {0, 0, 0.5, 600}, {1600, 1800}, 3.0, "from the height"},
      {kNaN, {0, 0, 800, 600}, {0, 0}, 1.0, "no pixels"},
      {0, {0, 0, 0, 0}, {1600, 1200}, 1.0, "no content"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Normalizer::sanitizedScaleFactor(c.scale, c.content, c.pixels), c.expected);
  }
}

TEST(CaptureInputCoordinateNormalizerTest, UnusableSamplesGiveNoLocation) {
  const Resolved good{0, {0, 0, 100, 100}, {0, 0, 100, 100}, {100, 100}};
  EXPECT_EQ(Normalizer::normalizedLocation({50, 25}, good), (Vec2{0.5, 0.25}));
  EXPECT_EQ(Normalizer::normalizedLocation({-8, 108}, good), (Vec2{0, 1}));
  EXPECT_FALSE(Normalizer::normalizedLocation({-9, 50}, good));
  Resolved flat = good;
  flat.screenRect.height = 0.5;
  EXPECT_FALSE(Normalizer::normalizedLocation({50, 50}, flat));
  Resolved noSurface = good;
  noSurface.surfaceSizePoints = {100, 0};
  EXPECT_FALSE(Normalizer::normalizedLocation({50, 50}, noSurface));
  Resolved noContent = good;
  noContent.contentRect = {0, 0, 100, kNaN};
  EXPECT_FALSE(Normalizer::normalizedLocation({50, 50}, noContent));
}

}  // namespace capture_input_coordinate_normalizer_test
}  // namespace zividadaz
