// The crop editor shown in a window: its layers by pixel probes, its drags with QTest input.
#include <gtest/gtest.h>

#include <QQmlContext>
#include <QTest>

#include <memory>

#include "app/editor/EditorWorkspaceModel.h"
#include "tests/app/design/QmlScene.h"
#include "tests/app/editor/PreviewExpectations.h"
#include "tests/app/editor/WorkspaceFixture.h"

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
        QStringLiteral("CropEditorCanvas { objectName: \"canvas\"; x: 20; y: 10; width: 600; workspace: testWorkspace;"
                       " sourceFrame: frameMaker; property Component frameMaker: Component {"
                       " Rectangle { objectName: \"frame\"; color: \"white\" } } }"),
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

TEST_F(CropEditorCanvasViewTest, TheSourceFrameSlotStandsInForThePlaceholderOnlyWithAPlayer) {
  ASSERT_NE(model->previewPlayer(), nullptr);
  EXPECT_FALSE(scene->item("placeholder")->isVisible());
  EXPECT_NE(scene->item("frame"), nullptr);

  WorkspaceFixture bare;
  bare.withMovie = false;
  const auto noPlayer = bare.open(eventsUntil(6));
  ASSERT_EQ(noPlayer->previewPlayer(), nullptr);
  QmlScene other(QStringLiteral("CropEditorCanvas { width: 600; workspace: testWorkspace;"
                                " sourceFrame: Component { Rectangle { objectName: \"frame\" } } }"),
                 QSize(640, 250), QStringLiteral("import Zividadaz.Editor"), [&](QQmlEngine& engine) {
                   engine.rootContext()->setContextProperty(QStringLiteral("testWorkspace"), noPlayer.get());
                 });
  ASSERT_TRUE(other.errors().isEmpty()) << other.errors().toStdString();
  EXPECT_TRUE(other.item("placeholder")->isVisible());
  EXPECT_EQ(other.item("frame"), nullptr);
}

TEST_F(CropEditorCanvasViewTest, OutsideTheCropThePictureIsDimmed) {
  model->setCropRegion({0.25, 0.25, 0.5, 0.5});
  const QRectF picture = rectOf("picture");
  const QImage image = scene->grab();
  const double dpr = scene->window()->effectiveDevicePixelRatio();
  const QColor inside = pixelAt(image, canvas->mapToScene(picture.center()), dpr);
  const QColor outside =
      pixelAt(image, canvas->mapToScene(QPointF(picture.x() + picture.width() * 0.1, picture.center().y())), dpr);
  EXPECT_GT(lightness(inside), 700);  // the white frame, clear
  EXPECT_LT(lightness(outside), lightness(inside) * 0.6);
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
