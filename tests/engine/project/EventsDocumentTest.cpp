#include "engine/project/EventsDocument.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "tests/support/EventFixtures.h"

namespace zividadaz {
namespace events_document_test {

using testing::cursorAppearance;
using testing::cursorState;
using testing::mouseMove;
using testing::sampleTimeline;

// What the tree reader makes of a text: the timeline, or the error's case and path.
struct Outcome {
  std::optional<EventTimeline> timeline;
  std::optional<std::pair<JsonDecodeErrorCase, std::string>> error;

  bool operator==(const Outcome&) const = default;
};

template <class Read>
Outcome outcomeOf(Read read) {
  try {
    return {read(), std::nullopt};
  } catch (const JsonDecodeError& error) {
    return {std::nullopt, std::pair(error.errorCase(), error.path())};
  }
}

Outcome treeReading(std::string_view text) {
  return outcomeOf([&] { return EventTimeline::fromJson(JsonNode(parseJsonText(text))); });
}

Outcome documentReading(std::string_view text) {
  return outcomeOf([&] { return decodeEventsDocument(text); });
}

TEST(EventsDocumentTest, EncodesTheTextTheDocumentWriterWrites) {
  for (const EventTimeline& timeline : {EventTimeline(), sampleTimeline()}) {
    const std::string text = encodeEventsDocument(timeline);
    EXPECT_EQ(text, writeJsonText(Json(timeline)));
    EXPECT_EQ(decodeEventsDocument(text), timeline);
  }
}

TEST(EventsDocumentTest, EncodesNumbersSoThatTheyReadBackExactly) {
  const double values[] = {
      0.1,     1.0 / 3.0, -0.0, 1e-300, 5e-324, 1e21, 123456789012345680000.0, std::numeric_limits<double>::max(),
      -2.5e-5, 100000.0,  1e15, 1e16};
  for (const double value : values) {
    SCOPED_TRACE(value);
    const EventTimeline timeline = EventTimeline::make({mouseMove(value, value, -value)}, {}, {});
    const std::string text = encodeEventsDocument(timeline);
    EXPECT_EQ(treeReading(text).timeline, timeline);
    EXPECT_EQ(decodeEventsDocument(text), timeline);
    EXPECT_EQ(std::signbit(decodeEventsDocument(text).mouseEvents[0].timestamp), std::signbit(value));
  }
}

TEST(EventsDocumentTest, NonFiniteNumberFailsWithItsPathAndNoText) {
  EventTimeline timeline = sampleTimeline();
  timeline.cursorStates[2].appearance.pixelSize.y = std::numeric_limits<double>::quiet_NaN();
  std::optional<std::string> text;
  try {
    text = encodeEventsDocument(timeline);
    ADD_FAILURE() << "encoded";
  } catch (const JsonEncodeError& error) {
    EXPECT_EQ(error.path(), "cursorStates[2].appearance.pixelSize.y");
  }
  EXPECT_FALSE(text.has_value());
  EventTimeline mouse;
  mouse.mouseEvents.push_back(mouseMove(std::numeric_limits<double>::infinity()));
  try {
    encodeEventsDocument(mouse);
    ADD_FAILURE() << "encoded";
  } catch (const JsonEncodeError& error) {
    EXPECT_EQ(error.path(), "mouseEvents[0].timestamp");
  }
}

TEST(EventsDocumentTest, ReadsEveryValidFormDirectlyAndAsTheTreeReaderDoes) {
  // Escapes, surrogate pairs, unknown keys with nested values, null buttons, integral forms of
  // numbers, exponents, odd white space, unsorted events and keys in any order.
  const char* const documents[] = {
      R"({"mouseEvents":[{"kind":"clicked","button":2.0,"location":{"y":1E2,"x":-0},"timestamp":3},
          {"timestamp":1e-1,"location":{"x":0.5,"y":0.5,"z":[1,{"a":[]}]},"kind":"moved","button":null,"extra":{"k":"v\"}"}},
          {"timestamp":-12345678901234567890,"location":{"x":18446744073709551615,"y":9223372036854775807},"kind":"dragged"}],
         "unknown": [true, false, null, -1.5e+3, "\u00e9", {}], "keyEvents" : [ ] })",
      " \t\r\n{ \"keyEvents\" : [ { \"timestamp\" : 1 , \"displayText\" : "
      "\"\\ud83d\\ude00\\/\\\\\\\"\\b\\f\\n\\r\\t\\u0041\" ,"
      " \"modifiers\" : [ \"command\" , \"command\" ] , \"contentKind\" : \"special\" , \"isRepeat\" : true } ] } \n",
      R"({"keyEvents":[{"timestamp":1,"displayText":"é日本🇩🇪","modifiers":[],"contentKind":"printable","isRepeat":false}],
          "cursorStates":null})",
      R"({"cursorStates":[{"visible":true,"timestamp":5,"location":{"x":1,"y":2},"appearance":{"pixelSize":{"x":1,"y":1},
          "hotSpot":{"x":0,"y":0},"identifier":"a","pngData":"Zm9v"}},{"visible":false,"timestamp":4,"location":{"x":1,"y":2},
          "appearance":{"pixelSize":{"x":1,"y":1},"hotSpot":{"x":0,"y":0},"identifier":"b","pngData":""}}]})",
      "{}",
  };
  for (const char* document : documents) {
    SCOPED_TRACE(document);
    const Outcome tree = treeReading(document);
    ASSERT_TRUE(tree.timeline.has_value());
    EXPECT_EQ(documentReading(document), tree);
  }
}

