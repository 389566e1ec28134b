#include "app/shortcuts/ShortcutAction.h"

#include <cstddef>
#include <string>

namespace zividadaz::app {
namespace {

using M = ShortcutModifier;

struct ActionDetails {
  std::string_view title;
  std::string_view summary;
  ShortcutActionGroup group;
  std::string_view key;
  ShortcutModifiers modifiers;
};

// Rows in declaration order. Default keys are stored lower case.
const std::array<ActionDetails, 14> kActions{{
    {"Open Project", "Open another recorded project from the library.", ShortcutActionGroup::file, "o",
     {M::command}},
    {"Save Project", "Persist the current editing session to disk.", ShortcutActionGroup::file, "s",
     {M::command}},
    {"Export MP4", "Render the current edit to MP4.", ShortcutActionGroup::file, "e",
     {M::command}},
    {"Undo", "Undo the last editing change.", ShortcutActionGroup::history, "z",
     {M::command}},
    {"Redo", "Redo the most recently undone change.", ShortcutActionGroup::history, "z",
     {M::command, M::shift}},
    {"Play / Pause Preview", "Start or pause preview playback.", ShortcutActionGroup::playback, "space",
     {}},
    {"Jump To Trim Start", "Move the playhead to the active trim start.", ShortcutActionGroup::playback,
     "leftArrow", {M::command}},
    {"Jump To Trim End", "Move the playhead to the active trim end.", ShortcutActionGroup::playback, "rightArrow",
     {M::command}},
    {"Toggle Detached Preview", "Dock or undock the preview scope window.", ShortcutActionGroup::playback, "p",
     {M::command, M::option}},
    {"Add Speed Region", "Insert a default speed region around the playhead.", ShortcutActionGroup::create, "s",
     {M::command, M::option}},
    {"Add Text Annotation", "Add a text callout at the playhead.", ShortcutActionGroup::create, "t",
     {M::command, M::option}},
    {"Add Image Annotation", "Add an image annotation placeholder at the playhead.", ShortcutActionGroup::create,
     "i", {M::command, M::option}},
    {"Add Figure Annotation", "Add a figure annotation at the playhead.", ShortcutActionGroup::create, "f",
     {M::command, M::option}},
    {"Show Shortcut Reference", "Open the in-app shortcut reference.", ShortcutActionGroup::help, "/",
     {M::command}},
}};

const ActionDetails& details(ShortcutAction action) {
  return kActions.at(caseIndex(action));
}

}  // namespace

std::string_view title(ShortcutAction action) {
  return details(action).title;
}

std::string_view summary(ShortcutAction action) {
  return details(action).summary;
}

ShortcutActionGroup group(ShortcutAction action) {
  return details(action).group;
}

ShortcutBinding defaultBinding(ShortcutAction action) {
  const ActionDetails& row = details(action);
  return ShortcutBinding{ShortcutKey{std::string(row.key)}, row.modifiers};
}

bool repeatsWhileHeld(ShortcutAction action) {
  return action != ShortcutAction::playPausePreview && action != ShortcutAction::toggleDetachedPreview;
}

}  // namespace zividadaz::app
