#include "app/editor/inspector/InspectorTrackCatalog.h"

#include <array>

#include "app/editor/inspector/looks/EditorWorkflowGuideBuilder.h"

namespace zividadaz::app {
namespace {

struct CatalogEntry {
  std::string_view name;
  InspectorTrackDescriptor descriptor;
  std::string_view description;
  std::string_view file;
};

// In the dispatch's order; Motion Blur is the fallback and stands last.
constexpr std::array<CatalogEntry, 11> kCatalogEntries{{
    {"Zoom", {"timeline.selection", "Move timing"}, "Focus windows, timing, and transition feel for auto-zoom moves.",
     "ZoomInspector.qml"},
    {"Crop", {"crop", "Visible area"}, "Define the visible screen area before you polish framing and overlays.",
     "CropInspector.qml"},
    {"Speed", {"gauge.with.dots.needle.50percent", "Retiming"},
     "Speed up or slow down beats without destructively cutting the source clip.", "SpeedInspector.qml"},
    {"Cursor", {"cursorarrow.motionlines", "Pointer polish"},
     "Tune pointer rendering, cleanup, and focus-aware hiding without leaving the editor.", "CursorInspector.qml"},
    {"Typing", {"keyboard", "Key overlays"}, "Tune chip timing with stepped controls instead of raw numeric drags.",
     "TypingInspector.qml"},
    {"Annotations", {"character.textbox", "Callouts"},
     "Add text, image, and figure callouts that follow the screen instead of living outside the edit.",
     "AnnotationsInspector.qml"},
    {"Audio", {"waveform", "Audio layers"}, "Lay in supporting audio clips with their own timing and volume.",
     "AudioInspector.qml"},
    {"Framing", {"rectangle.inset.filled", "Canvas styling"},
     "Shape the canvas with layout, depth, and background presets.", "FramingInspector.qml"},
    {"Watermark", {"signature", "Brand mark"}, "Place a text or image mark with placement-first controls.",
     "WatermarkInspector.qml"},
    {"Camera PiP", {"person.crop.rectangle", "Face cam"},
     "Place the presenter, add a backdrop, and let the layout react to focus moves.", "CameraPiPInspector.qml"},
    {"Motion Blur", {"sparkles.rectangle.stack", "Motion feel"}, "Choose a blur profile, then fine tune only if needed.",
     "MotionBlurInspector.qml"},
}};

constexpr InspectorTrackDescriptor kOtherDescriptor{"slider.horizontal.3", "Module"};
constexpr std::string_view kOtherDescription = "Track settings for the current module.";
constexpr std::string_view kFallbackFile = "MotionBlurInspector.qml";

const CatalogEntry* findEntry(std::string_view name) {
  for (const CatalogEntry& entry : kCatalogEntries) {
    if (entry.name == name) return &entry;
  }
  return nullptr;
}

// The guide's groups flattened once into views of their own strings, which live as long as the
// program.
std::array<std::string_view, 11> flattenedGroups() {
  std::array<std::string_view, 11> order{};
  std::size_t next = 0;
  for (const EditorInspectorTrackGroup& group : EditorWorkflowGuideBuilder::trackGroups()) {
    for (const std::string& track : group.tracks) {
      if (next < order.size()) order[next++] = track;
    }
  }
  return order;
}

}  // namespace

std::span<const std::string_view> InspectorTrackCatalog::pickerOrder() {
  static const std::array<std::string_view, 11> order = flattenedGroups();
  return order;
}

InspectorTrackDescriptor InspectorTrackCatalog::descriptor(std::string_view name) {
  const CatalogEntry* entry = findEntry(name);
  return entry != nullptr ? entry->descriptor : kOtherDescriptor;
}

std::string_view InspectorTrackCatalog::description(std::string_view name) {
  const CatalogEntry* entry = findEntry(name);
  return entry != nullptr ? entry->description : kOtherDescription;
}

std::string_view InspectorTrackCatalog::moduleFile(std::string_view name) {
  const CatalogEntry* entry = findEntry(name);
  return entry != nullptr ? entry->file : kFallbackFile;
}

}  // namespace zividadaz::app
