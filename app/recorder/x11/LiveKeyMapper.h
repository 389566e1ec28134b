#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/recorder/capture/LiveInputEventMonitoring.h"

namespace zividadaz::app {

// One key press as the keyboard layout reads it, before it becomes a live sample.
struct LiveKeyStroke {
  // The key's keysym at the first shift level of the active layout: it names the special keys
  // whatever modifiers are held.
  std::uint32_t baseKeysym = 0;
  // UTF-8 text the key types with the held modifiers (Shift and Caps Lock applied).
  std::string characters;
  // UTF-8 text of the key's first shift level, as typed without any modifier.
  std::string charactersIgnoringModifiers;
  // In the order control, option, shift, command, function; each at most once.
  std::vector<KeyModifier> modifiers;
  bool isRepeat = false;
};

// Turns key presses into `keyPressed` kinds. With control, option, command or function held (a
// shortcut) the text is the special key's name or the unmodified characters upper-cased, and the
// whole modifier list is kept; otherwise (typing, Shift alone at most) the text is the special
// key's name or the typed characters, and no modifier is reported. Texts lose every U+007F and keep
// their first six user-perceived characters (the upper-casing comes after the cut); an empty text
// yields nothing.
struct LiveKeyMapper {
  static std::optional<LiveInputEventKind::KeyPressed> map(const LiveKeyStroke& stroke);

  // The name of a special key ("Return", "Delete" for BackSpace, "Forward Delete" for Delete,
  // "Page Up" for Prior, "Esc", the arrows, ...); the space bar is "Space" only when
  // `forceSpecialForSpace`. Nothing for every other keysym.
  static std::optional<std::string_view> specialKeyText(std::uint32_t keysym, bool forceSpecialForSpace);

  // How many user-perceived characters a text keeps.
  static constexpr std::size_t kMaxCharacters = 6;
};

}  // namespace zividadaz::app
