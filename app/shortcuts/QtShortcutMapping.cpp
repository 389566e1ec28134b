#include "app/shortcuts/QtShortcutMapping.h"

#include <array>
#include <string_view>
#include <utility>

#include <QChar>
#include <QKeyCombination>
#include <QKeyEvent>
#include <QList>
#include <QString>

#include "engine/support/values/EnumTable.h"
#include "engine/support/text/Utf8.h"

namespace zividadaz::app {
namespace {

constexpr std::array<std::pair<Qt::Key, std::string_view>, 14> kNamedKeys{{
    {Qt::Key_Return, "return"},
    {Qt::Key_Tab, "tab"},
    {Qt::Key_Space, "space"},
    {Qt::Key_Backspace, "delete"},
    {Qt::Key_Delete, "forwardDelete"},
    {Qt::Key_Escape, "escape"},
    {Qt::Key_Home, "home"},
    {Qt::Key_End, "end"},
    {Qt::Key_PageUp, "pageUp"},
    {Qt::Key_PageDown, "pageDown"},
    {Qt::Key_Left, "leftArrow"},
    {Qt::Key_Right, "rightArrow"},
    {Qt::Key_Up, "upArrow"},
    {Qt::Key_Down, "downArrow"},
}};

constexpr std::array<std::pair<ShortcutModifier, Qt::KeyboardModifier>, 4> kModifiers{{
    {ShortcutModifier::command, Qt::ControlModifier},
    {ShortcutModifier::shift, Qt::ShiftModifier},
    {ShortcutModifier::option, Qt::AltModifier},
    {ShortcutModifier::control, Qt::MetaModifier},
}};

// Qt numbers the keys of printable characters by their upper-case code point and every other
// key from 0x01000000 on.
constexpr int kFirstSpecialKey = 0x01000000;

bool isKeyCharacter(char32_t character) {
  return QChar::isPrint(character) && !QChar::isSpace(character);
}

}  // namespace

std::optional<ShortcutKey> shortcutKeyFromEvent(const QKeyEvent& event) {
  int code = event.key();
  if (code == Qt::Key_Enter) code = Qt::Key_Return;
  if (code == Qt::Key_Backtab) code = Qt::Key_Tab;
  for (const auto& [qtCode, raw] : kNamedKeys) {
    if (qtCode == code) return ShortcutKey{std::string(raw)};
  }
  if (code <= 0 || code >= kFirstSpecialKey) return std::nullopt;
  const auto character = static_cast<char32_t>(code);
  if (!isKeyCharacter(character)) return std::nullopt;
  const char32_t lower = QChar::toLower(character);
  return ShortcutKey{QString::fromUcs4(&lower, 1).toStdString()};
}

std::optional<ShortcutBinding> shortcutBindingFromEvent(const QKeyEvent& event) {
  std::optional<ShortcutKey> key = shortcutKeyFromEvent(event);
  if (!key) return std::nullopt;
  ShortcutBinding binding{std::move(*key), {}};
  for (const auto& [modifier, qtModifier] : kModifiers) {
    if (event.modifiers().testFlag(qtModifier)) binding.modifiers.insert(modifier);
  }
  return binding;
}

std::optional<Qt::Key> qtKey(const ShortcutKey& key) {
  for (const auto& [qtCode, raw] : kNamedKeys) {
    if (raw == key.rawValue) return qtCode;
  }
  if (!isValidUtf8(key.rawValue)) return std::nullopt;
  const QList<uint> characters = QString::fromStdString(key.rawValue).toUcs4();
  if (characters.size() != 1 || !isKeyCharacter(characters.front())) return std::nullopt;
  return static_cast<Qt::Key>(QChar::toUpper(characters.front()));
}

QKeySequence keySequence(const ShortcutBinding& binding) {
  const std::optional<Qt::Key> key = qtKey(binding.key);
  if (!key) return {};
  Qt::KeyboardModifiers modifiers;
  for (const auto& [modifier, qtModifier] : kModifiers) {
    if (binding.modifiers.contains(modifier)) modifiers |= qtModifier;
  }
  return QKeySequence(QKeyCombination(modifiers, *key));
}

}  // namespace zividadaz::app
