#pragma once

#include <array>
#include <string_view>

#include "app/shortcuts/ShortcutActionGroup.h"
#include "app/shortcuts/ShortcutBinding.h"
#include "engine/support/values/EnumTable.h"

namespace zividadaz::app {

// The fourteen editor commands a user can rebind, in declaration order (the order of every list
// of them). The raw value is the case name; it identifies the command in the stored file.
enum class ShortcutAction {
  openProject,
  saveProject,
  exportProject,
  undo,
  redo,
  playPausePreview,
  jumpTrimStart,
  jumpTrimEnd,
  toggleDetachedPreview,
  addSpeedRegion,
  addTextAnnotation,
  addImageAnnotation,
  addFigureAnnotation,
  showShortcutReference,
};

// "Open Project", "Play / Pause Preview" ...
std::string_view title(ShortcutAction action);
// One sentence on what the command does.
std::string_view summary(ShortcutAction action);
ShortcutActionGroup group(ShortcutAction action);
// No two commands share a default binding.
ShortcutBinding defaultBinding(ShortcutAction action);
// Whether a held key runs the command again at each of its repeats. A command that flips a state
// (play and pause, docking the preview) runs once per press: at every repeat, a held key would
// leave the state to the count of its repeats.
bool repeatsWhileHeld(ShortcutAction action);

}  // namespace zividadaz::app

template <>
struct zividadaz::EnumTable<zividadaz::app::ShortcutAction> {
  using E = zividadaz::app::ShortcutAction;
  static constexpr std::array cases{
      EnumCase<E>{E::openProject, "openProject"},
      EnumCase<E>{E::saveProject, "saveProject"},
      EnumCase<E>{E::exportProject, "exportProject"},
      EnumCase<E>{E::undo, "undo"},
      EnumCase<E>{E::redo, "redo"},
      EnumCase<E>{E::playPausePreview, "playPausePreview"},
      EnumCase<E>{E::jumpTrimStart, "jumpTrimStart"},
      EnumCase<E>{E::jumpTrimEnd, "jumpTrimEnd"},
      EnumCase<E>{E::toggleDetachedPreview, "toggleDetachedPreview"},
      EnumCase<E>{E::addSpeedRegion, "addSpeedRegion"},
      EnumCase<E>{E::addTextAnnotation, "addTextAnnotation"},
      EnumCase<E>{E::addImageAnnotation, "addImageAnnotation"},
      EnumCase<E>{E::addFigureAnnotation, "addFigureAnnotation"},
      EnumCase<E>{E::showShortcutReference, "showShortcutReference"},
  };
};
