#include "app/recorder/x11/LiveKeyMapper.h"

#include <gtest/gtest.h>
#include <xkbcommon/xkbcommon-keysyms.h>

#include <optional>
#include <string>
#include <vector>

namespace zividadaz::app {
namespace live_key_mapper_test {

using KeyPressed = LiveInputEventKind::KeyPressed;
constexpr auto kPrintable = KeyEventContentKind::printable;
constexpr auto kSpecial = KeyEventContentKind::special;
constexpr auto kControl = KeyModifier::control;
constexpr auto kOption = KeyModifier::option;
constexpr auto kShift = KeyModifier::shift;
constexpr auto kCommand = KeyModifier::command;

struct Case {
  const char* name;
  LiveKeyStroke stroke;
  std::optional<KeyPressed> expected;
};

TEST(LiveKeyMapperTest, TypingAndShortcutsGiveTheirTextsAndModifiers) {
  const std::string eszetts = "ßßßßßßß";
  const std::vector<Case> cases = {
      {"a", {XKB_KEY_a, "a", "a", {}, false}, KeyPressed{"a", {}, kPrintable, false}},
      {"Shift+a keeps the typed case and drops Shift", {XKB_KEY_a, "A", "a", {kShift}, false},
       KeyPressed{"A", {}, kPrintable, false}},
      {"Ctrl+c upper-cases the unmodified text", {XKB_KEY_c, "\x03", "c", {kControl}, false},
       KeyPressed{"C", {kControl}, kPrintable, false}},
      {"Super+Shift+z keeps Shift in a shortcut", {XKB_KEY_z, "Z", "z", {kShift, kCommand}, false},
       KeyPressed{"Z", {kShift, kCommand}, kPrintable, false}},
      {"Ctrl+Alt+Super+k", {XKB_KEY_k, "\x0b", "k", {kControl, kOption, kCommand}, false},
       KeyPressed{"K", {kControl, kOption, kCommand}, kPrintable, false}},
      {"Alt+e ignores what the layout types with Alt", {XKB_KEY_e, "é", "e", {kOption}, false},
       KeyPressed{"E", {kOption}, kPrintable, false}},
      {"space types a blank", {XKB_KEY_space, " ", " ", {}, false}, KeyPressed{" ", {}, kPrintable, false}},
      {"Super+space is named", {XKB_KEY_space, " ", " ", {kCommand}, false},
       KeyPressed{"Space", {kCommand}, kSpecial, false}},
      {"BackSpace", {XKB_KEY_BackSpace, "\b", "\b", {}, false}, KeyPressed{"Delete", {}, kSpecial, false}},
      {"Delete", {XKB_KEY_Delete, "\x7f", "\x7f", {}, false}, KeyPressed{"Forward Delete", {}, kSpecial, false}},
      {"Escape", {XKB_KEY_Escape, "\x1b", "\x1b", {}, false}, KeyPressed{"Esc", {}, kSpecial, false}},
      {"Prior", {XKB_KEY_Prior, "", "", {}, false}, KeyPressed{"Page Up", {}, kSpecial, false}},
      {"Shift+Tab is named without Shift", {XKB_KEY_Tab, "\t", "\t", {kShift}, false},
       KeyPressed{"Tab", {}, kSpecial, false}},
      {"Ctrl+Left keeps its modifiers", {XKB_KEY_Left, "", "", {kControl}, false},
       KeyPressed{"Left", {kControl}, kSpecial, false}},
      {"a repeat stays a repeat", {XKB_KEY_a, "a", "a", {}, true}, KeyPressed{"a", {}, kPrintable, true}},
      {"typing falls back to the unmodified text", {XKB_KEY_a, "", "a", {}, false},
       KeyPressed{"a", {}, kPrintable, false}},
      {"a shortcut falls back to the typed text", {0, "q", "", {kControl}, false},
       KeyPressed{"Q", {kControl}, kPrintable, false}},
      {"the cut comes before the upper-casing", {0, eszetts, eszetts, {kControl}, false},
       KeyPressed{"SSSSSSSSSSSS", {kControl}, kPrintable, false}},
      {"typing keeps six characters", {0, "abcdefgh", "", {}, false}, KeyPressed{"abcdef", {}, kPrintable, false}},
      {"a flag counts as one character", {0, "\U0001F1E9\U0001F1EAabcdef", "", {}, false},
       KeyPressed{"\U0001F1E9\U0001F1EAabcde", {}, kPrintable, false}},
      {"DEL characters are removed", {0, "a\x7f" "b", "", {}, false}, KeyPressed{"ab", {}, kPrintable, false}},
      {"only DEL yields nothing", {0, "\x7f", "\x7f", {}, false}, std::nullopt},
      {"only DEL in a shortcut yields nothing", {0, "\x7f", "\x7f", {kControl}, false}, std::nullopt},
      {"no text yields nothing", {XKB_KEY_Shift_L, "", "", {kShift}, false}, std::nullopt},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(LiveKeyMapper::map(row.stroke), row.expected);
  }
}

TEST(LiveKeyMapperTest, NamesTheSpecialKeysOnly) {
  EXPECT_EQ(LiveKeyMapper::specialKeyText(XKB_KEY_space, true), "Space");
  EXPECT_EQ(LiveKeyMapper::specialKeyText(XKB_KEY_space, false), std::nullopt);
  const std::vector<std::pair<std::uint32_t, const char*>> named = {
      {XKB_KEY_Return, "Return"}, {XKB_KEY_Tab, "Tab"},        {XKB_KEY_BackSpace, "Delete"},
      {XKB_KEY_Escape, "Esc"},    {XKB_KEY_Home, "Home"},      {XKB_KEY_Prior, "Page Up"},
      {XKB_KEY_Delete, "Forward Delete"}, {XKB_KEY_End, "End"}, {XKB_KEY_Next, "Page Down"},
      {XKB_KEY_Left, "Left"},     {XKB_KEY_Right, "Right"},    {XKB_KEY_Down, "Down"},
      {XKB_KEY_Up, "Up"}};
  for (const auto& [keysym, text] : named) {
    SCOPED_TRACE(text);
    EXPECT_EQ(LiveKeyMapper::specialKeyText(keysym, false), text);
  }
  for (const std::uint32_t other : {XKB_KEY_KP_Enter, XKB_KEY_F1, XKB_KEY_a, XKB_KEY_Shift_L}) {
    EXPECT_EQ(LiveKeyMapper::specialKeyText(other, true), std::nullopt) << other;
  }
}

}  // namespace live_key_mapper_test
}  // namespace zividadaz::app
