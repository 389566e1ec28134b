// The crop editor shown in a window: its layers by pixel probes, its drags with QTest input.
#include <gtest/gtest.h>

#include <QQmlContext>
#include <QTest>

#include <memory>

#include "app/editor/workspace/EditorWorkspaceModel.h"
#include "tests/app/design/QmlScene.h"
#include "tests/app/editor/PreviewExpectations.h"
#include "tests/app/editor/WorkspaceFixture.h"
#include "tests/support/TestPictures.h"

namespace zividadaz::app {
namespace crop_editor_canvas_view_test {

using zividadaz::app::testing::QmlScene;
using zividadaz::app::testing::pixelAt;
using zividadaz::testing::WorkspaceFixture;
using zividadaz::testing::eventsUntil;
using zividadaz::testing::undoDepth;

int lightness(const QColor& colour) { return colour.red() + colour.green() + colour.blue(); }

class CropEditorCanvasViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    model = fixture.open(eventsUntil(6));
    scene = std::make_unique<QmlScene>(
        QStringLiteral("CropEditorCanvas { objectName: \"canvas\"; x: 20; y: 10; width: 600; workspace: testWorkspace }"),
        QSize(640, 250), QStringLiteral("import Zividadaz.Editor"), [this](QQmlEngine& engine) {
          engine.rootContext()->setContextProperty(QStringLiteral("testWorkspace"), model.get());
        });
    ASSERT_TRUE(scene->errors().isEmpty()) << scene->errors().toStdString();
    canvas = scene->item("canvas");
  }

  QPoint at(QPointF local) const { return canvas->mapToScene(local).toPoint(); }
  QRectF rectOf(const char* name) const {
    QQuickItem* item = scene->item(QString::fromLatin1(name));
    return {item->x(), item->y(), item->width(), item->height()};
  }

  WorkspaceFixture fixture;
  std::unique_ptr<EditorWorkspaceModel> model;
  std::unique_ptr<QmlScene> scene;
  QQuickItem* canvas = nullptr;
};

TEST_F(CropEditorCanvasViewTest, AnUnloadedVideoShowsAFittedPictureAndTheStatus) {
  EXPECT_DOUBLE_EQ(canvas->height(), 220);
  const QRectF picture = rectOf("picture");
  const double width = 196 * 16.0 / 9;
  EXPECT_NEAR(picture.x(), (600 - width) / 2, 1e-6);
  EXPECT_NEAR(picture.y(), 12, 1e-6);
  EXPECT_NEAR(picture.width(), width, 1e-6);
  EXPECT_NEAR(picture.height(), 196, 1e-6);
  EXPECT_EQ(scene->item("statusLine")->property("text").toString(),
            QStringLiteral("Export 16:9 \u2022 Crop 100% \u00D7 100%"));
  QQuickItem* status = scene->item("statusCard");
  EXPECT_DOUBLE_EQ(status->x(), 12);
  EXPECT_DOUBLE_EQ(status->y(), 12);
}

// The picture under the crop is the recording's own, before the effects: the frames of the
// workspace's source feed (here posted by the test in place of the renderer).
TEST_F(CropEditorCanvasViewTest, WithAPlayerTheSourceFrameShowsAndOutsideTheCropItIsDimmed) {
  ASSERT_NE(model->previewPlayer(), nullptr);
  EXPECT_FALSE(scene->item("placeholder")->isVisible());
  EXPECT_TRUE(scene->item("sourceFrame")->isVisible());

  model->setCropRegion({0.25, 0.25, 0.5, 0.5});
  model->previewSourceMailbox()->post(zividadaz::testing::uniformFrame(192, 108, 0xFFFFFFFFu));
  const QRectF picture = rectOf("picture");
  const double dpr = scene->window()->effectiveDevicePixelRatio();
  const QPointF inside = canvas->mapToScene(picture.center());
  const QPointF outside = canvas->mapToScene(QPointF(picture.x() + picture.width() * 0.1, picture.center().y()));
  ASSERT_TRUE(zividadaz::app::testing::waitFor([&] { return lightness(pixelAt(scene->grab(), inside, dpr)) > 700; }));
  const QImage image = scene->grab();
  EXPECT_LT(lightness(pixelAt(image, outside, dpr)), lightness(pixelAt(image, inside, dpr)) * 0.6);
}

