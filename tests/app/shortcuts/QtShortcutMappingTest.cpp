#include "app/shortcuts/QtShortcutMapping.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include <QKeyEvent>

#include "tests/app/shortcuts/ShortcutTestValues.h"

namespace zividadaz::app {
namespace qt_shortcut_mapping_test {

std::optional<ShortcutBinding> pressed(int key, Qt::KeyboardModifiers modifiers, const QString& text = {}) {
  const QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
  return shortcutBindingFromEvent(event);
}

TEST(QtShortcutMappingTest, KeyPressesBecomeBindings) {
  struct Row {
    const char* name;
    int key;
    Qt::KeyboardModifiers modifiers;
    QString text;
    std::optional<ShortcutBinding> expected;
  };
  const auto ctrl = Qt::ControlModifier;
  const auto shift = Qt::ShiftModifier;
  const std::vector<Row> rows{
      // Under Ctrl the text is a control code; the key names the character.
      {"Ctrl+Shift+Z", Qt::Key_Z, ctrl | shift, QStringLiteral("\x1a"), bound("z", {M::command, M::shift})},
      {"Shift+Backtab", Qt::Key_Backtab, shift, {}, bound("tab", {M::shift})},
      {"Super+A", Qt::Key_A, Qt::MetaModifier, QStringLiteral("a"), bound("a", {M::control})},
      {"Alt+Ctrl+P", Qt::Key_P, Qt::AltModifier | ctrl, {}, bound("p", {M::command, M::option})},
      {"Ctrl alone", Qt::Key_Control, ctrl, {}, std::nullopt},
      {"Shift alone", Qt::Key_Shift, shift, {}, std::nullopt},
      {"Super alone", Qt::Key_Super_L, Qt::MetaModifier, {}, std::nullopt},
      {"F5", Qt::Key_F5, ctrl, {}, std::nullopt},
      {"dead key", Qt::Key_Dead_Acute, Qt::NoModifier, {}, std::nullopt},
      {"unknown key", Qt::Key_unknown, Qt::NoModifier, {}, std::nullopt},
      {"no key", 0, Qt::NoModifier, QStringLiteral("a"), std::nullopt},
      {"Space with odd text", Qt::Key_Space, Qt::NoModifier, QStringLiteral("\t"), bound("space")},
      {"Escape under Ctrl", Qt::Key_Escape, ctrl, {}, bound("escape", {M::command})},
      {"Return", Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), bound("return")},
      {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, {}, bound("return")},
      {"keypad 7", Qt::Key_7, ctrl | Qt::KeypadModifier, {}, bound("7", {M::command})},
      {"group switch", Qt::Key_S, ctrl | Qt::GroupSwitchModifier, {}, bound("s", {M::command})},
      {"Backspace", Qt::Key_Backspace, ctrl, {}, bound("delete", {M::command})},
      {"Delete", Qt::Key_Delete, Qt::NoModifier, {}, bound("forwardDelete")},
      {"Home", Qt::Key_Home, Qt::NoModifier, {}, bound("home")},
      {"End", Qt::Key_End, Qt::NoModifier, {}, bound("end")},
      {"PgUp", Qt::Key_PageUp, Qt::NoModifier, {}, bound("pageUp")},
      {"PgDn", Qt::Key_PageDown, Qt::NoModifier, {}, bound("pageDown")},
      {"Left", Qt::Key_Left, ctrl, {}, bound("leftArrow", {M::command})},
      {"Right", Qt::Key_Right, ctrl, {}, bound("rightArrow", {M::command})},
      {"Up", Qt::Key_Up, Qt::NoModifier, {}, bound("upArrow")},
      {"Down", Qt::Key_Down, Qt::NoModifier, {}, bound("downArrow")},
      {"Shift+1 gives its symbol", Qt::Key_Exclam, shift, QStringLiteral("!"), bound("!", {M::shift})},
      {"slash", Qt::Key_Slash, ctrl, {}, bound("/", {M::command})},
      {"caps lock text", Qt::Key_Q, Qt::NoModifier, QStringLiteral("Q"), bound("q")},
      {"non-Latin letter", 0x0416, ctrl, {}, bound("ж", {M::command})},
      {"non-breaking space", 0x00A0, Qt::NoModifier, {}, std::nullopt},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(pressed(row.key, row.modifiers, row.text), row.expected);
  }
}

TEST(QtShortcutMappingTest, BindingsBecomeKeySequences) {
  struct Row {
    ShortcutBinding binding;
    QKeySequence expected;
  };
  const std::vector<Row> rows{
      {bound("z", {M::command, M::shift}), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)},
      {bound("space"), QKeySequence(Qt::Key_Space)},
      {bound("leftArrow", {M::command}), QKeySequence(Qt::CTRL | Qt::Key_Left)},
      {bound("p", {M::command, M::option}), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_P)},
      {bound("a", {M::control}), QKeySequence(Qt::META | Qt::Key_A)},
      {bound("/", {M::command}), QKeySequence(Qt::CTRL | Qt::Key_Slash)},
      {bound("delete"), QKeySequence(Qt::Key_Backspace)},
      {bound("forwardDelete"), QKeySequence(Qt::Key_Delete)},
      {bound("return", {M::shift}), QKeySequence(Qt::SHIFT | Qt::Key_Return)},
      {bound("escape"), QKeySequence(Qt::Key_Escape)},
      {bound("pageDown"), QKeySequence(Qt::Key_PageDown)},
      {bound("ж", {M::command}), QKeySequence(Qt::CTRL | static_cast<Qt::Key>(0x0416))},
      {bound("A", {M::command}), QKeySequence(Qt::CTRL | Qt::Key_A)},
      // Not one printable character: no sequence.
      {bound("ab", {M::command}), QKeySequence()},
      {bound("", {M::command}), QKeySequence()},
      {bound(" ", {M::command}), QKeySequence()},
      {bound("\t"), QKeySequence()},
      {bound("\xff", {M::command}), QKeySequence()},
      {bound("Space"), QKeySequence()},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.binding.displayLabel());
    EXPECT_EQ(keySequence(row.binding), row.expected) << keySequence(row.binding).toString().toStdString();
  }
}

TEST(QtShortcutMappingTest, EveryDefaultBindingHasASequenceThatReadsBackAsIt) {
  for (const ShortcutAction action : allCases<ShortcutAction>()) {
    const ShortcutBinding binding = defaultBinding(action);
    const QKeySequence sequence = keySequence(binding);
    ASSERT_EQ(sequence.count(), 1) << rawValue(action);
    const QKeyEvent event(QEvent::KeyPress, sequence[0].key(), sequence[0].keyboardModifiers());
    EXPECT_EQ(shortcutBindingFromEvent(event), binding) << rawValue(action);
  }
}

}  // namespace qt_shortcut_mapping_test
}  // namespace zividadaz::app
