#pragma once

#include <string>

#include "app/shortcuts/ShortcutBinding.h"

namespace zividadaz::app {

// A shortcut the application keeps for itself ("Quit" on Ctrl+Q); no editor command may take it.
struct FixedShortcut {
  std::string label;
  ShortcutBinding binding;

  friend bool operator==(const FixedShortcut&, const FixedShortcut&) = default;
};

}  // namespace zividadaz::app
