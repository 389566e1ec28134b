#include "app/recorder/x11/LiveKeyMapper.h"

#include <xkbcommon/xkbcommon-keysyms.h>

#include <QString>
#include <algorithm>
#include <array>
#include <utility>

#include "engine/support/text/Graphemes.h"

namespace zividadaz::app {
namespace {

struct SpecialKey {
  std::uint32_t keysym;
  std::string_view text;
};

constexpr std::array kSpecialKeys{
    SpecialKey{XKB_KEY_Return, "Return"},      SpecialKey{XKB_KEY_Tab, "Tab"},
    SpecialKey{XKB_KEY_ISO_Left_Tab, "Tab"},   SpecialKey{XKB_KEY_BackSpace, "Delete"},
    SpecialKey{XKB_KEY_Escape, "Esc"},         SpecialKey{XKB_KEY_Home, "Home"},
    SpecialKey{XKB_KEY_Prior, "Page Up"},      SpecialKey{XKB_KEY_Delete, "Forward Delete"},
    SpecialKey{XKB_KEY_End, "End"},            SpecialKey{XKB_KEY_Next, "Page Down"},
    SpecialKey{XKB_KEY_Left, "Left"},          SpecialKey{XKB_KEY_Right, "Right"},
    SpecialKey{XKB_KEY_Down, "Down"},          SpecialKey{XKB_KEY_Up, "Up"},
};

bool isShortcut(const std::vector<KeyModifier>& modifiers) {
  return std::any_of(modifiers.begin(), modifiers.end(), [](KeyModifier modifier) {
    return modifier == KeyModifier::command || modifier == KeyModifier::control || modifier == KeyModifier::option ||
           modifier == KeyModifier::function;
  });
}

// The text without U+007F, cut to its first six characters.
std::string cleaned(std::string text) {
  std::erase(text, '\x7f');
  return graphemePrefix(text, LiveKeyMapper::kMaxCharacters);
}

// Full Unicode upper-casing without a locale: "ß" becomes "SS".
std::string upperCased(const std::string& text) { return QString::fromUtf8(text).toUpper().toStdString(); }

}  // namespace

std::optional<std::string_view> LiveKeyMapper::specialKeyText(std::uint32_t keysym, bool forceSpecialForSpace) {
  if (keysym == XKB_KEY_space) return forceSpecialForSpace ? std::optional<std::string_view>("Space") : std::nullopt;
  for (const SpecialKey& key : kSpecialKeys) {
    if (key.keysym == keysym) return key.text;
  }
  return std::nullopt;
}

std::optional<LiveInputEventKind::KeyPressed> LiveKeyMapper::map(const LiveKeyStroke& stroke) {
  using KeyPressed = LiveInputEventKind::KeyPressed;
  if (isShortcut(stroke.modifiers)) {
    if (const auto name = specialKeyText(stroke.baseKeysym, true)) {
      return KeyPressed{std::string(*name), stroke.modifiers, KeyEventContentKind::special, stroke.isRepeat};
    }
    const std::string& source =
        stroke.charactersIgnoringModifiers.empty() ? stroke.characters : stroke.charactersIgnoringModifiers;
    std::string text = upperCased(cleaned(source));
    if (text.empty()) return std::nullopt;
    return KeyPressed{std::move(text), stroke.modifiers, KeyEventContentKind::printable, stroke.isRepeat};
  }
  if (const auto name = specialKeyText(stroke.baseKeysym, false)) {
    return KeyPressed{std::string(*name), {}, KeyEventContentKind::special, stroke.isRepeat};
  }
  const std::string& source = stroke.characters.empty() ? stroke.charactersIgnoringModifiers : stroke.characters;
  std::string text = cleaned(source);
  if (text.empty()) return std::nullopt;
  return KeyPressed{std::move(text), {}, KeyEventContentKind::printable, stroke.isRepeat};
}

}  // namespace zividadaz::app
