#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/support/values/Constants.h"
#include "engine/session/PlaybackTrim.h"
#include "tests/engine/timeline/tracks/VideoTrackFixtures.h"
#include "tests/support/EventFixtures.h"
#include "tests/support/TestUuids.h"

namespace zividadaz {
namespace playback_trim_test {

using testing::cursorAppearance;
using testing::cursorState;
using testing::keyPress;
using testing::mouseClick;
using testing::mouseMove;
using testing::uuidNumbered;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(PlaybackTrimTest, IsActiveWhenTheRangeCutsMoreThanTheTolerance) {
  struct Case {
    ClipTimeRange range;
    double duration;
    bool active;
    const char* name;
  };
  const Case cases[] = {
      {{0, 10}, 10, false, "whole source"},
      {{0.008, 10}, 10, false, "start within tolerance"},
      {{1.0 / 120.0, 10}, 10, false, "start exactly at the tolerance"},
      {{0.009, 10}, 10, true, "start beyond tolerance"},
      {{0, 9.99}, 10, true, "end cut"},
      {{0, 10.005}, 10, false, "end within tolerance past the source"},
      {{-0.009, 10}, 10, true, "start before zero"},
      {{kNaN, 10}, 10, false, "NaN start, whole end"},
      {{kNaN, 9}, 10, true, "NaN start, cut end"},
      {{0, kNaN}, 10, false, "NaN end"},
      {{0, 0}, kInf, false, "infinite duration compares the end with 0"},
      {{0, 0.005}, kNaN, false, "NaN duration"},
      {{0, 5}, -3, true, "negative duration counts as 0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PlaybackTrim::isActive(c.range, c.duration), c.active);
  }
}

TEST(PlaybackTrimTest, ClampedRangeStaysInsideTheSourceWithTheMinimumLength) {
  constexpr double kSixtieth = ZividadazConstants::minimumTrimDuration;
  struct Case {
    double start, end, duration, minimum;
    ClipTimeRange expected;
    const char* name;
  };
  const Case cases[] = {
      {1, 5, 0, kSixtieth, {0, 0}, "empty source"},
      {1, 5, -2, kSixtieth, {0, 0}, "negative source"},
      {1, 5, kNaN, kSixtieth, {0, 0}, "NaN source"},
      {1, 5, kInf, kSixtieth, {0, 0}, "infinite source"},
      {2, 8, 20, kSixtieth, {2, 8}, "inside"},
      {10, 5, 20, kSixtieth, {10, 10 + kSixtieth}, "end before start moves the end"},
      {10, 5, 20, 0, {10, 10.001}, "minimum below the smallest length"},
      {10, 10.0005, 20, -1, {10, 10.001}, "negative minimum"},
      {19.999, 30, 20, kSixtieth, {20 - kSixtieth, 20}, "start beyond D - L"},
      {25, 26, 20, 1, {19, 20}, "start beyond the source"},
      {3, kNaN, 20, kSixtieth, {3, 20}, "NaN end"},
      {3, kInf, 20, kSixtieth, {3, 20}, "infinite end"},
      {3, -kInf, 20, kSixtieth, {3, 20}, "minus infinite end"},
      {kNaN, 4, 20, kSixtieth, {0, 4}, "NaN start"},
      {-kInf, 4, 20, kSixtieth, {0, 4}, "minus infinite start"},
      {-2, 4, 20, kSixtieth, {0, 4}, "negative start"},
      {0.3, 0.4, 0.0005, kSixtieth, {0, 0.0005}, "source shorter than the minimum"},
      {0, 50, 20, 30, {0, 20}, "minimum longer than the source"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ClipTimeRange range = PlaybackTrim::clampedRange(c.start, c.end, c.duration, c.minimum);
    EXPECT_DOUBLE_EQ(range.startTime, c.expected.startTime);
    EXPECT_DOUBLE_EQ(range.endTime, c.expected.endTime);
  }
}

TEST(PlaybackTrimTest, ResolvedRangeIsTheWholeSourceWithoutATrim) {
  TimelineModel timeline;
  EXPECT_EQ(PlaybackTrim::resolvedRange(timeline, 12, 1.0 / 60), (ClipTimeRange{0, 12}));
  EXPECT_EQ(PlaybackTrim::resolvedRange(timeline, 0, 1.0 / 60), (ClipTimeRange{0, 0}));
  EXPECT_EQ(PlaybackTrim::resolvedRange(timeline, kNaN, 1.0 / 60), (ClipTimeRange{0, 0}));

  timeline.trimRange = ClipTimeRange{4, 2};  // stored backwards
  const ClipTimeRange resolved = PlaybackTrim::resolvedRange(timeline, 12, 1.0 / 60);
  EXPECT_EQ(resolved.startTime, 4);
  EXPECT_DOUBLE_EQ(resolved.endTime, 4 + 1.0 / 60);
  timeline.trimRange = ClipTimeRange{1, 30};
  EXPECT_EQ(PlaybackTrim::resolvedRange(timeline, 12, 1.0 / 60), (ClipTimeRange{1, 12}));
}

// One region of each of the four cut lists, spanning `start`…`end`, all with the same id.
TimelineModel timelineWithRegions(double start, double end) {
  TimelineModel timeline;
  const Uuid id = uuidNumbered(1);
  timeline.zoomTrack.segments = {
      {id, start, end, {0.25, 0.75}, 2.5, false, ZoomMode::manual, ZoomTransitionStyle::snappy}};
  timeline.speedTrack.regions = {{id, start, end, PlaybackSpeed::x05}};
  AnnotationRegion annotation;
  annotation.id = id;
  annotation.startTime = start;
  annotation.endTime = end;
  annotation.content = "Note";
  annotation.position = {0.2, 0.3};
  annotation.size = {0.4, 0.2};
  timeline.annotationTrack.regions = {annotation};
  timeline.extraAudioTrack.regions = {{id, start, end, "music.m4a", 0.5}};
  return timeline;
}

TEST(PlaybackTrimTest, RegionsAreCutToTheRangeAndShifted) {
  struct Case {
    double start, end;
    std::optional<std::pair<double, double>> expected;
    const char* name;
  };
  const Case cases[] = {
      {2, 5, std::pair{0.0, 2.0}, "overlaps the start"},
      {1, 3, std::nullopt, "ends at the range start"},
      {10, 12, std::nullopt, "starts at the range end"},
      {0, 20, std::pair{0.0, 7.0}, "covers the range"},
      {4, 6, std::pair{1.0, 3.0}, "inside"},
      {9, 11, std::pair{6.0, 7.0}, "overlaps the end"},
      {12, 14, std::nullopt, "after the range"},
      {kNaN, 5, std::nullopt, "NaN start"},
  };
  const ClipTimeRange range{3, 10};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TimelineModel trimmed = PlaybackTrim::trimmedTimeline(timelineWithRegions(c.start, c.end), range);
    const auto& zoom = trimmed.zoomTrack.segments;
    const auto& speed = trimmed.speedTrack.regions;
    const auto& annotations = trimmed.annotationTrack.regions;
    const auto& audio = trimmed.extraAudioTrack.regions;
    if (!c.expected) {
      EXPECT_TRUE(zoom.empty() && speed.empty() && annotations.empty() && audio.empty());
      continue;
    }
    const auto [start, end] = *c.expected;
    ASSERT_EQ(zoom.size(), 1u);
    ASSERT_EQ(speed.size(), 1u);
    ASSERT_EQ(annotations.size(), 1u);
    ASSERT_EQ(audio.size(), 1u);
    EXPECT_EQ(
        zoom[0],
        (ZoomSegment{
            uuidNumbered(1), start, end, {0.25, 0.75}, 2.5, false, ZoomMode::manual, ZoomTransitionStyle::snappy}));
    EXPECT_EQ(speed[0], (SpeedRegion{uuidNumbered(1), start, end, PlaybackSpeed::x05}));
    EXPECT_EQ(std::pair(annotations[0].startTime, annotations[0].endTime), std::pair(start, end));
    EXPECT_EQ(annotations[0].content, "Note");
    EXPECT_EQ(annotations[0].id, uuidNumbered(1));
    EXPECT_EQ(audio[0], (ExtraAudioRegion{uuidNumbered(1), start, end, "music.m4a", 0.5}));
  }
}

TEST(PlaybackTrimTest, CutRegionsAreRebuiltThroughTheirOwnRulesAndSorted) {
  TimelineModel timeline;
  timeline.trimRange = ClipTimeRange{3, 10};
  timeline.videoTrack.clips = {testing::makeClip(1, 0, {0, 20})};
  const ZoomSegment late{uuidNumbered(1), 8, 9, {0.5, 0.5}, 0.5, true, ZoomMode::auto_, ZoomTransitionStyle::smooth};
  const ZoomSegment early{uuidNumbered(2), 4, 5, {0.5, 0.5}, 2, true, ZoomMode::auto_, ZoomTransitionStyle::smooth};
  timeline.zoomTrack.segments = {late, early};
  timeline.speedTrack.regions = {{uuidNumbered(3), 6, 7, PlaybackSpeed::x2},
                                 {uuidNumbered(4), 4, 5, PlaybackSpeed::x2}};
  AnnotationRegion blankImage;
  blankImage.id = uuidNumbered(5);
  blankImage.startTime = 4;
  blankImage.endTime = 5;
  blankImage.imagePath = " \n";
  blankImage.position = {2, 2};
  blankImage.zIndex = -3;
  timeline.annotationTrack.regions = {blankImage};
  timeline.extraAudioTrack.regions = {{uuidNumbered(6), 4, 5, "  a.m4a\n", kInf}};

  const TimelineModel trimmed = PlaybackTrim::trimmedTimeline(timeline, {3, 10});
  EXPECT_FALSE(trimmed.trimRange.has_value());
  EXPECT_EQ(trimmed.videoTrack, timeline.videoTrack);
  ASSERT_EQ(trimmed.zoomTrack.segments.size(), 2u);
  EXPECT_EQ(trimmed.zoomTrack.segments[0].id, early.id);
  EXPECT_EQ(trimmed.zoomTrack.segments[1].scale, 1);
  ASSERT_EQ(trimmed.speedTrack.regions.size(), 2u);
  EXPECT_EQ(trimmed.speedTrack.regions[0].id, uuidNumbered(4));
  ASSERT_EQ(trimmed.annotationTrack.regions.size(), 1u);
  EXPECT_FALSE(trimmed.annotationTrack.regions[0].imagePath.has_value());
  EXPECT_EQ(trimmed.annotationTrack.regions[0].position, (Vec2{0.95, 0.95}));
  EXPECT_EQ(trimmed.annotationTrack.regions[0].zIndex, 0);
  ASSERT_EQ(trimmed.extraAudioTrack.regions.size(), 1u);
  EXPECT_EQ(trimmed.extraAudioTrack.regions[0].filePath, "a.m4a");
  EXPECT_EQ(trimmed.extraAudioTrack.regions[0].volume, 1);

  // Everything but the four lists and the trim range is copied unchanged.
  TimelineModel rest = trimmed;
  rest.zoomTrack = timeline.zoomTrack;
  rest.speedTrack = timeline.speedTrack;
  rest.annotationTrack = timeline.annotationTrack;
  rest.extraAudioTrack = timeline.extraAudioTrack;
  rest.trimRange = timeline.trimRange;
  EXPECT_EQ(rest, timeline);
}

std::vector<double> times(const auto& events) {
  std::vector<double> result;
  for (const auto& event : events) result.push_back(event.timestamp);
  return result;
}

TEST(PlaybackTrimTest, EventsInsideTheWindowAreShiftedAndTheLastPointerBeforeItIsCarried) {
  const CursorAppearance arrow = cursorAppearance("arrow");
  const CursorAppearance beam = cursorAppearance("ibeam", "png-beam");
  const EventTimeline events = EventTimeline::make(
      {mouseMove(1, 0.1, 0.1), mouseClick(2, 0, 0.2, 0.2), mouseMove(3.5, 0.3, 0.3), mouseMove(10.0078125),
       mouseMove(10.01)},
      {keyPress(2, "x"), keyPress(4, "\na\n", {KeyModifier::shift, KeyModifier::command, KeyModifier::shift}),
       keyPress(10.02, "late")},
      {cursorState(1, arrow), cursorState(2.5, beam, 0.7, 0.8), cursorState(6, arrow)});

  const EventTimeline trimmed = PlaybackTrim::trimmedEvents(events, {3, 10});

  EXPECT_EQ(times(trimmed.mouseEvents), (std::vector{0.0, 0.5, 7.0078125}));
  EXPECT_EQ(trimmed.mouseEvents[0], mouseClick(0, 0, 0.2, 0.2));  // the last one before the window
  ASSERT_EQ(trimmed.keyEvents.size(), 1u);
  EXPECT_EQ(trimmed.keyEvents[0].timestamp, 1);
  EXPECT_EQ(trimmed.keyEvents[0].displayText, "a");
  EXPECT_EQ(trimmed.keyEvents[0].modifiers,
            KeyEvent::normalizedModifiers(std::vector{KeyModifier::shift, KeyModifier::command}));
  EXPECT_EQ(times(trimmed.cursorStates), (std::vector{0.0, 3.0}));
  EXPECT_EQ(trimmed.cursorStates[0], cursorState(0, beam, 0.7, 0.8));
}

TEST(PlaybackTrimTest, NoCarryWhenTheFirstKeptEventIsWithinTheToleranceOfTheStart) {
  const double edge = 3 - PlaybackTrim::kTolerance;
  const EventTimeline events =
      EventTimeline::make({mouseMove(1, 0.1, 0.1), mouseMove(edge, 0.4, 0.4)}, {},
                          {cursorState(1, cursorAppearance()), cursorState(3.008, cursorAppearance(), 0.6, 0.6)});
  const EventTimeline trimmed = PlaybackTrim::trimmedEvents(events, {3, 10});
  ASSERT_EQ(trimmed.mouseEvents.size(), 1u);
  EXPECT_EQ(trimmed.mouseEvents[0], mouseMove(0, 0.4, 0.4));
  ASSERT_EQ(trimmed.cursorStates.size(), 1u);
  EXPECT_DOUBLE_EQ(trimmed.cursorStates[0].timestamp, 0.008);
}

TEST(PlaybackTrimTest, WithNothingInsideTheWindowOnlyTheCarriedPointerRemains) {
  const EventTimeline events = EventTimeline::make(
      {mouseMove(1, 0.1, 0.1), mouseMove(2, 0.2, 0.2), mouseMove(20)}, {keyPress(1, "a"), keyPress(20, "b")},
      {cursorState(0.5, cursorAppearance(), 0.3, 0.3), cursorState(21, cursorAppearance())});
  const EventTimeline trimmed = PlaybackTrim::trimmedEvents(events, {3, 10});
  EXPECT_EQ(trimmed.mouseEvents, (std::vector{mouseMove(0, 0.2, 0.2)}));
  EXPECT_TRUE(trimmed.keyEvents.empty());
  EXPECT_EQ(trimmed.cursorStates, (std::vector{cursorState(0, cursorAppearance(), 0.3, 0.3)}));

  EXPECT_EQ(PlaybackTrim::trimmedEvents(EventTimeline{}, {3, 10}), EventTimeline{});
}

}  // namespace playback_trim_test
}  // namespace zividadaz