TEST(EventsDocumentTest, ReportsExactlyTheTreeReadersErrorsAndReadsWhatOnlyItAccepts) {
  const char* const documents[] = {
      // Errors of syntax, of values and of structure.
      "",
      "[]",
      "null",
      "{",
      R"({"mouseEvents": [})",
      R"({"mouseEvents": []} x)",
      R"({"mouseEvents": [],})",
      R"({"mouseEvents": [{"timestamp": 1, "location": {"x": 0, "y": 0}, "kind": "moved"},]})",
      R"({"mouseEvents": [{"timestamp": 01, "location": {"x": 0, "y": 0}, "kind": "moved"}]})",
      R"({"mouseEvents": [{"timestamp": 1e400, "location": {"x": 0, "y": 0}, "kind": "moved"}]})",
      R"({"mouseEvents": [{"timestamp": 1, "location": {"x": 0, "y": 0}, "kind": "clicked", "button": 9223372036854775808}]})",
      R"({"mouseEvents": [{"timestamp": 1, "location": {"x": 0, "y": 0}, "kind": "clicked", "button": 1e19}]})",
      R"({"mouseEvents": [{"timestamp": 1, "location": {"x": 0, "y": 0}}]})",
      R"({"mouseEvents": [{"timestamp": 1, "location": null, "kind": "moved"}]})",
      R"({"keyEvents": [{"timestamp": 1, "displayText": "\ud800", "modifiers": [], "contentKind": "special", "isRepeat": true}]})",
      "{\"keyEvents\": [{\"timestamp\": 1, \"displayText\": \"\xC3\x28\", \"modifiers\": [], \"contentKind\": "
      "\"special\", \"isRepeat\": true}]}",
      "{\"keyEvents\": [{\"timestamp\": 1, \"displayText\": \"a\x1f\", \"modifiers\": [], \"contentKind\": "
      "\"special\", \"isRepeat\": true}]}",
      R"({"keyEvents": [{"timestamp": 1, "displayText": "a", "modifiers": null, "contentKind": "special", "isRepeat": true}]})",
      R"({"keyEvents": [{"timestamp": 1, "displayText": "a", "modifiers": [], "contentKind": "special", "isRepeat": 1}]})",
      R"({"cursorStates": [{"timestamp": 1, "location": {"x": 0, "y": 0}, "visible": true, "appearance":
          {"identifier": "a", "pngData": "Zm9", "hotSpot": {"x": 0, "y": 0}, "pixelSize": {"x": 1, "y": 1}}}]})",
      R"({"unknown": [1, 2}, "mouseEvents": []})",
      R"({"unknown": tru})",
      // Valid texts that only the tree reader takes: repeated keys (the last one counts), a
      // byte-order mark, a number too small for a double.
      R"({"mouseEvents": [{"timestamp": 1, "timestamp": 2, "location": {"x": 0, "y": 0}, "kind": "moved"}]})",
      R"({"mouseEvents": [], "mouseEvents": [{"timestamp": 2, "location": {"x": 0, "y": 0}, "kind": "moved"}]})",
      "\xEF\xBB\xBF{\"mouseEvents\": []}",
      R"({"mouseEvents": [{"timestamp": 1e-400, "location": {"x": 0, "y": 0}, "kind": "moved"}]})",
  };
  for (const char* document : documents) {
    SCOPED_TRACE(document);
    EXPECT_EQ(documentReading(document), treeReading(document));
  }
}

