// One-click looks: each changed field is its own undo step, idle hiding only for projects whose
// movie holds no system cursor, and a typed watermark text is never replaced.
#include <gtest/gtest.h>

#include "app/editor/workspace/EditorWorkspaceModel.h"
#include "tests/app/editor/WorkspaceFixture.h"

namespace zividadaz::app {
namespace editor_workspace_looks_test {

using zividadaz::testing::eventsUntil;
using zividadaz::testing::undoSteps;
using zividadaz::testing::WorkspaceFixture;
using ID = EditorWorkflowShortcutID;

EditsDocument editsWithIdleHiding(bool hide, double delay, double fade) {
  EditsDocument edits;
  edits.timeline.cursorTrack.style.hideWhenIdle = hide;
  edits.timeline.cursorTrack.style.idleHideAfterSeconds = delay;
  edits.timeline.cursorTrack.style.idleFadeDurationSeconds = fade;
  return edits;
}

TEST(EditorWorkspaceLooksTest, CursorLooksTouchIdleHidingOnlyWithoutASystemCursor) {
  {
    WorkspaceFixture fixture;
    fixture.cursorExcluded = false;
    const auto model = fixture.open(eventsUntil(4), editsWithIdleHiding(false, 3, 0.6));
    model->applyWorkflowShortcut(ID::cursorBalanced);
    EXPECT_EQ(model->cursorStyle().sizeMultiplier, 1.4);
    EXPECT_EQ(model->cursorStyle().trailStyle, CursorTrailStyle::subtle);
    EXPECT_FALSE(model->cursorStyle().hideWhenIdle);
    EXPECT_EQ(model->cursorStyle().idleHideAfterSeconds, 3);
    EXPECT_EQ(model->cursorStyle().idleFadeDurationSeconds, 0.6);
  }
  {
    WorkspaceFixture fixture;
    fixture.cursorExcluded = true;
    const auto model = fixture.open(eventsUntil(4), editsWithIdleHiding(false, 3, 0.6));
    model->applyWorkflowShortcut(ID::cursorBalanced);
    EXPECT_TRUE(model->cursorStyle().hideWhenIdle);
    EXPECT_EQ(model->cursorStyle().idleHideAfterSeconds, 1.2);
    EXPECT_EQ(model->cursorStyle().idleFadeDurationSeconds, 0.28);

    model->applyWorkflowShortcut(ID::cursorSpotlight);
    EXPECT_FALSE(model->cursorStyle().hideWhenIdle);
    EXPECT_EQ(model->cursorStyle().idleHideAfterSeconds, 1.2);
    EXPECT_EQ(model->cursorStyle().clickHighlightStyle, ClickHighlightStyle::halo);
  }
}

TEST(EditorWorkspaceLooksTest, QuietCursorDropsTheTrailButKeepsItsLength) {
  WorkspaceFixture fixture;
  EditsDocument edits;
  edits.timeline.cursorTrack.style.trailLengthSeconds = 0.9;
  edits.timeline.cursorTrack.style.trailIntensity = 0.1;
  const auto model = fixture.open(eventsUntil(4), edits);
  model->applyWorkflowShortcut(ID::cursorQuiet);
  EXPECT_EQ(model->cursorStyle().trailStyle, CursorTrailStyle::none);
  EXPECT_EQ(model->cursorStyle().trailLengthSeconds, 0.9);
  EXPECT_EQ(model->cursorStyle().trailIntensity, 0.1);
  EXPECT_EQ(model->cursorStyle().sizeMultiplier, 1.15);
}

TEST(EditorWorkspaceLooksTest, TextWatermarkFillsOnlyABlankText) {
  for (const ID look : {ID::watermarkText, ID::watermarkSignature}) {
    for (const auto& [before, after] : std::vector<std::pair<std::string, std::string>>{{"Mine", "Mine"},
                                                                                        {"  ", "Zividadaz"},
                                                                                        {"", "Zividadaz"}}) {
      SCOPED_TRACE(before);
      WorkspaceFixture fixture;
      EditsDocument edits;
      edits.timeline.watermarkTrack.style.text = before;
      const auto model = fixture.open(eventsUntil(4), edits);
      model->applyWorkflowShortcut(look);
      EXPECT_EQ(model->watermarkStyle().text, after);
      EXPECT_TRUE(model->watermarkStyle().enabled);
      EXPECT_EQ(model->watermarkStyle().kind, WatermarkKind::text);
      EXPECT_EQ(model->watermarkStyle().widthFraction, 0.18);
    }
  }
}

TEST(EditorWorkspaceLooksTest, EachChangedFieldIsOneStepAndALookInPlaceAddsNone) {
  WorkspaceFixture fixture;
  EditsDocument edits;
  edits.timeline.framingTrack.style = FramingStyle{1, 2, {0.5, 3, 0, 0}, BackgroundStyle::solid("#000000")};
  const auto model = fixture.open(eventsUntil(4), edits);

  model->applyWorkflowShortcut(ID::framingStudio);
  EXPECT_EQ(undoSteps(*model), 5);
  EXPECT_EQ(model->framingStyle().padding, 48);
  EXPECT_EQ(model->framingStyle().background, BackgroundStyle::gradient("#111827", "#334155"));

  model->applyWorkflowShortcut(ID::framingStudio);
  EXPECT_EQ(undoSteps(*model), 5);

  model->undo();
  EXPECT_EQ(model->framingStyle().background, BackgroundStyle::solid("#000000"));
  EXPECT_EQ(model->framingStyle().padding, 48);
  EXPECT_EQ(model->framingStyle().shadow.blurRadius, 24);
}

TEST(EditorWorkspaceLooksTest, BlurAndCameraLooksSetTheirValues) {
  WorkspaceFixture fixture;
  const auto model = fixture.open(eventsUntil(4));
  const std::vector<std::pair<ID, double>> blurs{
      {ID::blurLight, 0.18}, {ID::blurClean, 0}, {ID::blurCinematic, 0.5}, {ID::blurOff, 0}, {ID::blurBalanced, 0.32}};
  for (const auto& [look, intensity] : blurs) {
    model->applyWorkflowShortcut(look);
    EXPECT_EQ(model->motionBlurStyle().intensity, intensity);
  }

  model->applyWorkflowShortcut(ID::cameraAdaptive);
  EXPECT_TRUE(model->cameraPiPStyle().enabled);
  EXPECT_EQ(model->cameraPiPStyle().layoutMode, CameraPiPLayoutMode::focusAware);
  EXPECT_EQ(model->cameraPiPStyle().widthFraction, 0.22);
  model->applyWorkflowShortcut(ID::cameraCircle);
  EXPECT_EQ(model->cameraPiPStyle().shape, CameraPiPShape::circle);
  EXPECT_EQ(model->cameraPiPStyle().backgroundTreatment, CameraPiPBackgroundTreatment::glow);
  model->applyWorkflowShortcut(ID::cameraOff);
  EXPECT_FALSE(model->cameraPiPStyle().enabled);
  EXPECT_EQ(model->cameraPiPStyle().shape, CameraPiPShape::circle);

  model->applyWorkflowShortcut(ID::typingShowcase);
  EXPECT_EQ(model->typingStyle().maxVisibleChips, 12);
  EXPECT_EQ(model->typingStyle().holdDurationSeconds, 1.4);
  model->applyWorkflowShortcut(ID::typingOff);
  EXPECT_FALSE(model->typingStyle().enabled);
  EXPECT_EQ(model->typingStyle().maxVisibleChips, 12);
}

}  // namespace editor_workspace_looks_test
}  // namespace zividadaz::app
