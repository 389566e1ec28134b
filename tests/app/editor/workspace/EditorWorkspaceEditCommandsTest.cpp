// The workspace's timeline edits: clamps, one undo step each, non-finite numbers refused without
// an error, and the refresh (with or without a new plan) after each.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "app/editor/inspector/looks/CameraPiPEdits.h"
#include "app/editor/inspector/looks/CursorEdits.h"
#include "app/editor/inspector/looks/MotionBlurEdits.h"
#include "app/editor/inspector/looks/TypingEdits.h"
#include "app/editor/workspace/EditorWorkspaceModel.h"
#include "tests/app/editor/SignalRecorder.h"
#include "tests/app/editor/WorkspaceFixture.h"

namespace zividadaz::app {
namespace editor_workspace_edit_commands_test {

using zividadaz::testing::editsWithZoom;
using zividadaz::testing::eventsUntil;
using zividadaz::testing::SignalRecorder;
using zividadaz::testing::WorkspaceFixture;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

struct NumberCase {
  std::string name;
  std::function<void(EditorWorkspaceModel&, double)> set;
  std::function<double(const EditorWorkspaceModel&)> read;
  double input;
  double expected;
};

#define SETTER(method) [](EditorWorkspaceModel& model, double value) { model.method(value); }
#define EDIT(Role, method) [](EditorWorkspaceModel& model, double value) { Role(model).method(value); }
#define READ(expression) [](const EditorWorkspaceModel& model) -> double { return model.expression; }

TEST(EditorWorkspaceEditCommandsTest, NumbersAreClampedIntoTheirRanges) {
  const std::vector<NumberCase> cases{
      {"size low", SETTER(setCursorSizeMultiplier), READ(cursorStyle().sizeMultiplier), 0.5, 1},
      {"size high", SETTER(setCursorSizeMultiplier), READ(cursorStyle().sizeMultiplier), 3, 2.5},
      {"chips low", EDIT(TypingEdits, setTypingMaxVisibleChips), READ(typingStyle().maxVisibleChips), 0, 1},
      {"chips high", EDIT(TypingEdits, setTypingMaxVisibleChips), READ(typingStyle().maxVisibleChips), 40, 16},
      {"padding negative", SETTER(setFramingPadding), READ(framingStyle().padding), -5, 0},
      {"padding unbounded", SETTER(setFramingPadding), READ(framingStyle().padding), 500, 500},
      {"padding NaN", SETTER(setFramingPadding), READ(framingStyle().padding), kNaN, 0},
      {"radius NaN", SETTER(setFramingCornerRadius), READ(framingStyle().cornerRadius), kNaN, 0},
      {"shadow blur NaN", SETTER(setFramingShadowBlur), READ(framingStyle().shadow.blurRadius), kNaN, 0},
      {"idle delay low", EDIT(CursorEdits, setCursorIdleHideAfter),
       READ(cursorStyle().idleHideAfterSeconds), 0.05, 0.2},
      {"idle delay unbounded", EDIT(CursorEdits, setCursorIdleHideAfter),
       READ(cursorStyle().idleHideAfterSeconds), 30, 30},
      {"idle delay NaN", EDIT(CursorEdits, setCursorIdleHideAfter),
       READ(cursorStyle().idleHideAfterSeconds), kNaN, 0.2},
      {"blur high", EDIT(MotionBlurEdits, setMotionBlurIntensity), READ(motionBlurStyle().intensity), 0.9, 0.65},
      {"blur −∞", EDIT(MotionBlurEdits, setMotionBlurIntensity), READ(motionBlurStyle().intensity), -kInfinity, 0},
      {"PiP width low", EDIT(CameraPiPEdits, setCameraPiPWidthFraction),
       READ(cameraPiPStyle().widthFraction), 0.05, 0.1},
      {"PiP margin high", EDIT(CameraPiPEdits, setCameraPiPMarginFraction),
       READ(cameraPiPStyle().marginFraction), 1, 0.2},
      {"watermark width low", SETTER(setWatermarkWidthFraction), READ(watermarkStyle().widthFraction), 0, 0.08},
      {"highlight duration low", EDIT(CursorEdits, setCursorClickHighlightDuration),
       READ(cursorStyle().clickHighlightDurationSeconds), 0, 0.08},
      {"end loop high", EDIT(CursorEdits, setCursorEndLoopDuration),
       READ(cursorStyle().endLoopDurationSeconds), 5, 1.2},
      {"idle fade low", EDIT(CursorEdits, setCursorIdleFadeDuration),
       READ(cursorStyle().idleFadeDurationSeconds), 0, 0.05},
      {"burst gap high", EDIT(TypingEdits, setTypingBurstGap), READ(typingStyle().burstGapSeconds), 2, 1.2},
      {"hold high", EDIT(TypingEdits, setTypingHoldDuration), READ(typingStyle().holdDurationSeconds), 9, 3},
      {"trail +∞", EDIT(CursorEdits, setCursorTrailLength), READ(cursorStyle().trailLengthSeconds), kInfinity, 1.2},
  };
  for (const NumberCase& row : cases) {
    SCOPED_TRACE(row.name);
    WorkspaceFixture fixture;
    const auto model = fixture.open(eventsUntil(4));
    row.set(*model, row.input);
    EXPECT_DOUBLE_EQ(row.read(*model), row.expected);
  }
}

TEST(EditorWorkspaceEditCommandsTest, ANumberNoRuleReplacesLeavesItsFieldWithoutAStepOrAnError) {
  const std::vector<NumberCase> cases{
      {"NaN shake", EDIT(CursorEdits, setCursorShakeReduction), READ(cursorStyle().shakeReduction), kNaN, 0},
      {"+∞ padding", SETTER(setFramingPadding), READ(framingStyle().padding), kInfinity, 0},
      {"+∞ idle delay", EDIT(CursorEdits, setCursorIdleHideAfter),
       READ(cursorStyle().idleHideAfterSeconds), kInfinity, 0},
      {"NaN opacity", SETTER(setWatermarkOpacity), READ(watermarkStyle().opacity), kNaN, 0},
  };
  for (const NumberCase& row : cases) {
    SCOPED_TRACE(row.name);
    WorkspaceFixture fixture;
    const auto model = fixture.open(eventsUntil(4));
    const double before = row.read(*model);
    SignalRecorder recorder(*model);
    row.set(*model, row.input);
    EXPECT_EQ(row.read(*model), before);
    EXPECT_FALSE(model->canUndo());
    EXPECT_EQ(recorder.count("cursorStyleChanged"), 1);  // the refresh still ran
  }
}

TEST(EditorWorkspaceEditCommandsTest, EachChangeIsOneUndoStepAndAnUnchangedValueNone) {
  WorkspaceFixture fixture;
  const auto model = fixture.open(eventsUntil(4));
  model->setCursorSizeMultiplier(2);
  model->setCursorSizeMultiplier(2);
  ASSERT_TRUE(model->canUndo());
  model->undo();
  EXPECT_FALSE(model->canUndo());
  EXPECT_EQ(model->cursorStyle().sizeMultiplier, CursorStyle{}.sizeMultiplier);
}

TEST(EditorWorkspaceEditCommandsTest, WatermarkTextsAreTrimmed) {
  WorkspaceFixture fixture;
  const auto model = fixture.open(eventsUntil(4));
  model->setWatermarkImagePath(std::string_view("  "));
  EXPECT_EQ(model->watermarkStyle().imagePath, std::nullopt);
  model->setWatermarkImagePath(std::string_view(" logo.png\n"));
  EXPECT_EQ(model->watermarkStyle().imagePath, "logo.png");
  model->setWatermarkImagePath(std::nullopt);
  EXPECT_EQ(model->watermarkStyle().imagePath, std::nullopt);
  model->setWatermarkText(std::string_view(" Hi\n"));
  EXPECT_EQ(model->watermarkStyle().text, "Hi");
  model->setWatermarkText(std::string_view("   "));
  EXPECT_EQ(model->watermarkStyle().text, "");
}

TEST(EditorWorkspaceEditCommandsTest, NewAnnotationsGoOnTopInTheDefaultLook) {
  WorkspaceFixture fixture;
  const auto model = fixture.open(eventsUntil(4));
  model->addAnnotation(AnnotationType::text, 1, 2, "First");
  ASSERT_EQ(model->annotationRegions().size(), 1u);
  const AnnotationRegion& first = model->annotationRegions().front();
  EXPECT_EQ(first.zIndex, 0);
  EXPECT_EQ(first.position, (Vec2{0.35, 0.35}));
  EXPECT_EQ(first.size, (Size2D{0.3, 0.2}));
  EXPECT_EQ(first.style.fontSize, 32);
  EXPECT_EQ(first.style.fontWeight, AnnotationFontWeight::bold);
  EXPECT_EQ(first.style.fillColorHex, "#2563EB");
  EXPECT_EQ(first.figure, std::nullopt);

  AnnotationRegion raised = first;
  raised.zIndex = 4;
  model->updateAnnotation(raised);
  model->addAnnotation(AnnotationType::figure, 0, 1, "");
  ASSERT_EQ(model->annotationRegions().size(), 2u);
  const auto added = std::find_if(model->annotationRegions().begin(), model->annotationRegions().end(),
                                  [](const AnnotationRegion& region) { return region.type == AnnotationType::figure; });
  EXPECT_EQ(added->zIndex, 5);
  EXPECT_EQ(added->figure, (AnnotationFigureData{AnnotationFigureShape::arrow, AnnotationArrowDirection::right}));

  model->deleteAnnotation(raised.id);
  EXPECT_EQ(model->annotationRegions().size(), 1u);
}

TEST(EditorWorkspaceEditCommandsTest, ZoomBoundsFollowThePlayheadButKeepTheSegmentOpen) {
  WorkspaceFixture fixture;
  const auto model = fixture.open(eventsUntil(4), editsWithZoom(1, 2));
  const Uuid id = model->zoomSegments().front().id;

  model->setPreviewPlayhead(3);
  model->setZoomSegmentStartToPlayhead(id);
  EXPECT_DOUBLE_EQ(model->zoomSegments().front().startTime, 2 - 1.0 / 60);

  model->updateZoomSegmentBounds(id, 1, 2);
  model->setPreviewPlayhead(0.5);
  model->setZoomSegmentEndToPlayhead(id);
  EXPECT_DOUBLE_EQ(model->zoomSegments().front().endTime, 1 + 1.0 / 60);

  // +∞ would be stored as it is: that bound stays.
  model->updateZoomSegmentBounds(id, std::nullopt, kInfinity);
  EXPECT_DOUBLE_EQ(model->zoomSegments().front().endTime, 1 + 1.0 / 60);
}

TEST(EditorWorkspaceEditCommandsTest, AnUnknownSegmentToThePlayheadDoesNothingAtAll) {
  WorkspaceFixture fixture;
  const auto model = fixture.open(eventsUntil(4), editsWithZoom(1, 2));
  SignalRecorder recorder(*model);
  model->setZoomSegmentStartToPlayhead(Uuid::random());
  model->setZoomSegmentEndToPlayhead(Uuid::random());
  EXPECT_EQ(recorder.total(), 0);
  EXPECT_FALSE(model->canUndo());
}

TEST(EditorWorkspaceEditCommandsTest, ZoomModeAndDeletionAreSessionSteps) {
  WorkspaceFixture fixture;
  const auto model = fixture.open(eventsUntil(4), editsWithZoom(1, 2));
  const Uuid id = model->zoomSegments().front().id;
  model->setZoomSegmentMode(id, ZoomMode::auto_);
  EXPECT_EQ(model->zoomSegments().front().mode, ZoomMode::auto_);
  model->deleteZoomSegment(id);
  EXPECT_TRUE(model->zoomSegments().empty());
  model->undo();
  EXPECT_EQ(model->zoomSegments().size(), 1u);
}

TEST(EditorWorkspaceEditCommandsTest, TrimToTheWholeTakeStoresNoTrimAndKeepsTheCompositor) {
  WorkspaceFixture fixture;
  const auto model = fixture.open(eventsUntil(4), editsWithZoom(1, 3));
  model->setTrimEnd(3);
  EXPECT_TRUE(model->isTrimActive());
  EXPECT_EQ(model->sessionModel().edits().timeline.trimRange, (ClipTimeRange{0, 3}));

  // The zoom goes behind the model's back: only a compositor asked again would lose it.
  model->sessionModel().mutateTimeline([](TimelineModel& timeline) { timeline.zoomTrack.segments.clear(); });
  model->setTrimEnd(4);
  EXPECT_FALSE(model->isTrimActive());
  EXPECT_EQ(model->sessionModel().edits().timeline.trimRange, std::nullopt);
  EXPECT_FALSE(model->previewRequest().timeline.zoomTrack.segments.empty());

  model->setTrimStart(kNaN);  // the clamp's rule: the start becomes 0
  EXPECT_EQ(model->sessionModel().edits().timeline.trimRange, std::nullopt);
  MotionBlurEdits(*model).setMotionBlurIntensity(0.3);
  EXPECT_TRUE(model->previewRequest().timeline.zoomTrack.segments.empty());
}

TEST(EditorWorkspaceEditCommandsTest, CropSettersKeepTheRegionInsideTheFrame) {
  WorkspaceFixture fixture;
  const auto model = fixture.open(eventsUntil(4));
  model->setCropWidth(0.5);
  model->setCropX(0.9);
  EXPECT_EQ(model->cropRegion(), CropRegion::make({0.9, 0, 0.5, 1}));
  model->setCropRegion(CropRegion{kNaN, 0, 1, 1});
  EXPECT_EQ(model->cropRegion(), CropRegion::make({0.9, 0, 0.5, 1}));
}

TEST(EditorWorkspaceEditCommandsTest, SpeedAndExtraAudioRegionsComeAndGo) {
  WorkspaceFixture fixture;
  const auto model = fixture.open(eventsUntil(4));
  model->addSpeedRegion(1, 2, PlaybackSpeed::x15);
  ASSERT_EQ(model->speedRegions().size(), 1u);
  const Uuid speedID = model->speedRegions().front().id;
  model->setSpeedRegionBounds(speedID, kInfinity, 3);
  EXPECT_EQ(model->speedRegions().front().startTime, 1);
  EXPECT_EQ(model->speedRegions().front().endTime, 3);
  model->setSpeedRegionSpeed(speedID, PlaybackSpeed::x05);
  EXPECT_EQ(model->speedRegions().front().speed, PlaybackSpeed::x05);
  model->deleteSpeedRegion(speedID);
  EXPECT_TRUE(model->speedRegions().empty());

  model->addExtraAudioRegion(" music.m4a ", 0, 2, 5);
  ASSERT_EQ(model->extraAudioRegions().size(), 1u);
  EXPECT_EQ(model->extraAudioRegions().front().filePath, "music.m4a");
  EXPECT_EQ(model->extraAudioRegions().front().volume, 2);
  model->deleteExtraAudioRegion(model->extraAudioRegions().front().id);
  EXPECT_TRUE(model->extraAudioRegions().empty());
}

}  // namespace editor_workspace_edit_commands_test
}  // namespace zividadaz::app