TEST(EventsDocumentTest, ARepeatedListCountsOnlyWithItsLastValue) {
  // The first list's events have been read when the key comes again; none of them may survive.
  const char* const documents[] = {
      R"({"mouseEvents": [{"timestamp": 1, "location": {"x": 0, "y": 0}, "kind": "moved"}],
          "mouseEvents": [{"timestamp": 2, "location": {"x": 0, "y": 0}, "kind": "moved"}]})",
      R"({"mouseEvents": [{"timestamp": 1, "location": {"x": 0, "y": 0}, "kind": "moved"}],
          "keyEvents": [], "mouseEvents": [{"timestamp": 2, "location": {"x": 0, "y": 0}, "kind": "moved"}]})",
      R"({"mouseEvents": [{"timestamp": 1, "location": {"x": 0, "y": 0}, "kind": "moved"}], "mouseEvents": null})",
  };
  const std::vector<MouseEvent> expected[] = {{mouseMove(2, 0, 0)}, {mouseMove(2, 0, 0)}, {}};
  for (std::size_t i = 0; i < std::size(documents); ++i) {
    SCOPED_TRACE(documents[i]);
    EXPECT_EQ(decodeEventsDocument(documents[i]).mouseEvents, expected[i]);
    EXPECT_EQ(documentReading(documents[i]), treeReading(documents[i]));
  }
}

TEST(EventsDocumentTest, ANulByteAnywhereIsDamage) {
  using namespace std::string_literals;
  const std::string valid = encodeEventsDocument(sampleTimeline());
  const std::string documents[] = {"{}\0"s, "{}\0garbage"s, "\0{}"s, valid + "\0"s, valid + "\n\0\0\0"s,
                                   valid.substr(0, valid.size() / 2) + "\0"s + valid.substr(valid.size() / 2)};
  for (const std::string& document : documents) {
    SCOPED_TRACE(::testing::PrintToString(document.substr(0, 40)));
    const Outcome outcome = documentReading(document);
    ASSERT_TRUE(outcome.error.has_value());
    EXPECT_EQ(outcome.error->first, JsonDecodeErrorCase::dataCorrupted);
    EXPECT_EQ(outcome, treeReading(document));
  }
}