TEST(CropEditorCanvasPlaceholderTest, WithoutAPlayerThePlaceholderStandsIn) {
  WorkspaceFixture bare;
  bare.withMovie = false;
  const auto noPlayer = bare.open(eventsUntil(6));
  ASSERT_EQ(noPlayer->previewPlayer(), nullptr);
  QmlScene other(QStringLiteral("CropEditorCanvas { width: 600; workspace: testWorkspace }"), QSize(640, 250),
                 QStringLiteral("import Zividadaz.Editor"), [&](QQmlEngine& engine) {
                   engine.rootContext()->setContextProperty(QStringLiteral("testWorkspace"), noPlayer.get());
                 });
  ASSERT_TRUE(other.errors().isEmpty()) << other.errors().toStdString();
  EXPECT_TRUE(other.item("placeholder")->isVisible());
  EXPECT_FALSE(other.item("sourceFrame")->isVisible());
}

TEST_F(CropEditorCanvasViewTest, AClickOnTheCropWritesItOnceAndLeavesNoStep) {
  model->setCropRegion({0.25, 0.25, 0.5, 0.5});
  const int depth = undoDepth(*model);
  int writes = 0;
  QObject::connect(model.get(), &EditorWorkspaceModel::cropRegionChanged, [&writes] { ++writes; });
  const QRectF selection = rectOf("moveArea");
  QTest::mouseClick(scene->window(), Qt::LeftButton, Qt::NoModifier, at(selection.center()));
  EXPECT_EQ(writes, 1);
  EXPECT_EQ(model->cropRegion(), (CropRegion{0.25, 0.25, 0.5, 0.5}));
  EXPECT_EQ(undoDepth(*model), depth);
}

TEST_F(CropEditorCanvasViewTest, DraggingMovesAndResizesAsOneStepEach) {
  model->setCropRegion({0.25, 0.25, 0.5, 0.5});
  const double width = rectOf("picture").width();
  const QPointF centre = rectOf("moveArea").center();
  QTest::mousePress(scene->window(), Qt::LeftButton, Qt::NoModifier, at(centre));
  for (int step = 1; step <= 30; ++step) QTest::mouseMove(scene->window(), at(centre + QPointF(step, 0)));
  QTest::mouseRelease(scene->window(), Qt::LeftButton, Qt::NoModifier, at(centre + QPointF(30, 0)));
  EXPECT_NEAR(model->cropRegion().x, 0.25 + 30 / width, 1e-9);
  EXPECT_EQ(undoDepth(*model), 2);

  const QRectF handle = rectOf("cropHandle3");  // bottomRight
  QTest::mousePress(scene->window(), Qt::LeftButton, Qt::NoModifier, at(handle.center()));
  for (int step = 1; step <= 20; ++step) QTest::mouseMove(scene->window(), at(handle.center() - QPointF(step * 20, step * 20)));
  QTest::mouseRelease(scene->window(), Qt::LeftButton, Qt::NoModifier, at(handle.center() - QPointF(400, 400)));
  EXPECT_NEAR(model->cropRegion().width, 0.05, 1e-9);
  EXPECT_NEAR(model->cropRegion().height, 0.05, 1e-9);
  EXPECT_NEAR(model->cropRegion().x, 0.25 + 30 / width, 1e-9);  // anchored at its old top-left
  EXPECT_NEAR(model->cropRegion().maxY(), 0.75, 1e-9);
  EXPECT_EQ(undoDepth(*model), 3);
}

}  // namespace crop_editor_canvas_view_test
}  // namespace zividadaz::app
