#pragma once

#include <array>
#include <set>
#include <string_view>

#include "engine/support/values/EnumTable.h"

namespace zividadaz::app {

// A modifier key of a shortcut. The stored names are the file's vocabulary; on this desktop
// `command` is Ctrl, `option` is Alt and `control` is Super. The declaration order is the order
// in which labels list them.
enum class ShortcutModifier { command, shift, option, control };

// Ordered by declaration, so iterating lists the modifiers in label order.
using ShortcutModifiers = std::set<ShortcutModifier>;

// The key's name as labels show it: "Ctrl", "Shift", "Alt", "Super".
constexpr std::string_view displayLabel(ShortcutModifier modifier) {
  switch (modifier) {
    case ShortcutModifier::command: return "Ctrl";
    case ShortcutModifier::shift: return "Shift";
    case ShortcutModifier::option: return "Alt";
    case ShortcutModifier::control: return "Super";
  }
  return {};
}

}  // namespace zividadaz::app

template <>
struct zividadaz::EnumTable<zividadaz::app::ShortcutModifier> {
  using E = zividadaz::app::ShortcutModifier;
  static constexpr std::array cases{EnumCase<E>{E::command, "command"}, EnumCase<E>{E::shift, "shift"},
                                    EnumCase<E>{E::option, "option"}, EnumCase<E>{E::control, "control"}};
};
