#pragma once

#include <string>

#include "engine/support/storage/JsonReader.h"
#include "engine/support/storage/JsonWriter.h"

namespace zividadaz::app {

// The key of a shortcut: one of the named keys ("space", "tab", "escape", "delete",
// "forwardDelete", "leftArrow", "rightArrow", "upArrow", "downArrow", "home", "end", "pageUp",
// "pageDown", "return") or a single lower-case character when built by the app. Read from the
// stored file it may hold any text, kept exactly as stored: keys compare as whole strings,
// case-sensitively, so a stored "A" is not "a".
struct ShortcutKey {
  std::string rawValue;

  // The named keys' words ("Space", "Esc", "⌫", "←", "PgUp" ...); any other text upper-cased
  // ("o" shows as "O", "/" stays "/").
  std::string displayLabel() const;

  friend bool operator==(const ShortcutKey&, const ShortcutKey&) = default;

  // {"rawValue": "<text>"}; other members are ignored.
  static ShortcutKey fromJson(const JsonNode& node);
};

void to_json(Json& json, const ShortcutKey& key);

}  // namespace zividadaz::app
