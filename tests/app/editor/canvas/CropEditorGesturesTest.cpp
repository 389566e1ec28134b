// The crop editor's drags against a real workspace: origins, clamps, and one undo step per drag.
#include <gtest/gtest.h>

#include <QSignalSpy>

#include <memory>

#include "app/editor/canvas/CropEditorGestures.h"
#include "app/editor/canvas/CropEditorHandle.h"
#include "tests/app/editor/PreviewExpectations.h"
#include "tests/app/editor/WorkspaceFixture.h"

namespace zividadaz::app {
namespace crop_editor_gestures_test {

using zividadaz::testing::WorkspaceFixture;
using zividadaz::testing::eventsUntil;
using zividadaz::testing::expectRegion;
using zividadaz::testing::undoDepth;

class CropEditorGesturesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    model = fixture.open(eventsUntil(6));
    gestures = std::make_unique<CropEditorGestures>();
    gestures->setWorkspace(model.get());
    gestures->setCanvasSize({600, 220});
  }

  Rect2D picture() const {
    const QRectF rect = gestures->sourceRect();
    return {rect.x(), rect.y(), rect.width(), rect.height()};
  }

  WorkspaceFixture fixture;
  std::unique_ptr<EditorWorkspaceModel> model;
  std::unique_ptr<CropEditorGestures> gestures;
};

TEST_F(CropEditorGesturesTest, AnUnloadedVideoIsLaidOutAsFullHDWithTheStatusOfThePreset) {
  const QRectF rect = gestures->sourceRect();
  const double width = 196 * 16.0 / 9;
  EXPECT_NEAR(rect.x(), (600 - width) / 2, 1e-9);
  EXPECT_NEAR(rect.y(), 12, 1e-9);
  EXPECT_NEAR(rect.width(), width, 1e-9);
  EXPECT_NEAR(rect.height(), 196, 1e-9);
  EXPECT_EQ(gestures->selectionRect(), rect);  // the full-frame crop
  EXPECT_TRUE(gestures->hasPicture());
  EXPECT_EQ(gestures->statusLine(), QStringLiteral("Export 16:9 \u2022 Crop 100% \u00D7 100%"));

  model->setCropRegion({0.1, 0.2, 0.333, 0.5});
  EXPECT_EQ(gestures->statusLine(), QStringLiteral("Export 16:9 \u2022 Crop 33% \u00D7 50%"));

  gestures->setCanvasSize({24, 220});  // no room inside the inset
  EXPECT_FALSE(gestures->hasPicture());
  EXPECT_EQ(gestures->selectionRect(), QRectF());
}

TEST_F(CropEditorGesturesTest, AClickWritesTheCropOnceUnchangedAndLeavesNoStep) {
  model->setCropRegion({0.25, 0.25, 0.5, 0.5});
  const int depth = undoDepth(*model);
  QSignalSpy writes(model.get(), &EditorWorkspaceModel::cropRegionChanged);
  gestures->changeMove(0, 0);
  gestures->endMove();
  EXPECT_EQ(writes.count(), 1);
  expectRegion(model->cropRegion(), {0.25, 0.25, 0.5, 0.5});
  EXPECT_EQ(undoDepth(*model), depth);
  EXPECT_FALSE(model->sessionModel().snapshot().isInGesture());
}

TEST_F(CropEditorGesturesTest, ALongDragIsOneStepAndKeepsTheOlderHistory) {
  for (int i = 1; i <= 5; ++i) model->setCropWidth(0.5 + i / 100.0);
  ASSERT_EQ(undoDepth(*model), 5);
  const CropRegion before = model->cropRegion();

  for (int i = 0; i < 120; ++i) gestures->changeMove(i * 0.5, -i * 0.25);
  gestures->endMove();

  EXPECT_EQ(undoDepth(*model), 6);
  EXPECT_TRUE(model->canUndo());
  model->undo();
  EXPECT_EQ(model->cropRegion(), before);
  model->undo();
  EXPECT_DOUBLE_EQ(model->cropRegion().width, 0.5 + 4 / 100.0);
}

TEST_F(CropEditorGesturesTest, EveryChangeDerivesFromTheOriginSoClampsDoNotDrift) {
  model->setCropRegion({0.25, 0.4, 0.5, 0.5});
  const Rect2D rect = picture();
  gestures->changeMove(0, rect.height);  // down by the picture's height: the bottom meets y = 0
  expectRegion(model->cropRegion(), {0.25, 0, 0.5, 0.5});
  gestures->changeMove(0, 0);  // back to where the drag began, not from the clamped value
  expectRegion(model->cropRegion(), {0.25, 0.4, 0.5, 0.5});
  gestures->endMove();
  EXPECT_EQ(undoDepth(*model), 1);  // only the setCropRegion above

  model->setCropRegion(CropRegion::fullFrame());
  gestures->changeMove(-80, 35);
  gestures->endMove();
  EXPECT_EQ(model->cropRegion(), CropRegion::fullFrame());
}

TEST_F(CropEditorGesturesTest, CornersResizeFromTheCropTheDragBeganWith) {
  const Rect2D rect = picture();
  struct Case {
    const char* name;
    CropRegion origin;
    CropEditorHandle handle;
    QPointF translation;
    CropRegion expected;
  };
  const Case cases[] = {
      {"bottomRight past topLeft: 5 % at the old top-left", {0.25, 0.25, 0.5, 0.5}, CropEditorHandle::bottomRight,
       {-rect.width, -rect.height}, {0.25, 0.7, 0.05, 0.05}},
      {"topLeft 40 pt past the left edge", {0.25, 0.25, 0.5, 0.5}, CropEditorHandle::topLeft,
       {-rect.width * 0.25 - 40, 0}, {0, 0.25, 0.75, 0.5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    model->setCropRegion(c.origin);
    gestures->changeResize(static_cast<int>(c.handle), c.translation.x() / 2, c.translation.y() / 2);
    gestures->changeResize(static_cast<int>(c.handle), c.translation.x(), c.translation.y());
    gestures->endResize();
    expectRegion(model->cropRegion(), c.expected);
    model->undo();
    EXPECT_EQ(model->cropRegion(), c.origin);  // the drag was one step
  }
  const CropRegion kept = model->cropRegion();
  gestures->changeResize(7, 10, 10);
  gestures->endResize();
  EXPECT_EQ(model->cropRegion(), kept);
}

TEST_F(CropEditorGesturesTest, ACanvasGoneMidDragStillClosesItsGesture) {
  model->setCropRegion({0.25, 0.25, 0.5, 0.5});
  gestures->changeMove(30, 0);
  gestures.reset();
  model->setCropWidth(0.4);
  model->setCropWidth(0.3);
  EXPECT_EQ(undoDepth(*model), 4);  // the crop, the drag and each width
}

}  // namespace crop_editor_gestures_test
}  // namespace zividadaz::app
