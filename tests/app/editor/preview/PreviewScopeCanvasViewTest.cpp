// The preview canvas in a window: the compositor's frame inside its chrome, by pixel probes.
#include <gtest/gtest.h>

#include <QQmlContext>

#include <cstdlib>
#include <memory>

#include "app/editor/workspace/EditorWorkspaceModel.h"
#include "app/editor/preview/PreviewFrameFeed.h"
#include "app/editor/preview/PreviewScopeLayout.h"
#include "engine/render/compositor/PreviewFrameMailbox.h"
#include "tests/app/design/QmlScene.h"
#include "tests/app/editor/WorkspaceFixture.h"
#include "tests/support/TestPictures.h"

namespace zividadaz::app {
namespace preview_scope_canvas_view_test {

using zividadaz::app::testing::QmlScene;
using zividadaz::app::testing::closeTo;
using zividadaz::app::testing::pixelAt;
using zividadaz::app::testing::waitFor;
using zividadaz::testing::WorkspaceFixture;
using zividadaz::testing::eventsUntil;
using zividadaz::testing::uniformFrame;

const QColor kBackdrop(QString::fromLatin1(QmlScene::kBackdrop));

// A 640 x 360 canvas at (20, 20) of a 680 x 420 window.
class PreviewScopeCanvasViewTest : public ::testing::Test {
 protected:
  void open(bool withMovie) {
    fixture.withMovie = withMovie;
    model = fixture.open(eventsUntil(6));
    scene = std::make_unique<QmlScene>(
        QStringLiteral("PreviewScopeCanvas { objectName: \"canvas\"; x: 20; y: 20; width: 640; height: 360;"
                       " workspace: testWorkspace; feed: testFeed }"),
        QSize(680, 420), QStringLiteral("import Zividadaz.Editor"), [this](QQmlEngine& engine) {
          engine.rootContext()->setContextProperty(QStringLiteral("testWorkspace"), model.get());
          engine.rootContext()->setContextProperty(QStringLiteral("testFeed"), &feed);
        });
    ASSERT_TRUE(scene->errors().isEmpty()) << scene->errors().toStdString();
  }

  QColor colourAt(QPointF canvasPoint) {
    return pixelAt(scene->grab(), canvasPoint + QPointF(20, 20), scene->window()->effectiveDevicePixelRatio());
  }
  bool shows(QPointF canvasPoint, const QColor& colour) {
    return waitFor([&] { return closeTo(colourAt(canvasPoint), colour); });
  }

