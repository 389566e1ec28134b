// The inspector column's catalogue of modules: the picker's order, the descriptors, descriptions
// and view files, and the fallback of every name that is not exactly a module's.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "app/editor/workspace/EditorWorkspaceModel.h"
#include "app/editor/inspector/InspectorTrackCatalog.h"

namespace zividadaz::app {
namespace inspector_track_catalog_test {

TEST(InspectorTrackCatalogTest, ThePickerListsCoreEditsThenFinishingAndEveryModuleOnce) {
  const auto order = InspectorTrackCatalog::pickerOrder();
  const std::vector<std::string_view> expected{"Zoom",    "Crop",        "Speed", "Cursor",    "Framing",    "Camera PiP",
                                               "Typing",  "Annotations", "Audio", "Watermark", "Motion Blur"};
  EXPECT_EQ(std::vector<std::string_view>(order.begin(), order.end()), expected);
  // The model's own list has another order but the same names.
  std::vector<std::string> sortedModel = EditorWorkspaceModel::inspectorTrackOptions();
  std::vector<std::string> sortedPicker(order.begin(), order.end());
  std::sort(sortedModel.begin(), sortedModel.end());
  std::sort(sortedPicker.begin(), sortedPicker.end());
  EXPECT_EQ(sortedPicker, sortedModel);
}

TEST(InspectorTrackCatalogTest, EachNameHasItsDescriptorDescriptionAndView) {
  struct Case {
    std::string_view name;
    std::string_view symbol;
    std::string_view subtitle;
    std::string_view description;
    std::string_view file;
  };
  constexpr std::string_view kOther = "Track settings for the current module.";
  const Case cases[] = {
      {"Zoom", "timeline.selection", "Move timing", "Focus windows, timing, and transition feel for auto-zoom moves.",
       "ZoomInspector.qml"},
      {"Crop", "crop", "Visible area", "Define the visible screen area before you polish framing and overlays.",
       "CropInspector.qml"},
      {"Speed", "gauge.with.dots.needle.50percent", "Retiming",
       "Speed up or slow down beats without destructively cutting the source clip.", "SpeedInspector.qml"},
      {"Cursor", "cursorarrow.motionlines", "Pointer polish",
       "Tune pointer rendering, cleanup, and focus-aware hiding without leaving the editor.", "CursorInspector.qml"},
      {"Typing", "keyboard", "Key overlays", "Tune chip timing with stepped controls instead of raw numeric drags.",
       "TypingInspector.qml"},
      {"Annotations", "character.textbox", "Callouts",
       "Add text, image, and figure callouts that follow the screen instead of living outside the edit.",
       "AnnotationsInspector.qml"},
      {"Audio", "waveform", "Audio layers", "Lay in supporting audio clips with their own timing and volume.",
       "AudioInspector.qml"},
      {"Framing", "rectangle.inset.filled", "Canvas styling", "Shape the canvas with layout, depth, and background presets.",
       "FramingInspector.qml"},
      {"Watermark", "signature", "Brand mark", "Place a text or image mark with placement-first controls.",
       "WatermarkInspector.qml"},
      {"Camera PiP", "person.crop.rectangle", "Face cam",
       "Place the presenter, add a backdrop, and let the layout react to focus moves.", "CameraPiPInspector.qml"},
      {"Motion Blur", "sparkles.rectangle.stack", "Motion feel", "Choose a blur profile, then fine tune only if needed.",
       "MotionBlurInspector.qml"},
      // Names compare exactly: letter case, blanks and empty names fall back.
      {"camera pip", "slider.horizontal.3", "Module", kOther, "MotionBlurInspector.qml"},
      {"Zoom ", "slider.horizontal.3", "Module", kOther, "MotionBlurInspector.qml"},
      {"", "slider.horizontal.3", "Module", kOther, "MotionBlurInspector.qml"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name));
    EXPECT_EQ(InspectorTrackCatalog::descriptor(c.name), (InspectorTrackDescriptor{c.symbol, c.subtitle}));
    EXPECT_EQ(InspectorTrackCatalog::description(c.name), c.description);
    EXPECT_EQ(InspectorTrackCatalog::moduleFile(c.name), c.file);
  }
}

}  // namespace inspector_track_catalog_test
}  // namespace zividadaz::app
