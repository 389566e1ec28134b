#include "app/editor/inspector/looks/EditorWorkflowGuideBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/editor/workspace/EditorWorkspaceModel.h"

namespace zividadaz::app {
namespace editor_workflow_guide_builder_test {

using ID = EditorWorkflowShortcutID;

std::vector<ID> ids(const EditorWorkflowGuide& guide) {
  std::vector<ID> result;
  for (const EditorWorkflowShortcut& chip : guide.shortcuts) result.push_back(chip.id);
  return result;
}

TEST(EditorWorkflowGuideBuilderTest, TrackGroupsHoldEveryInspectorTrackOnce) {
  std::vector<std::string> names;
  for (const EditorInspectorTrackGroup& group : EditorWorkflowGuideBuilder::trackGroups()) {
    names.insert(names.end(), group.tracks.begin(), group.tracks.end());
  }
  EXPECT_EQ(EditorWorkflowGuideBuilder::trackGroups().front().title, "Core edits");
  std::vector<std::string> options = EditorWorkspaceModel::inspectorTrackOptions();
  std::sort(names.begin(), names.end());
  std::sort(options.begin(), options.end());
  EXPECT_EQ(names, options);
}

TEST(EditorWorkflowGuideBuilderTest, ZoomOffersOneChipThatFollowsTheSegments) {
  const EditorWorkflowGuide first = EditorWorkflowGuideBuilder::makeGuide({"Zoom", false, false});
  ASSERT_EQ(first.shortcuts.size(), 1u);
  EXPECT_EQ(first.shortcuts[0].title, "Generate zooms");
  EXPECT_EQ(first.title, "Build focus moves");
  const EditorWorkflowGuide again = EditorWorkflowGuideBuilder::makeGuide({"Zoom", true, false});
  ASSERT_EQ(again.shortcuts.size(), 1u);
  EXPECT_EQ(again.shortcuts[0].id, ID::refreshZooms);
  EXPECT_EQ(again.shortcuts[0].title, "Refresh auto-zoom");
  EXPECT_EQ(again.shortcuts[0].subtitle, first.shortcuts[0].subtitle);
  EXPECT_EQ(again.shortcuts[0].icon, first.shortcuts[0].icon);
}

TEST(EditorWorkflowGuideBuilderTest, NamesAreComparedExactly) {
  for (const std::string name : {"zoom", "", "Cursor "}) {
    SCOPED_TRACE(name);
    const EditorWorkflowGuide guide = EditorWorkflowGuideBuilder::makeGuide({name, true, true});
    EXPECT_EQ(guide.title, "Adjust the current module");
    EXPECT_TRUE(guide.shortcuts.empty());
  }
}

TEST(EditorWorkflowGuideBuilderTest, EachModuleOffersItsLooks) {
  struct Row {
    std::string track;
    std::vector<ID> looks;
  };
  const std::vector<Row> rows{
      {"Crop", {}},
      {"Speed", {}},
      {"Annotations", {}},
      {"Audio", {}},
      {"Cursor", {ID::cursorQuiet, ID::cursorBalanced, ID::cursorSpotlight}},
      {"Typing", {ID::typingOff, ID::typingBalanced, ID::typingShowcase}},
      {"Framing", {ID::framingMinimal, ID::framingStudio, ID::framingDepth}},
      {"Watermark", {ID::watermarkOff, ID::watermarkText, ID::watermarkImage}},
      {"Camera PiP", {ID::cameraOff, ID::cameraPresenter, ID::cameraCircle, ID::cameraAdaptive}},
      {"Motion Blur", {ID::blurOff, ID::blurLight, ID::blurBalanced, ID::blurCinematic}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.track);
    const EditorWorkflowGuide guide = EditorWorkflowGuideBuilder::makeGuide({row.track, false, false});
    EXPECT_EQ(ids(guide), row.looks);
    EXPECT_FALSE(guide.hint.empty());
    EXPECT_NE(guide.title, "Adjust the current module");
  }
}

TEST(EditorWorkflowGuideBuilderTest, WatermarkChangesOnlyItsTitle) {
  const EditorWorkflowGuide off = EditorWorkflowGuideBuilder::makeGuide({"Watermark", false, false});
  const EditorWorkflowGuide on = EditorWorkflowGuideBuilder::makeGuide({"Watermark", false, true});
  EXPECT_EQ(off.title, "Add branding only when needed");
  EXPECT_EQ(on.title, "Keep branding under control");
  EXPECT_EQ(on.hint, off.hint);
  EXPECT_EQ(ids(on), ids(off));
}

TEST(EditorWorkflowGuideBuilderTest, LooksOfferedByNoModuleHaveNoChip) {
  EXPECT_FALSE(EditorWorkflowShortcut::chip(ID::watermarkSignature).has_value());
  EXPECT_FALSE(EditorWorkflowShortcut::chip(ID::blurClean).has_value());
  EXPECT_EQ(EditorWorkflowShortcut::chip(ID::cameraPresenter)->subtitle, "Standard bottom-right presenter view.");
}

}  // namespace editor_workflow_guide_builder_test
}  // namespace zividadaz::app
