#pragma once

#include <string>

#include "app/shortcuts/ShortcutKey.h"
#include "app/shortcuts/ShortcutModifier.h"
#include "engine/support/storage/JsonReader.h"
#include "engine/support/storage/JsonWriter.h"

namespace zividadaz::app {

// One key with a set of modifiers, possibly none. Bindings are equal when their keys' raw
// values and their modifier sets are equal.
struct ShortcutBinding {
  ShortcutKey key;
  ShortcutModifiers modifiers;

  // The modifiers in declaration order, then the key, joined by "+": "Ctrl+Shift+Z",
  // "Ctrl+←", and "Space" without modifiers.
  std::string displayLabel() const;

  friend bool operator==(const ShortcutBinding&, const ShortcutBinding&) = default;

  // {"key": {"rawValue": ...}, "modifiers": ["command", ...]}: both members required, each
  // modifier one of the four names; repeated modifiers collapse, other members are ignored.
  static ShortcutBinding fromJson(const JsonNode& node);
};

// The modifiers are written in declaration order.
void to_json(Json& json, const ShortcutBinding& binding);

}  // namespace zividadaz::app
