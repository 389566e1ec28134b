#pragma once

#include <string>
#include <utility>
#include <variant>

#include "app/shortcuts/ShortcutAction.h"

namespace zividadaz::app {

// Why a proposed binding cannot simply be taken: another command holds it, or the application
// reserves it (the payload is the reserved shortcut's label).
struct ShortcutConflict {
  struct Action {
    ShortcutAction action;
    friend bool operator==(const Action&, const Action&) = default;
  };
  struct Fixed {
    std::string label;
    friend bool operator==(const Fixed&, const Fixed&) = default;
  };

  std::variant<Action, Fixed> value;

  static ShortcutConflict action(ShortcutAction action) { return {Action{action}}; }
  static ShortcutConflict fixed(std::string label) { return {Fixed{std::move(label)}}; }

  friend bool operator==(const ShortcutConflict&, const ShortcutConflict&) = default;
};

}  // namespace zividadaz::app