TEST(EventsDocumentTest, DamagedDocumentsAreRefusedAsTheTreeReaderRefusesThem) {
  const std::string original = encodeEventsDocument(sampleTimeline());
  const char replacements[] = {'"', '{', '}', '[', ']',  ',', ':',    '0',  '-',
                               'e', '.', 'n', ' ', '\\', 'x', '\x80', '\t', '\x1f'};
  std::mt19937 random(7);
  for (int round = 0; round < 3000; ++round) {
    std::string text = original;
    const std::size_t at = random() % text.size();
    switch (round % 3) {
      case 0: text[at] = replacements[random() % sizeof replacements]; break;
      case 1: text.erase(at, 1 + random() % 8); break;
      case 2: text.resize(at); break;
    }
    SCOPED_TRACE(text);
    const Outcome tree = treeReading(text);
    const Outcome document = documentReading(text);
    if (tree.error && tree.error->first == JsonDecodeErrorCase::dataCorrupted && tree.error->second.empty()) {
      // Bad syntax somewhere: refused, at the syntax or at a faulty value before it.
      ASSERT_TRUE(document.error.has_value());
    } else {
      ASSERT_EQ(document, tree);
    }
  }
}

TEST(EventsDocumentTest, ADamagedDocumentIsRefusedAtItsFirstFaultWithoutReadingOn) {
  // Each fault comes early and is followed by a great many events and then a torn end, which a
  // reader that read on would report instead (as the tree reader does).
  std::string events;
  for (int i = 0; i < 200000; ++i) {
    events += R"(,{"timestamp": )" + std::to_string(i) + R"(, "location": {"x": 0.5, "y": 0.5}, "kind": "moved"})";
  }
  const std::string valid = R"({"timestamp": 0, "location": {"x": 0, "y": 0}, "kind": "moved"})";
  struct Case {
    std::string head;
    JsonDecodeErrorCase errorCase;
    std::string path;
  };
  const Case cases[] = {
      {R"({"mouseEvents": [{"timestamp": 1, "location": {"x": 0, "y": 0}})", JsonDecodeErrorCase::keyNotFound,
       "mouseEvents[0].kind"},
      {R"({"mouseEvents": [)" + valid + "," + valid + R"(,{"timestamp": 1, "location": null, "kind": "moved"})",
       JsonDecodeErrorCase::valueNotFound, "mouseEvents[2].location"},
      {R"({"keyEvents": 5, "mouseEvents": [)" + valid, JsonDecodeErrorCase::typeMismatch, "keyEvents"},
      {R"({"mouseEvents": [)" + valid + R"(, 7)", JsonDecodeErrorCase::typeMismatch, "mouseEvents[1]"},
      {R"({"mouseEvents": [{"timestamp": 1, "location": {"x": 0, "y": 0}, "kind": "moved"})" +
           std::string(20 << 20, ' ') + "x",
       JsonDecodeErrorCase::dataCorrupted, ""},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.head.substr(0, 120));
    const std::string text = row.head + events + "]";
    EXPECT_EQ(treeReading(text).error->first, JsonDecodeErrorCase::dataCorrupted);
    const Outcome outcome = documentReading(text);
    ASSERT_TRUE(outcome.error.has_value());
    EXPECT_EQ(*outcome.error, std::pair(row.errorCase, row.path));
  }
}

TEST(EventsDocumentTest, EqualImagesShareOneBufferAfterReading) {
  const CursorAppearance arrow = cursorAppearance("arrow", "arrow image");
  const CursorAppearance beam = cursorAppearance("beam", "beam image");
  // Equal bytes in buffers of their own are written once each and read back into one buffer.
  const EventTimeline timeline =
      EventTimeline::make({}, {},
                          {cursorState(0, arrow), cursorState(1, cursorAppearance("arrow", "arrow image")),
                           cursorState(2, beam), cursorState(3, arrow)});
  const EventTimeline decoded = decodeEventsDocument(encodeEventsDocument(timeline));
  ASSERT_EQ(decoded, timeline);
  const auto& states = decoded.cursorStates;
  EXPECT_TRUE(states[0].appearance.pngData.sharesBufferWith(states[1].appearance.pngData));
  EXPECT_TRUE(states[0].appearance.pngData.sharesBufferWith(states[3].appearance.pngData));
  EXPECT_FALSE(states[0].appearance.pngData.sharesBufferWith(states[2].appearance.pngData));
}

}  // namespace events_document_test
}  // namespace zividadaz
