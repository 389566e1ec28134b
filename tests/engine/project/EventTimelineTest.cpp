#include "engine/project/EventTimeline.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "tests/support/JsonDecoding.h"
#include "tests/support/EventFixtures.h"

namespace zividadaz {
namespace event_timeline_test {

using testing::cursorAppearance;
using testing::cursorState;
using testing::keyPress;
using testing::mouseClick;
using testing::mouseMove;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

std::vector<std::int64_t> buttonsOf(const std::vector<MouseEvent>& events) {
  std::vector<std::int64_t> buttons;
  for (const MouseEvent& event : events) buttons.push_back(event.button.value_or(-100));
  return buttons;
}

TEST(EventTimelineTest, MakeDropsEventsWithNonFiniteNumbers) {
  const MouseEvent bad[] = {mouseMove(kNaN), mouseMove(kInfinity), mouseMove(1, kNaN, 0), mouseMove(1, 0, -kInfinity)};
  for (const MouseEvent& event : bad) {
    EXPECT_TRUE(EventTimeline::make({event}, {}, {}).mouseEvents.empty());
    EventTimeline timeline;
    timeline.append(event);
    EXPECT_TRUE(timeline.mouseEvents.empty());
  }
  const CursorAppearance arrow = cursorAppearance();
  const CursorStateEvent badStates[] = {cursorState(kNaN, arrow), cursorState(1, arrow, kInfinity, 0),
                                        cursorState(1, arrow, 0, kNaN),
                                        cursorState(1, {"arrow", arrow.pngData, {0, 0}, {0, 0}})};
  for (const CursorStateEvent& state : badStates) {
    EXPECT_TRUE(EventTimeline::make({}, {}, {state}).cursorStates.empty());
    EventTimeline timeline;
    timeline.append(state);
    EXPECT_TRUE(timeline.cursorStates.empty());
  }
  EXPECT_TRUE(EventTimeline::make({}, {keyPress(kNaN, "a")}, {}).keyEvents.empty());
  // A click's button is not examined, and a hot spot outside the image is kept.
  EXPECT_EQ(EventTimeline::make({mouseClick(1, std::numeric_limits<std::int64_t>::min())}, {}, {}).mouseEvents.size(),
            1u);
  EXPECT_EQ(
      EventTimeline::make({}, {}, {cursorState(1, {"arrow", arrow.pngData, {-3, 500}, {32, 32}})}).cursorStates.size(),
      1u);
}

TEST(EventTimelineTest, KeyTextsMustHoldOneTo24CharactersWithoutBeingCut) {
  const std::string flag = "\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA";
  std::string flags24;
  for (int i = 0; i < 24; ++i) flags24 += flag;
  struct Case {
    std::string text;
    bool kept;
  };
  const Case cases[] = {{"", false},     {std::string(24, 'a'), true}, {std::string(25, 'a'), false},
                        {flags24, true}, {flags24 + "b", false},       {" ", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const EventTimeline made = EventTimeline::make({}, {keyPress(1, c.text)}, {});
    ASSERT_EQ(made.keyEvents.size(), c.kept ? 1u : 0u);
    if (c.kept) {
      EXPECT_EQ(made.keyEvents[0].displayText, c.text);
    }
    EventTimeline appended;
    appended.append(keyPress(1, c.text));
    EXPECT_EQ(appended, made);
  }
  // Built through the key event's own cleaning, a long text is cut instead, and only line breaks
  // come out empty and are dropped.
  EventTimeline timeline;
  timeline.append(KeyEvent::make({.timestamp = 1,
                                  .displayText = std::string(25, 'a'),
                                  .modifiers = {},
                                  .contentKind = KeyEventContentKind::printable,
                                  .isRepeat = false}));
  timeline.append(KeyEvent::make({.timestamp = 2,
                                  .displayText = "\n\n",
                                  .modifiers = {},
                                  .contentKind = KeyEventContentKind::special,
                                  .isRepeat = false}));
  ASSERT_EQ(timeline.keyEvents.size(), 1u);
  EXPECT_EQ(timeline.keyEvents[0].displayText, std::string(24, 'a'));
}

TEST(EventTimelineTest, MakeSortsStablyByTime) {
  const EventTimeline timeline =
      EventTimeline::make({mouseClick(2, 1), mouseClick(1, 2), mouseClick(2, 3), mouseClick(0, 4), mouseClick(1, 5)},
                          {keyPress(3, "c"), keyPress(1, "a"), keyPress(3, "d"), keyPress(2, "b")}, {});
  EXPECT_EQ(buttonsOf(timeline.mouseEvents), (std::vector<std::int64_t>{4, 2, 5, 1, 3}));
  std::string order;
  for (const KeyEvent& event : timeline.keyEvents) order += event.displayText;
  EXPECT_EQ(order, "abcd");
}

TEST(EventTimelineTest, AppendPutsAnEventAfterEveryEventWithTheSameOrEarlierTime) {
  EventTimeline timeline = EventTimeline::make({mouseClick(1, 1), mouseClick(1, 2), mouseClick(3, 3)}, {}, {});
  timeline.append(mouseClick(1, 4));    // equal to the first two, earlier than the last
  timeline.append(mouseClick(3, 5));    // equal to the last: at the end
  timeline.append(mouseClick(0.5, 6));  // earlier than all
  timeline.append(mouseClick(2, 7));
  timeline.append(mouseClick(9, 8));
  EXPECT_EQ(buttonsOf(timeline.mouseEvents), (std::vector<std::int64_t>{6, 1, 2, 4, 7, 3, 5, 8}));

  EventTimeline states;
  const CursorAppearance arrow = cursorAppearance();
  for (const double time : {2.0, 1.0, 2.0, 0.0})
    states.append(cursorState(time, arrow, time, states.cursorStates.size()));
  std::vector<double> order;
  for (const auto& state : states.cursorStates) order.push_back(state.location.y);
  EXPECT_EQ(order, (std::vector<double>{3, 1, 0, 2}));
}

TEST(EventTimelineTest, JsonReadsMissingListsAsEmptyAndSortsWhatItReads) {
  EXPECT_EQ(EventTimeline::fromJson(JsonNode(parseJsonText("{}"))), EventTimeline());
  EXPECT_EQ(EventTimeline::fromJson(JsonNode(parseJsonText(R"({"mouseEvents": null, "extra": 1})"))), EventTimeline());
  const EventTimeline onlyKeys = EventTimeline::fromJson(JsonNode(parseJsonText(R"({"keyEvents": [
      {"timestamp": 2, "displayText": "b", "modifiers": [], "contentKind": "printable", "isRepeat": false},
      {"timestamp": 1, "displayText": "aaaaaaaaaaaaaaaaaaaaaaaaa", "modifiers": [], "contentKind": "printable", "isRepeat": false},
      {"timestamp": 0, "displayText": "a", "modifiers": ["command", "command"], "contentKind": "special", "isRepeat": true}]})")));
  EXPECT_TRUE(onlyKeys.mouseEvents.empty());
  EXPECT_TRUE(onlyKeys.cursorStates.empty());
  // Sorted, the 25-character text dropped, the stored modifiers kept as they are.
  ASSERT_EQ(onlyKeys.keyEvents.size(), 2u);
  EXPECT_EQ(onlyKeys.keyEvents[0],
            (KeyEvent{0, "a", {KeyModifier::command, KeyModifier::command}, KeyEventContentKind::special, true}));
  EXPECT_EQ(onlyKeys.keyEvents[1].displayText, "b");
}

TEST(EventTimelineTest, JsonWritesEveryListAndLeavesOutAnAbsentButton) {
  const EventTimeline timeline = EventTimeline::make({mouseMove(1, 0.5, 0.25), mouseClick(2, 1)}, {}, {});
  const Json json = timeline;
  EXPECT_EQ(json, Json::parse(R"({"cursorStates": [], "keyEvents": [], "mouseEvents": [
      {"timestamp": 1, "location": {"x": 0.5, "y": 0.25}, "kind": "moved"},
      {"timestamp": 2, "location": {"x": 0.5, "y": 0.5}, "kind": "clicked", "button": 1}]})"));
  const EventTimeline decoded = EventTimeline::fromJson(JsonNode(json));
  EXPECT_EQ(decoded, timeline);
  EXPECT_FALSE(decoded.mouseEvents[0].button.has_value());
  EXPECT_EQ(std::hash<EventTimeline>{}(decoded), std::hash<EventTimeline>{}(timeline));
  const EventTimeline sample = testing::sampleTimeline();
  EXPECT_EQ(EventTimeline::fromJson(JsonNode(Json(sample))), sample);
}

TEST(EventTimelineTest, OneBrokenEventFailsTheWholeDocument) {
  const testing::DecodeFailureCase cases[] = {
      {R"({"mouseEvents": [{"timestamp": 1, "location": {"x": 0}, "kind": "moved"}]})",
       JsonDecodeErrorCase::keyNotFound, "mouseEvents[0].location.y"},
      {R"({"mouseEvents": [{"timestamp": 1, "location": {"x": 0, "y": 0}, "kind": "scrolled"}]})",
       JsonDecodeErrorCase::dataCorrupted, "mouseEvents[0].kind"},
      {R"({"mouseEvents": [{"timestamp": 1, "location": {"x": 0, "y": 0}, "kind": "clicked", "button": 1.5}]})",
       JsonDecodeErrorCase::dataCorrupted, "mouseEvents[0].button"},
      {R"({"mouseEvents": [{"timestamp": "1", "location": {"x": 0, "y": 0}, "kind": "moved"}]})",
       JsonDecodeErrorCase::typeMismatch, "mouseEvents[0].timestamp"},
      {R"({"cursorStates": [{"timestamp": 1, "location": {"x": 0, "y": 0}, "visible": null,
          "appearance": {"identifier": "a", "pngData": "", "hotSpot": {"x": 0, "y": 0}, "pixelSize": {"x": 1, "y": 1}}}]})",
       JsonDecodeErrorCase::valueNotFound, "cursorStates[0].visible"},
      {R"({"keyEvents": {}})", JsonDecodeErrorCase::typeMismatch, "keyEvents"},
      {R"([])", JsonDecodeErrorCase::typeMismatch, ""},
  };
  testing::expectReadFailures(cases,
                                [](const char* text) { EventTimeline::fromJson(JsonNode(parseJsonText(text))); });
}

}  // namespace event_timeline_test
}  // namespace zividadaz
