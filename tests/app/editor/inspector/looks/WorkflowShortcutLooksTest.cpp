// One-click looks: a look is one undo step and one redo step however many fields it sets, idle
// hiding only for projects whose movie holds no system cursor, and a typed watermark text is never
// replaced.
#include "app/editor/inspector/looks/CameraPiPEdits.h"
#include "app/editor/inspector/looks/TypingEdits.h"
#include "app/editor/inspector/looks/WorkflowShortcutLooks.h"

#include <gtest/gtest.h>

#include "app/editor/workspace/EditorWorkspaceModel.h"
#include "tests/app/editor/WorkspaceFixture.h"
#include "tests/support/EventFixtures.h"

namespace zividadaz::app {
namespace workflow_shortcut_looks_test {

using zividadaz::testing::eventsUntil;
using zividadaz::testing::mouseClick;
using zividadaz::testing::mouseMove;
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

TEST(WorkflowShortcutLooksTest, CursorLooksTouchIdleHidingOnlyWithoutASystemCursor) {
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

TEST(WorkflowShortcutLooksTest, QuietCursorDropsTheTrailButKeepsItsLength) {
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

TEST(WorkflowShortcutLooksTest, TextWatermarkFillsOnlyABlankText) {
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

// Every field a look can set holds a value no look gives it, so each look changes several fields
// at once (the typing and watermark "Off" looks one).
EditsDocument unlikeEveryLook() {
  EditsDocument edits;
  TimelineModel& t = edits.timeline;
  t.cursorTrack.style = CursorStyle{.sizeMultiplier = 2.2,
                                    .smoothing = CursorSmoothingPreset::high,
                                    .hideWhenIdle = true,
                                    .clickHighlightStyle = ClickHighlightStyle::none,
                                    .idleHideAfterSeconds = 3,
                                    .bodyStyle = CursorBodyStyle::touch,
                                    .shakeReduction = 0.9,
                                    .glyphStabilizationSeconds = 0.9,
                                    .endBehavior = CursorEndBehavior::loopTail,
                                    .hideDuringZoomSegments = true,
                                    .clickHighlightDurationSeconds = 1,
                                    .clickHighlightIntensity = 0.1,
                                    .trailStyle = CursorTrailStyle::subtle,
                                    .trailLengthSeconds = 1,
                                    .trailIntensity = 0.2,
                                    .idleFadeDurationSeconds = 0.9};
  t.typingTrack.style = TypingStyle{.enabled = true,
                                    .burstGapSeconds = 0.9,
                                    .holdDurationSeconds = 2.5,
                                    .fadeDurationSeconds = 1,
                                    .maxVisibleChips = 3};
  t.framingTrack.style = FramingStyle{1, 2, {0.5, 3, 0, 0}, BackgroundStyle::solid("#000000")};
  t.watermarkTrack.style.enabled = true;
  t.watermarkTrack.style.kind = WatermarkKind::image;
  t.watermarkTrack.style.opacity = 0.9;
  t.watermarkTrack.style.widthFraction = 0.4;
  t.watermarkTrack.style.marginFraction = 0.1;
  t.watermarkTrack.style.anchor = WatermarkAnchor::topLeft;
  t.cameraPiPTrack.style = CameraPiPStyle{.enabled = true,
                                          .anchor = CameraPiPAnchor::topLeft,
                                          .widthFraction = 0.4,
                                          .marginFraction = 0.15,
                                          .shape = CameraPiPShape::circle,
                                          .layoutMode = CameraPiPLayoutMode::focusAware,
                                          .focusReactionStrength = 0.2,
                                          .backgroundTreatment = CameraPiPBackgroundTreatment::none};
  t.motionBlurStyle.intensity = 0.6;
  return edits;
}

TEST(WorkflowShortcutLooksTest, EveryLookIsOneUndoStepAndOneRedoStepAndPlainEditsKeepTheirOwn) {
  const std::vector<std::pair<ID, const char*>> looks{
      {ID::generateZooms, "generateZooms"},       {ID::refreshZooms, "refreshZooms"},
      {ID::cursorQuiet, "cursorQuiet"},           {ID::cursorBalanced, "cursorBalanced"},
      {ID::cursorSpotlight, "cursorSpotlight"},   {ID::typingOff, "typingOff"},
      {ID::typingBalanced, "typingBalanced"},     {ID::typingShowcase, "typingShowcase"},
      {ID::framingMinimal, "framingMinimal"},     {ID::framingStudio, "framingStudio"},
      {ID::framingDepth, "framingDepth"},         {ID::watermarkOff, "watermarkOff"},
      {ID::watermarkText, "watermarkText"},       {ID::watermarkImage, "watermarkImage"},
      {ID::watermarkSignature, "watermarkSignature"}, {ID::cameraOff, "cameraOff"},
      {ID::cameraPresenter, "cameraPresenter"},   {ID::cameraCircle, "cameraCircle"},
      {ID::cameraAdaptive, "cameraAdaptive"},     {ID::blurOff, "blurOff"},
      {ID::blurLight, "blurLight"},               {ID::blurClean, "blurClean"},
      {ID::blurBalanced, "blurBalanced"},         {ID::blurCinematic, "blurCinematic"},
  };
  // Two clicks, so the zoom looks have a segment to add.
  const EventTimeline clicks =
      EventTimeline::make({mouseMove(0), mouseClick(1, 0, 0.3, 0.3), mouseClick(1.2, 0, 0.3, 0.3), mouseMove(4)}, {}, {});
  for (const auto& [look, name] : looks) {
    SCOPED_TRACE(name);
    WorkspaceFixture fixture;
    const auto model = fixture.open(clicks, unlikeEveryLook());
    const EditsDocument before = model->sessionModel().edits();

    model->applyWorkflowShortcut(look);
    const EditsDocument after = model->sessionModel().edits();
    ASSERT_NE(after, before);
    model->undo();
    EXPECT_EQ(model->sessionModel().edits(), before);
    EXPECT_FALSE(model->canUndo());
    model->redo();
    EXPECT_EQ(model->sessionModel().edits(), after);
    EXPECT_FALSE(model->canRedo());

    // The look's step is closed: the edits after it are steps of their own.
    CameraPiPEdits(*model).setCameraPiPWidthFraction(0.3);
    TypingEdits(*model).setTypingMaxVisibleChips(5);
    model->undo();
    EXPECT_EQ(model->cameraPiPStyle().widthFraction, 0.3);
    model->undo();
    EXPECT_EQ(model->sessionModel().edits(), after);
  }
}

TEST(WorkflowShortcutLooksTest, ALookInPlaceAddsNoStepAndKeepsTheRedoHistory) {
  WorkspaceFixture fixture;
  const auto model = fixture.open(eventsUntil(4), unlikeEveryLook());
  model->applyWorkflowShortcut(ID::framingStudio);
  CameraPiPEdits(*model).setCameraPiPWidthFraction(0.3);
  model->undo();
  ASSERT_TRUE(model->canRedo());

  model->applyWorkflowShortcut(ID::framingStudio);
  EXPECT_EQ(undoSteps(*model), 1);
  EXPECT_TRUE(model->canRedo());
  model->redo();
  EXPECT_EQ(model->cameraPiPStyle().widthFraction, 0.3);
}

TEST(WorkflowShortcutLooksTest, BlurAndCameraLooksSetTheirValues) {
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

}  // namespace workflow_shortcut_looks_test
}  // namespace zividadaz::app
