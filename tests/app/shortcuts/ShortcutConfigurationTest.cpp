#include "app/shortcuts/ShortcutConfiguration.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/app/shortcuts/ShortcutTestValues.h"

namespace zividadaz::app {
namespace shortcut_configuration_test {

using A = ShortcutAction;

TEST(ShortcutConfigurationTest, DefaultsHoldEveryCommandAndTheReservedListIsFixed) {
  const ShortcutConfiguration& defaults = ShortcutConfiguration::defaultConfiguration();
  ASSERT_EQ(defaults.bindings.size(), 14u);
  for (const ShortcutAction action : allCases<ShortcutAction>()) {
    EXPECT_EQ(defaults.bindings.at(action), defaultBinding(action)) << rawValue(action);
  }

  std::vector<std::string> reserved;
  for (const FixedShortcut& shortcut : ShortcutConfiguration::fixedShortcuts()) {
    reserved.push_back(shortcut.label + " " + shortcut.binding.displayLabel());
  }
  EXPECT_EQ(reserved, (std::vector<std::string>{"Settings Ctrl+,", "Quit Ctrl+Q", "Close Window Ctrl+W",
                                                 "Hide Zividadaz Ctrl+H", "Minimize Window Ctrl+M",
                                                 "Cancel Rebinding Esc"}));
}

TEST(ShortcutConfigurationTest, MergeLaysHeldBindingsOverTheDefaults) {
  EXPECT_EQ(ShortcutConfiguration{}.mergedWithDefaults(), ShortcutConfiguration::defaultConfiguration());

  const ShortcutConfiguration onlyUndo{{{A::undo, bound("u", {M::command})}}};
  const ShortcutConfiguration merged = onlyUndo.mergedWithDefaults();
  ASSERT_EQ(merged.bindings.size(), 14u);
  for (const ShortcutAction action : allCases<ShortcutAction>()) {
    EXPECT_EQ(merged.bindings.at(action), action == A::undo ? bound("u", {M::command}) : defaultBinding(action))
        << rawValue(action);
    EXPECT_EQ(onlyUndo.binding(action), merged.bindings.at(action)) << rawValue(action);
  }
}

TEST(ShortcutConfigurationTest, ConflictSearchChecksReservedShortcutsThenOtherCommands) {
  struct Row {
    const char* name;
    ShortcutBinding proposed;
    ShortcutAction action;
    ShortcutConfiguration configuration;
    std::optional<ShortcutConflict> expected;
  };
  const ShortcutConfiguration undoOnU{{{A::undo, bound("u", {M::command})}}};
  // Only a hand-edited file can give two commands one binding; the first declared is named.
  const ShortcutConfiguration shared{{{A::exportProject, bound("k", {M::command})}, {A::redo, bound("k", {M::command})}}};
  const std::vector<Row> rows{
      {"Ctrl+Q", bound("q", {M::command}), A::undo, {}, ShortcutConflict::fixed("Quit")},
      {"Esc", bound("escape"), A::playPausePreview, {}, ShortcutConflict::fixed("Cancel Rebinding")},
      {"Ctrl+,", bound(",", {M::command}), A::openProject, {}, ShortcutConflict::fixed("Settings")},
      {"Ctrl+Z for redo", bound("z", {M::command}), A::redo, {}, ShortcutConflict::action(A::undo)},
      {"Ctrl+Z for undo", bound("z", {M::command}), A::undo, {}, std::nullopt},
      {"Ctrl+Alt+S for save", bound("s", {M::command, M::option}), A::saveProject, {},
       ShortcutConflict::action(A::addSpeedRegion)},
      {"Ctrl+S for speed region", bound("s", {M::command}), A::addSpeedRegion, {},
       ShortcutConflict::action(A::saveProject)},
      {"Ctrl+Z for redo after undo moved", bound("z", {M::command}), A::redo, undoOnU, std::nullopt},
      {"Ctrl+U for redo after undo moved", bound("u", {M::command}), A::redo, undoOnU,
       ShortcutConflict::action(A::undo)},
      {"Ctrl+Shift+Q", bound("q", {M::command, M::shift}), A::undo, {}, std::nullopt},
      {"Esc with Shift", bound("escape", {M::shift}), A::undo, {}, std::nullopt},
      {"stored upper case", bound("Z", {M::command}), A::redo, {}, std::nullopt},
      {"reserved before a command", bound("w", {M::command}), A::redo,
       ShortcutConfiguration{{{A::undo, bound("w", {M::command})}}}, ShortcutConflict::fixed("Close Window")},
      {"shared binding", bound("k", {M::command}), A::openProject, shared, ShortcutConflict::action(A::exportProject)},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(ShortcutConfiguration::conflict(row.proposed, row.action, row.configuration), row.expected);
  }
}

TEST(ShortcutConfigurationTest, WritesEveryHeldCommandAsAPairInDeclarationOrder) {
  const Json written = parseJsonText(ShortcutConfiguration::defaultConfiguration().encode());
  ASSERT_EQ(written.size(), 1u);
  const Json& pairs = written.at("bindings");
  ASSERT_EQ(pairs.size(), 28u);
  for (std::size_t i = 0; i < 14; ++i) {
    EXPECT_EQ(pairs[2 * i], rawValue(allCases<ShortcutAction>()[i]));
  }
  EXPECT_EQ(pairs[9], (Json{{"key", {{"rawValue", "z"}}}, {"modifiers", {"command", "shift"}}}));
  EXPECT_EQ(pairs[11], (Json{{"key", {{"rawValue", "space"}}}, {"modifiers", Json::array()}}));

  // Pretty-printed with sorted keys: "key" before "modifiers".
  const std::string text = ShortcutConfiguration{{{A::undo, bound("z", {M::shift, M::command})}}}.encode();
  EXPECT_EQ(text, R"({
  "bindings": [
    "undo",
    {
      "key": {
        "rawValue": "z"
      },
      "modifiers": [
        "command",
        "shift"
      ]
    }
  ]
})");
}

TEST(ShortcutConfigurationTest, ReadsWhatItWritesAndKeepsStoredKeysExactly) {
  ShortcutConfiguration configuration{
      {{A::undo, bound("A", {M::control})}, {A::redo, bound("ab", {M::option, M::shift})}, {A::jumpTrimEnd, bound("")}}};
  EXPECT_EQ(ShortcutConfiguration::decode(configuration.encode()), configuration);
  const ShortcutConfiguration merged = configuration.mergedWithDefaults();
  EXPECT_EQ(ShortcutConfiguration::decode(merged.encode()), merged);
}

TEST(ShortcutConfigurationTest, ReadingIsLenientAboutOrderExtrasAndRepeats) {
  const ShortcutConfiguration read = ShortcutConfiguration::decode(R"({
    "version": 9,
    "bindings": [
      "undo", {"key": {"rawValue": "u"}, "modifiers": ["command"]},
      "redo", {"key": {"rawValue": "y", "extra": 1}, "modifiers": ["shift", "command", "shift"], "note": "x"},
      "undo", {"key": {"rawValue": "k"}, "modifiers": ["control"]}
    ]})");
  EXPECT_EQ(read, (ShortcutConfiguration{{{A::undo, bound("k", {M::control})},
                                          {A::redo, bound("y", {M::command, M::shift})}}}));
  EXPECT_EQ(ShortcutConfiguration::decode(R"({"bindings": []})"), ShortcutConfiguration{});
}

