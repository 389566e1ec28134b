#pragma once

#include <ostream>
#include <string>
#include <utility>
#include <variant>

#include "app/shortcuts/ShortcutBinding.h"
#include "app/shortcuts/ShortcutConflict.h"

namespace zividadaz::app {

// Bindings in tests read as the stored form: bound("z", {M::command, M::shift}).
using M = ShortcutModifier;

inline ShortcutBinding bound(std::string key, ShortcutModifiers modifiers = {}) {
  return ShortcutBinding{ShortcutKey{std::move(key)}, std::move(modifiers)};
}

// Failures name the raw key (a stored "A" and "a" share a label) and the modifier names.
inline void PrintTo(const ShortcutBinding& binding, std::ostream* os) {
  *os << '"' << binding.key.rawValue << '"';
  for (const ShortcutModifier modifier : binding.modifiers) *os << ' ' << rawValue(modifier);
}

inline void PrintTo(const ShortcutConflict& conflict, std::ostream* os) {
  if (const auto* action = std::get_if<ShortcutConflict::Action>(&conflict.value)) {
    *os << "action " << rawValue(action->action);
  } else {
    *os << "fixed " << std::get<ShortcutConflict::Fixed>(conflict.value).label;
  }
}

}  // namespace zividadaz::app