  WorkspaceFixture fixture;
  std::unique_ptr<EditorWorkspaceModel> model;
  std::shared_ptr<render::PreviewFrameMailbox> mailbox = std::make_shared<render::PreviewFrameMailbox>();
  PreviewFrameFeed feed{mailbox};
  std::unique_ptr<QmlScene> scene;
};

TEST_F(PreviewScopeCanvasViewTest, WithoutAMovieTheBadgeShowsOverTheBackground) {
  open(false);
  QQuickItem* badge = scene->item(QStringLiteral("offlineBadge"));
  ASSERT_NE(badge, nullptr);
  EXPECT_TRUE(badge->isVisible());
  EXPECT_EQ(badge->property("title").toString(), QStringLiteral("Preview offline"));
  EXPECT_DOUBLE_EQ(badge->x(), 12);
  EXPECT_DOUBLE_EQ(badge->y(), 12);
  // No frame yet: the canvas's own background, not the window behind it.
  const QColor middle = colourAt({320, 300});
  EXPECT_FALSE(closeTo(middle, kBackdrop, 8)) << middle.name().toStdString();
  EXPECT_TRUE(scene->item(QStringLiteral("bezel"))->isVisible());
}

TEST_F(PreviewScopeCanvasViewTest, WithAMovieThereIsNoBadgeAndTheFrameFillsItsPlace) {
  open(true);
  EXPECT_FALSE(scene->item(QStringLiteral("offlineBadge"))->isVisible());
  mailbox->post(uniformFrame(320, 180, 0xFFFF0000u));
  EXPECT_TRUE(shows({320, 180}, QColor(255, 0, 0)));

  // The frame is the export's 16:9 inside the rounded corners, so it stays clear of the canvas's
  // corner; a frame of the canvas's own shape would have filled it.
  QQuickItem* frame = scene->item(QStringLiteral("frame"));
  EXPECT_NEAR(frame->height() * 16 / 9, frame->width(), 1e-6);
  EXPECT_FALSE(closeTo(colourAt({1.5, 1.5}), QColor(255, 0, 0), 60));
  EXPECT_TRUE(shows({frame->x() + 3, frame->y() + frame->height() / 2}, QColor(255, 0, 0)));
}

TEST_F(PreviewScopeCanvasViewTest, TheBezelFollowsTheContentOfTheFrame) {
  open(true);
  model->setFramingPadding(216);
  PreviewScopeLayout layout;
  layout.setWorkspace(model.get());
  layout.setCanvasWidth(640);
  layout.setCanvasHeight(360);
  QQuickItem* outline = scene->item(QStringLiteral("bezelOutline"));
  EXPECT_NEAR(outline->x(), layout.contentX() - 6.5, 1e-9);
  EXPECT_NEAR(outline->width(), layout.contentWidth() + 13, 1e-9);
  EXPECT_NEAR(outline->property("radius").toDouble(), layout.contentRadius() + 6.5, 1e-9);
}

TEST_F(PreviewScopeCanvasViewTest, WithoutAFeedOfItsOwnTheCanvasShowsTheWorkspacesFrames) {
  model = fixture.open(eventsUntil(6));
  scene = std::make_unique<QmlScene>(
      QStringLiteral("PreviewScopeCanvas { x: 20; y: 20; width: 640; height: 360; workspace: testWorkspace }"),
      QSize(680, 420), QStringLiteral("import Zividadaz.Editor"), [this](QQmlEngine& engine) {
        engine.rootContext()->setContextProperty(QStringLiteral("testWorkspace"), model.get());
      });
  ASSERT_TRUE(scene->errors().isEmpty()) << scene->errors().toStdString();
  model->previewFrameMailbox()->post(uniformFrame(320, 180, 0xFF00FF00u));
  EXPECT_TRUE(shows({320, 180}, QColor(0, 255, 0)));
}

// The docked canvas and the detached window's show one preview: its frames are drawn once, for
// the larger of the two visible canvases.
TEST(PreviewScopeCanvasSharingTest, FramesAreDrawnForTheLargerVisibleCanvas) {
  WorkspaceFixture fixture;
  fixture.withMovie = false;
  fixture.drawPreview = true;  // over a clear picture
  const auto model = fixture.open(eventsUntil(6));
  QmlScene scene(QStringLiteral("Item { width: 680; height: 600;"
                                " PreviewScopeCanvas { objectName: \"docked\"; width: 320; height: 180;"
                                "   workspace: testWorkspace }"
                                " PreviewScopeCanvas { objectName: \"detached\"; y: 200; width: 640; height: 360;"
                                "   workspace: testWorkspace } }"),
                 QSize(680, 600), QStringLiteral("import Zividadaz.Editor"), [&](QQmlEngine& engine) {
                   engine.rootContext()->setContextProperty(QStringLiteral("testWorkspace"), model.get());
                 });
  ASSERT_TRUE(scene.errors().isEmpty()) << scene.errors().toStdString();
  QQuickItem* docked = scene.item(QStringLiteral("docked"));
  QQuickItem* detached = scene.item(QStringLiteral("detached"));
  const auto newestWidth = [&] {
    const auto newest = model->previewFrameMailbox()->newerThan(0);
    return newest ? newest->frame.width() : 0;
  };
  // The export's 16:9 fitted into the canvas's frame area, in whole pixels.
  // The fixture's longer wait: a redraw at a new size can queue behind other tests on a busy machine.
  const auto drawnFor = [&](int width) {
    return WorkspaceFixture::waitUntil([&] { return std::abs(newestWidth() - width) <= 1; });
  };
  const int largeWidth = detached->property("framePixelWidth").toInt();
  const int smallWidth = docked->property("framePixelWidth").toInt();
  ASSERT_GT(largeWidth, smallWidth);
  EXPECT_TRUE(drawnFor(largeWidth)) << newestWidth();

  detached->setVisible(false);  // the detached window's content goes
  EXPECT_TRUE(drawnFor(smallWidth)) << newestWidth();
  detached->setVisible(true);
  EXPECT_TRUE(drawnFor(largeWidth)) << newestWidth();
  delete detached;
  EXPECT_TRUE(drawnFor(smallWidth)) << newestWidth();
}

}  // namespace preview_scope_canvas_view_test
}  // namespace zividadaz::app