TEST(ShortcutConfigurationTest, AnyFaultRejectsTheWholeDocument) {
  const std::vector<const char*> documents{
      "",
      "not json",
      "[]",
      "{}",
      R"({"bindings": null})",
      R"({"bindings": {}})",
      R"({"bindings": ["undo"]})",
      R"({"bindings": ["undo", {"key": {"rawValue": "u"}, "modifiers": []}, "redo"]})",
      R"({"bindings": ["undo", {"key": {"rawValue": "u"}, "modifiers": []}, "paste", {"key": {"rawValue": "v"}, "modifiers": []}]})",
      R"({"bindings": ["Undo", {"key": {"rawValue": "u"}, "modifiers": []}]})",
      R"({"bindings": [3, {"key": {"rawValue": "u"}, "modifiers": []}]})",
      R"({"bindings": ["undo", {"key": {"rawValue": "u"}, "modifiers": ["command", "hyper"]}]})",
      R"({"bindings": ["undo", {"key": {"rawValue": "u"}, "modifiers": ["Command"]}]})",
      R"({"bindings": ["undo", {"key": {"rawValue": "u"}, "modifiers": [1]}]})",
      R"({"bindings": ["undo", {"key": {"rawValue": "u"}, "modifiers": "command"}]})",
      R"({"bindings": ["undo", {"key": {"rawValue": "u"}}]})",
      R"({"bindings": ["undo", {"key": {"rawValue": "u"}, "modifiers": null}]})",
      R"({"bindings": ["undo", {"key": {}, "modifiers": []}]})",
      R"({"bindings": ["undo", {"key": "u", "modifiers": []}]})",
      R"({"bindings": ["undo", {"key": {"rawValue": 7}, "modifiers": []}]})",
      R"({"bindings": ["undo", {"modifiers": []}]})",
      R"({"bindings": ["undo", "redo"]})",
  };
  for (const char* document : documents) {
    SCOPED_TRACE(document);
    EXPECT_THROW(ShortcutConfiguration::decode(document), JsonDecodeError);
  }
}

}  // namespace shortcut_configuration_test
}  // namespace zividadaz::app
