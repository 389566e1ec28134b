#include "engine/project/KeyEvent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/support/text/Graphemes.h"

#include "tests/support/JsonDecoding.h"

namespace zividadaz {
namespace key_event_test {

using enum KeyModifier;

TEST(KeyEventTest, ModifiersHaveStringsSymbolsAndDeclarationOrder) {
  const auto cases = allCases<KeyModifier>();
  const std::vector<KeyModifier> order(cases.begin(), cases.end());
  EXPECT_EQ(order, (std::vector{command, shift, option, control, function}));
  const char* const raws[] = {"command", "shift", "option", "control", "function"};
  const char* const symbols[] = {"\u2318", "\u21E7", "\u2325", "\u2303", "fn"};
  for (std::size_t i = 0; i < order.size(); ++i) {
    EXPECT_EQ(rawValue(order[i]), raws[i]);
    EXPECT_EQ(symbol(order[i]), symbols[i]);
  }
}

TEST(KeyEventTest, NormalizedModifiersDropDuplicatesAndFollowTheDisplayOrder) {
  struct Case {
    std::vector<KeyModifier> given;
    std::vector<KeyModifier> expected;
  };
  const Case cases[] = {
      {{command, shift, command}, {shift, command}},
      {{function, control}, {control, function}},
      {{function, command, shift, option, control}, {control, option, shift, command, function}},
      {{option, option}, {option}},
      {{}, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(KeyEvent::normalizedModifiers(c.given), c.expected);
  }
}

TEST(KeyEventTest, MakeTrimsLineBreaksThenCutsTo24Characters) {
  const std::string flag = "\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA";  // one character, eight bytes
  std::string flags30;
  for (int i = 0; i < 30; ++i) flags30 += flag;
  std::string flags24;
  for (int i = 0; i < 24; ++i) flags24 += flag;
  struct Case {
    std::string given;
    std::string expected;
    const char* name;
  };
  const Case cases[] = {
      {"\nabc\n", "abc", "line breaks at both ends"},
      {"\r\n\v\f\xC2\x85"
       "a\xE2\x80\xA8\xE2\x80\xA9",
       "a", "every line-break character"},
      {" a\tb ", " a\tb ", "spaces and tabs stay"},
      {" ", " ", "a space key keeps its text"},
      {"a\nb", "a\nb", "inner line breaks stay"},
      {"\n\r\n", "", "only line breaks"},
      {std::string(24, 'x'), std::string(24, 'x'), "exactly 24"},
      {std::string(30, 'y'), std::string(24, 'y'), "30 cut to 24"},
      {"\n" + std::string(25, 'z'), std::string(24, 'z'), "trimmed before the cut"},
      {flags30, flags24, "a flag is one character"},
      {"e\xCC\x81" + std::string(24, 'q'), "e\xCC\x81" + std::string(23, 'q'), "a combining mark joins its letter"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const KeyEvent event = KeyEvent::make({.timestamp = 1.5,
                                           .displayText = c.given,
                                           .modifiers = std::vector{command, command},
                                           .contentKind = KeyEventContentKind::special,
                                           .isRepeat = true});
    EXPECT_EQ(event.displayText, c.expected);
    EXPECT_EQ(event.modifiers, std::vector{command});
    EXPECT_EQ(event.timestamp, 1.5);
    EXPECT_EQ(event.contentKind, KeyEventContentKind::special);
    EXPECT_TRUE(event.isRepeat);
  }
  EXPECT_EQ(graphemeCount(KeyEvent::make({.timestamp = 0,
                                          .displayText = flags30,
                                          .modifiers = {},
                                          .contentKind = KeyEventContentKind::printable,
                                          .isRepeat = false})
                              .displayText),
            24u);
}

TEST(KeyEventTest, PrintableTypingNeedsPrintableContentAndNoModifier) {
  EXPECT_TRUE((KeyEvent{0, "a", {}, KeyEventContentKind::printable, false}.isPrintableTyping()));
  EXPECT_TRUE((KeyEvent{0, "a", {}, KeyEventContentKind::printable, true}.isPrintableTyping()));
  for (const KeyModifier modifier : allCases<KeyModifier>()) {
    EXPECT_FALSE((KeyEvent{0, "a", {modifier}, KeyEventContentKind::printable, false}.isPrintableTyping()));
  }
  EXPECT_FALSE((KeyEvent{0, "Tab", {}, KeyEventContentKind::special, false}.isPrintableTyping()));
}

TEST(KeyEventTest, JsonKeepsStoredValuesAsTheyAre) {
  const KeyEvent stored{2.5,
                        "\nlong text that is not cut here at all\n",
                        {command, shift, command},
                        KeyEventContentKind::printable,
                        false};
  const Json json = stored;
  EXPECT_EQ(json, Json::parse(R"({"timestamp": 2.5, "displayText": "\nlong text that is not cut here at all\n",
      "modifiers": ["command", "shift", "command"], "contentKind": "printable", "isRepeat": false})"));
  EXPECT_EQ(KeyEvent::fromJson(JsonNode(json)), stored);
  EXPECT_EQ(std::hash<KeyEvent>{}(KeyEvent::fromJson(JsonNode(json))), std::hash<KeyEvent>{}(stored));
}

TEST(KeyEventTest, DecodingFailsOnMissingKeysAndUnknownStrings) {
  const testing::DecodeFailureCase cases[] = {
      {R"({"displayText": "a", "modifiers": [], "contentKind": "printable", "isRepeat": false})",
       JsonDecodeErrorCase::keyNotFound, "timestamp"},
      {R"({"timestamp": 1, "displayText": "a", "modifiers": ["hyper"], "contentKind": "printable", "isRepeat": false})",
       JsonDecodeErrorCase::dataCorrupted, "modifiers[0]"},
      {R"({"timestamp": 1, "displayText": "a", "modifiers": [], "contentKind": "text", "isRepeat": false})",
       JsonDecodeErrorCase::dataCorrupted, "contentKind"},
      {R"({"timestamp": 1, "displayText": 7, "modifiers": [], "contentKind": "special", "isRepeat": false})",
       JsonDecodeErrorCase::typeMismatch, "displayText"},
  };
  testing::expectReadFailures(cases, [](const char* text) { KeyEvent::fromJson(JsonNode(parseJsonText(text))); });
}

}  // namespace key_event_test
}  // namespace zividadaz
