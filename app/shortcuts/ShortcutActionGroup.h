#pragma once

#include <array>
#include <string_view>

#include "engine/support/values/EnumTable.h"

namespace zividadaz::app {

// The sections the editor commands are listed in; the declaration order is the display order
// (history follows playback although undo and redo are declared before the playback commands).
enum class ShortcutActionGroup { file, playback, history, create, help };

// The group's name as the shortcut lists title it: "File", "Playback", "History", "Create", "Help".
constexpr std::string_view title(ShortcutActionGroup group) {
  switch (group) {
    case ShortcutActionGroup::file: return "File";
    case ShortcutActionGroup::playback: return "Playback";
    case ShortcutActionGroup::history: return "History";
    case ShortcutActionGroup::create: return "Create";
    case ShortcutActionGroup::help: return "Help";
  }
  return {};
}

}  // namespace zividadaz::app

template <>
struct zividadaz::EnumTable<zividadaz::app::ShortcutActionGroup> {
  using E = zividadaz::app::ShortcutActionGroup;
  static constexpr std::array cases{EnumCase<E>{E::file, "file"}, EnumCase<E>{E::playback, "playback"},
                                    EnumCase<E>{E::history, "history"}, EnumCase<E>{E::create, "create"},
                                    EnumCase<E>{E::help, "help"}};
};
