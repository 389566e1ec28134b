#pragma once

#include <optional>
#include <string_view>

namespace zividadaz::app {

// The one-click looks an inspector module offers.
enum class EditorWorkflowShortcutID {
  generateZooms,
  refreshZooms,
  cursorQuiet,
  cursorBalanced,
  cursorSpotlight,
  typingOff,
  typingBalanced,
  typingShowcase,
  framingMinimal,
  framingStudio,
  framingDepth,
  watermarkOff,
  watermarkText,
  watermarkImage,
  watermarkSignature,
  cameraOff,
  cameraPresenter,
  cameraCircle,
  cameraAdaptive,
  blurOff,
  blurLight,
  blurClean,
  blurBalanced,
  blurCinematic,
};

// The chip of one look; the texts are constants, so chips are cheap to copy and to list.
struct EditorWorkflowShortcut {
  EditorWorkflowShortcutID id = EditorWorkflowShortcutID::generateZooms;
  std::string_view title;
  std::string_view subtitle;
  std::string_view icon;  // the symbol's name

  // None for `watermarkSignature` and `blurClean`: no module offers them.
  static std::optional<EditorWorkflowShortcut> chip(EditorWorkflowShortcutID id);

  friend bool operator==(const EditorWorkflowShortcut&, const EditorWorkflowShortcut&) = default;
};

}  // namespace zividadaz::app
