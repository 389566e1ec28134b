#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/shortcuts/FixedShortcut.h"
#include "app/shortcuts/ShortcutAction.h"
#include "app/shortcuts/ShortcutBinding.h"
#include "app/shortcuts/ShortcutConflict.h"
#include "engine/support/storage/JsonReader.h"
#include "engine/support/storage/JsonWriter.h"

namespace zividadaz::app {

// The user's bindings of the editor commands. Any subset of the commands may be held; a command
// without an entry uses its default binding.
//
// Stored as "shortcuts.json": {"bindings": ["undo", <binding>, "redo", <binding>, ...]}, a flat
// array of command names each followed by its binding, written in declaration order.
struct ShortcutConfiguration {
  std::map<ShortcutAction, ShortcutBinding> bindings;

  // Every command with its default binding.
  static const ShortcutConfiguration& defaultConfiguration();

  // The application's own shortcuts, in the order the conflict search walks them: "Settings"
  // Ctrl+",", "Quit" Ctrl+Q, "Close Window" Ctrl+W, "Hide Zividadaz" Ctrl+H, "Minimize Window"
  // Ctrl+M, "Cancel Rebinding" Esc.
  static const std::vector<FixedShortcut>& fixedShortcuts();

  // The held binding of `action`, else its default.
  ShortcutBinding binding(ShortcutAction action) const;

  // All fourteen commands: the held entries over the defaults.
  ShortcutConfiguration mergedWithDefaults() const;

  // What stops `action` from taking `proposed` under `configuration`: the first reserved
  // shortcut with that binding, else the first other command (declaration order) holding it
  // after the merge with the defaults; nullopt when the binding is free. A command's own
  // current binding is no conflict.
  static std::optional<ShortcutConflict> conflict(const ShortcutBinding& proposed, ShortcutAction action,
                                                  const ShortcutConfiguration& configuration);

  friend bool operator==(const ShortcutConfiguration&, const ShortcutConfiguration&) = default;

  // The stored form. The whole document fails with a `JsonDecodeError` when "bindings" is
  // missing or of odd length, or holds an unknown command, an unknown modifier or a binding
  // without its members; a command listed twice keeps its later binding. Keys are kept exactly
  // as stored.
  static ShortcutConfiguration fromJson(const JsonNode& node);

  // The file's text read as above; text that is not JSON fails the same way.
  static ShortcutConfiguration decode(std::string_view text);
  // Pretty-printed with sorted keys.
  std::string encode() const;
};

void to_json(Json& json, const ShortcutConfiguration& configuration);

}  // namespace zividadaz::app
