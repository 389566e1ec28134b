#include "app/editor/inspector/looks/EditorWorkflowShortcut.h"

#include <array>

namespace zividadaz::app {
namespace {

using ID = EditorWorkflowShortcutID;

constexpr std::string_view kClickActivity = "Build focus moves from click activity.";

constexpr std::array<EditorWorkflowShortcut, 22> kChips{{
    {ID::generateZooms, "Generate zooms", kClickActivity, "wand.and.stars"},
    {ID::refreshZooms, "Refresh auto-zoom", kClickActivity, "wand.and.stars"},
    {ID::cursorQuiet, "Quiet", "Reduce motion and emphasis.", "cursorarrow"},
    {ID::cursorBalanced, "Balanced", "Good default for tutorials.", "cursorarrow.motionlines"},
    {ID::cursorSpotlight, "Spotlight", "Increase size and click emphasis.", "sparkles"},
    {ID::typingOff, "Off", "Turn the overlay off.", "eye.slash"},
    {ID::typingBalanced, "Balanced", "Readable without lingering.", "keyboard"},
    {ID::typingShowcase, "Showcase", "Hold chips longer for demos.", "text.cursor"},
    {ID::framingMinimal, "Flat frame", "Tighter, quieter canvas.", "rectangle"},
    {ID::framingStudio, "Studio frame", "Balanced depth and spacing.", "rectangle.inset.filled"},
    {ID::framingDepth, "Deep focus", "More padding and atmosphere.", "square.stack.3d.up"},
    {ID::watermarkOff, "Off", "Turn branding off.", "eye.slash"},
    {ID::watermarkText, "Text", "Text watermark mode.", "textformat"},
    {ID::watermarkImage, "Image", "Image watermark mode.", "photo"},
    {ID::cameraOff, "Off", "Turn PiP off.", "video.slash"},
    {ID::cameraPresenter, "Presenter", "Standard bottom-right presenter view.", "person.crop.rectangle"},
    {ID::cameraCircle, "Circle", "Rounded profile treatment.", "person.crop.circle"},
    {ID::cameraAdaptive, "Adaptive", "Moves away from zoom focus.", "sparkles.tv"},
    {ID::blurOff, "Off", "Disable motion blur.", "drop"},
    {ID::blurLight, "Light", "Subtle blur for cursor motion.", "sparkles"},
    {ID::blurBalanced, "Balanced", "Good default for walkthroughs.", "sparkles.rectangle.stack"},
    {ID::blurCinematic, "Cinematic", "Stronger motion weight.", "film"},
}};

}  // namespace

std::optional<EditorWorkflowShortcut> EditorWorkflowShortcut::chip(EditorWorkflowShortcutID id) {
  for (const EditorWorkflowShortcut& chip : kChips) {
    if (chip.id == id) return chip;
  }
  return std::nullopt;
}

}  // namespace zividadaz::app
