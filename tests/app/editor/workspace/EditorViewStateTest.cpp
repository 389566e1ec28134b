// The editor view's own state: the host window's size, the inspector handle, the maximised
// preview and its animation, and the shared actions on the workspace.
#include "app/editor/workspace/EditorViewState.h"

#include <gtest/gtest.h>

#include <QQuickWindow>
#include <QSignalSpy>

#include "tests/app/editor/WorkspaceFixture.h"

namespace zividadaz::app {
namespace editor_view_state_test {

using zividadaz::testing::WorkspaceFixture;
using zividadaz::testing::eventsUntil;

TEST(EditorViewStateTest, TheHostWindowsContentSizeLaysTheShellOutAndEmptySizesAreIgnored) {
  EditorViewState state;
  EXPECT_EQ(state.hostWidth(), 1440);
  EXPECT_TRUE(state.isSideBySide());

  QQuickWindow window;
  window.resize(1179, 700);
  state.setHostWindow(&window);
  EXPECT_EQ(state.hostWidth(), 1179);
  EXPECT_FALSE(state.isSideBySide());
  window.resize(1180, 700);
  EXPECT_TRUE(state.isSideBySide());

  QSignalSpy layout(&state, &EditorViewState::layoutChanged);
  state.updateHostWindowMetrics(0, 700);
  state.updateHostWindowMetrics(1300, -1);
  state.updateHostWindowMetrics(1180, 700);
  EXPECT_EQ(layout.count(), 0);
  EXPECT_EQ(state.hostWidth(), 1180);
}

TEST(EditorViewStateTest, TheHandleShowsIdleHoverAndDragAndStopsWhenTheColumnsStack) {
  EditorViewState state;
  state.updateHostWindowMetrics(1400, 900);
  EXPECT_DOUBLE_EQ(state.handleAccentOpacity(), 0.38);
  EXPECT_FALSE(state.showsResizeCursor());

  state.setInspectorResizeHovering(true);
  EXPECT_DOUBLE_EQ(state.handleAccentOpacity(), 0.78);
  EXPECT_TRUE(state.showsResizeCursor());

  state.dragInspectorHandle(-30);
  EXPECT_TRUE(state.isInspectorResizing());
  EXPECT_DOUBLE_EQ(state.handleAccentOpacity(), 0.82);
  EXPECT_EQ(state.inspectorWidth(), 362);
  state.endInspectorHandleDrag(-40);
  EXPECT_FALSE(state.isInspectorResizing());
  EXPECT_EQ(state.inspectorWidth(), 372);
  // The pointer is still over the handle.
  EXPECT_DOUBLE_EQ(state.handleAccentOpacity(), 0.78);

  // The window narrows mid-drag: the handle goes away, and with it the hover and the drag.
  state.dragInspectorHandle(-10);
  state.updateHostWindowMetrics(1000, 900);
  EXPECT_FALSE(state.isInspectorResizing());
  EXPECT_FALSE(state.isInspectorResizeHovering());
  EXPECT_FALSE(state.showsResizeCursor());
  // Stacked, nothing drags.
  state.dragInspectorHandle(-100);
  EXPECT_FALSE(state.isInspectorResizing());
}

TEST(EditorViewStateTest, TheMaximisedToggleAsksTheCreatorUnlessUndocked) {
  EditorViewState state;
  QSignalSpy asked(&state, &EditorViewState::previewMaximizedChangeRequested);
  state.togglePreviewMaximized();
  ASSERT_EQ(asked.count(), 1);
  EXPECT_TRUE(asked.takeFirst().at(0).toBool());
  state.setPreviewMaximized(true);
  state.togglePreviewMaximized();
  ASSERT_EQ(asked.count(), 1);
  EXPECT_FALSE(asked.takeFirst().at(0).toBool());

  state.setPreviewUndocked(true);
  state.togglePreviewMaximized();
  EXPECT_EQ(asked.count(), 0);
  EXPECT_TRUE(state.isPreviewMaximized());
}

TEST(EditorViewStateTest, FlagChangesAnimateTheLayoutOnlyWithoutReducedMotion) {
  struct Case {
    const char* name;
    bool reduceMotion;
    bool animates;
  };
  for (const Case c : {Case{"motion", false, true}, Case{"reduced motion", true, false}}) {
    SCOPED_TRACE(c.name);
    EditorViewState state;
    state.setReduceMotion(c.reduceMotion);
    EXPECT_EQ(state.layoutAnimationDuration(), c.reduceMotion ? 0 : 200);
    state.setPreviewMaximized(true);
    EXPECT_EQ(state.isLayoutAnimating(), c.animates);
    EXPECT_EQ(state.previewCanvasHeight(), 650);
    if (c.animates) {
      EXPECT_TRUE(WorkspaceFixture::waitUntil([&] { return !state.isLayoutAnimating(); }));
    }
    state.setPreviewUndocked(true);
    EXPECT_EQ(state.isLayoutAnimating(), c.animates);
    // A resize of the window is not one of those changes.
    EXPECT_TRUE(WorkspaceFixture::waitUntil([&] { return !state.isLayoutAnimating(); }));
    state.updateHostWindowMetrics(1300, 800);
    EXPECT_FALSE(state.isLayoutAnimating());
  }
  // Turning motion off mid-change ends the change.
  EditorViewState state;
  state.setPreviewMaximized(true);
  ASSERT_TRUE(state.isLayoutAnimating());
  state.setReduceMotion(true);
  EXPECT_FALSE(state.isLayoutAnimating());
}

TEST(EditorViewStateTest, TheMaximisedCanvasFollowsTheSourcesAspect) {
  WorkspaceFixture fixture;
  fixture.media.durationSeconds = 4;
  fixture.media.videoTracks.push_back(zividadaz::testing::videoTrack(1000, 1000));
  const auto model = fixture.open(eventsUntil(4));
  EditorViewState state;
  state.setWorkspace(model.get());
  state.setPreviewMaximized(true);
  state.updateHostWindowMetrics(1600, 1400);
  ASSERT_TRUE(WorkspaceFixture::waitUntil([&] { return model->previewSourceSize().has_value(); }));
  // A square source is flattened to 1.18: (1600 - 332 - 104) / 1.18, below 1400 - 250.
  EXPECT_NEAR(state.previewCanvasHeight(), 1164 / 1.18, 1e-9);
}

TEST(EditorViewStateTest, AnotherWorkspaceKeepsTheViewsWidthAndFlags) {
  WorkspaceFixture fixture;
  const auto first = fixture.open(eventsUntil(4));
  WorkspaceFixture other;
  const auto second = other.open(eventsUntil(8));
  EditorViewState state;
  state.setWorkspace(first.get());
  state.endInspectorHandleDrag(-60);
  state.setProperty("isCursorAdvancedExpanded", true);
  state.setWorkspace(second.get());
  EXPECT_EQ(state.inspectorWidth(), 392);
  EXPECT_TRUE(state.property("isCursorAdvancedExpanded").toBool());
  state.jumpPreviewToEnd();
  EXPECT_EQ(second->previewPlayhead(), 8);
  EXPECT_EQ(first->previewPlayhead(), 0);
}

TEST(EditorViewStateTest, JumpsGoToTheTrimOrTheTakeAndResetRestoresTheWholeTake) {
  WorkspaceFixture fixture;
  const auto model = fixture.open(eventsUntil(10));
  EditorViewState state;
  state.setWorkspace(model.get());
  model->setPreviewPlayhead(5);
  state.jumpPreviewToEnd();
  EXPECT_EQ(model->previewPlayhead(), 10);
  state.jumpPreviewToStart();
  EXPECT_EQ(model->previewPlayhead(), 0);

  model->setTrimStart(2);
  model->setTrimEnd(7);
  state.jumpPreviewToEnd();
  EXPECT_EQ(model->previewPlayhead(), 7);
  state.jumpPreviewToStart();
  EXPECT_EQ(model->previewPlayhead(), 2);

  state.resetTrimRange();
  EXPECT_FALSE(model->isTrimActive());
  EXPECT_EQ(model->trimRange().startTime, 0);
  EXPECT_EQ(model->trimRange().endTime, 10);
}

TEST(EditorViewStateTest, DefaultRegionsAreAddedAtThePlayhead) {
  struct Case {
    const char* name;
    double duration;
    double playhead;
    double speedStart, speedEnd;
    double annotationStart, annotationEnd;
  };
  const Case cases[] = {
      {"60 s at 10", 60, 10, 10, 11, 10, 11.5},
      {"60 s at 59.8", 60, 59.8, 59.5, 60, 59, 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WorkspaceFixture fixture;
    const auto model = fixture.open(eventsUntil(c.duration));
    EditorViewState state;
    state.setWorkspace(model.get());
    model->setPreviewPlayhead(c.playhead);
    state.addDefaultSpeedRegion();
    ASSERT_EQ(model->speedRegions().size(), 1u);
    EXPECT_NEAR(model->speedRegions()[0].startTime, c.speedStart, 1e-9);
    EXPECT_NEAR(model->speedRegions()[0].endTime, c.speedEnd, 1e-9);
    EXPECT_EQ(model->speedRegions()[0].speed, PlaybackSpeed::x2);
    state.addDefaultAnnotation(AnnotationType::text, "Callout");
    ASSERT_EQ(model->annotationRegions().size(), 1u);
    EXPECT_NEAR(model->annotationRegions()[0].startTime, c.annotationStart, 1e-9);
    EXPECT_NEAR(model->annotationRegions()[0].endTime, c.annotationEnd, 1e-9);
  }
}

}  // namespace editor_view_state_test
}  // namespace zividadaz::app
