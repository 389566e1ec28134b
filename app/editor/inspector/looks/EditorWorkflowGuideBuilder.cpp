#include "app/editor/inspector/looks/EditorWorkflowGuideBuilder.h"

#include <array>

namespace zividadaz::app {
namespace {

using ID = EditorWorkflowShortcutID;

template <std::size_t N>
std::array<EditorWorkflowShortcut, N> chips(const std::array<ID, N>& ids) {
  std::array<EditorWorkflowShortcut, N> result;
  for (std::size_t i = 0; i < N; ++i) result[i] = *EditorWorkflowShortcut::chip(ids[i]);
  return result;
}

// The chip lists, built once.
struct ChipLists {
  std::array<EditorWorkflowShortcut, 1> generateZooms = chips<1>({ID::generateZooms});
  std::array<EditorWorkflowShortcut, 1> refreshZooms = chips<1>({ID::refreshZooms});
  std::array<EditorWorkflowShortcut, 3> cursor = chips<3>({ID::cursorQuiet, ID::cursorBalanced, ID::cursorSpotlight});
  std::array<EditorWorkflowShortcut, 3> typing = chips<3>({ID::typingOff, ID::typingBalanced, ID::typingShowcase});
  std::array<EditorWorkflowShortcut, 3> framing =
      chips<3>({ID::framingMinimal, ID::framingStudio, ID::framingDepth});
  std::array<EditorWorkflowShortcut, 3> watermark =
      chips<3>({ID::watermarkOff, ID::watermarkText, ID::watermarkImage});
  std::array<EditorWorkflowShortcut, 4> camera =
      chips<4>({ID::cameraOff, ID::cameraPresenter, ID::cameraCircle, ID::cameraAdaptive});
  std::array<EditorWorkflowShortcut, 4> blur = chips<4>({ID::blurOff, ID::blurLight, ID::blurBalanced, ID::blurCinematic});
};

const ChipLists& chipLists() {
  static const ChipLists lists;
  return lists;
}

constexpr std::string_view kWatermarkHint = "Presets keep the watermark subtle so it never competes with the recording.";

}  // namespace

const std::vector<EditorInspectorTrackGroup>& EditorWorkflowGuideBuilder::trackGroups() {
  static const std::vector<EditorInspectorTrackGroup> groups{
      {"Core edits", {"Zoom", "Crop", "Speed", "Cursor", "Framing", "Camera PiP"}},
      {"Finishing", {"Typing", "Annotations", "Audio", "Watermark", "Motion Blur"}},
  };
  return groups;
}

EditorWorkflowGuide EditorWorkflowGuideBuilder::makeGuide(const EditorWorkflowGuideSnapshot& snapshot) {
  const ChipLists& lists = chipLists();
  const std::string& track = snapshot.selectedTrack;
  if (track == "Zoom") {
    if (snapshot.hasZoomSegments) {
      return {"Refine focus moves",
              "Refresh the generated zoom track when the click pattern changes, then tighten only the moves worth "
              "keeping.",
              lists.refreshZooms};
    }
    return {"Build focus moves",
            "Generate zooms from click clusters first, then adjust only the moments that need extra attention.",
            lists.generateZooms};
  }
  if (track == "Crop") {
    return {"Define the visible frame",
            "Rough in the crop visually first, then use quick aspect frames so the editor and export stay aligned.",
            {}};
  }
  if (track == "Speed") {
    return {"Retime the important beats",
            "Add speed regions to compress dead air or slow down dense moments without leaving the editor.",
            {}};
  }
  if (track == "Cursor") {
    return {"Make the cursor easier to follow", "Start with a cursor preset before reaching for the detailed controls.",
            lists.cursor};
  }
  if (track == "Typing") {
    return {"Tune the typing overlay fast",
            "Use a preset first, then fine tune burst timing only if the result still feels off.", lists.typing};
  }
  if (track == "Annotations") {
    return {"Call out what matters",
            "Use text, image, and figure annotations sparingly so attention lands on the point, not the chrome.",
            {}};
  }
  if (track == "Audio") {
    return {"Layer supporting audio", "Drop in a supporting clip only where it adds clarity, emphasis, or pacing.", {}};
  }
  if (track == "Framing") {
    return {"Set the stage first",
            "Pick a frame treatment that matches the recording, then fine tune padding or shadow only if needed.",
            lists.framing};
  }
  if (track == "Watermark") {
    return {snapshot.watermarkEnabled ? "Keep branding under control" : "Add branding only when needed", kWatermarkHint,
            lists.watermark};
  }
  if (track == "Camera PiP") {
    return {"Place the presenter",
            "Use a placement preset so the camera lands in a safe corner before you start nudging size and margins.",
            lists.camera};
  }
  if (track == "Motion Blur") {
    return {"Adjust motion feel",
            "Pick a blur intensity preset, then fine tune only if the movement still feels too stiff or too smeared.",
            lists.blur};
  }
  return {"Adjust the current module",
          "Use the current module controls, then save the result as a reusable brand kit if you want to keep the look.",
          {}};
}

}  // namespace zividadaz::app
