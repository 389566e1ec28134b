// The region modules (Zoom, Speed, Annotations, Audio) as built in a window: the count badge, the
// empty row and the cards in the compact card look, each module's add action as one undo step,
// and cards that keep their delegate (and a field its focus) while the list refreshes. Each
// module's picture is also written to screenshots/editor-inspector/ under the working folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QQmlContext>
#include <QQuickItem>
#include <QTest>

#include <memory>

#include "app/design/color/RivudadiRudozi.h"
#include "app/editor/workspace/EditorViewState.h"
#include "app/editor/workspace/EditorWorkspaceModel.h"
#include "tests/app/design/QmlScene.h"
#include "tests/app/editor/WorkspaceFixture.h"
#include "tests/support/EventFixtures.h"

namespace zividadaz::app {
namespace region_inspector_view_test {

using zividadaz::app::testing::blendOver;
using zividadaz::app::testing::clickCentre;
using zividadaz::app::testing::closeTo;
using zividadaz::app::testing::findDescendant;
using zividadaz::app::testing::pixelAt;
using zividadaz::app::testing::QmlScene;
using zividadaz::testing::mouseClick;
using zividadaz::testing::mouseMove;
using zividadaz::testing::WorkspaceFixture;

constexpr const char* kImports = "import QtQuick.Controls\nimport Zividadaz\nimport Zividadaz.Editor";

// A take of 10 s with two clusters of clicks, far apart in time and place.
EventTimeline twoClickClusters() {
  return EventTimeline::make({mouseMove(0), mouseClick(1.0, 0, 0.2, 0.2), mouseClick(1.4, 0, 0.22, 0.2),
                              mouseClick(5.0, 0, 0.8, 0.7), mouseClick(5.5, 0, 0.8, 0.72), mouseMove(10)},
                             {}, {});
}

// One module view over a workspace, as the inspector column loads it.
struct ModuleScene {
  explicit ModuleScene(const char* module, EventTimeline events = twoClickClusters())
      : model(fixture.open(std::move(events))) {
    viewState.setWorkspace(model.get());
    scene = std::make_unique<QmlScene>(QStringLiteral(R"(
Flickable {
  anchors.fill: parent
  contentHeight: module.height + 20
  %1 {
    id: module
    objectName: "module"
    x: 10; y: 10; width: 332
    workspace: testWorkspace
    viewState: testViewState
    moduleDescription: "The module's description."
    reduceMotion: true
  }
}
)")
                                           .arg(QString::fromLatin1(module)),
                                       QSize(352, 760), QString::fromLatin1(kImports), [this](QQmlEngine& engine) {
                                         engine.rootContext()->setContextProperty("testWorkspace", model.get());
                                         engine.rootContext()->setContextProperty("testViewState", &viewState);
                                       });
  }

  QQuickItem* item(const QString& name) const { return scene->item(name); }
  QQuickItem* item(const char* name) const { return scene->item(QString::fromUtf8(name)); }
  QString text(const char* name, const char* property) const { return item(name)->property(property).toString(); }
  void shoot(const char* name) {
    QDir().mkpath(QStringLiteral("screenshots/editor-inspector"));
    scene->grab().save(QStringLiteral("screenshots/editor-inspector/%1.png").arg(QString::fromLatin1(name)));
  }
  // The card's border, one point wide on its outline: the pixel column just left of the card
  // holds half of it over the backdrop.
  void expectCardBorder(QQuickItem* card) {
    const QImage image = scene->grab();
    const double dpr = scene->window()->effectiveDevicePixelRatio();
    const RivudadiRudozi& palette = RivudadiRudozi::shared();
    const QPointF leftEdge = card->mapToScene({0, card->height() / 2});
    const QColor probed = pixelAt(image, leftEdge - QPointF(0.5, 0), dpr);
    const QColor border = palette.insetBorder();
    const QColor expected =
        blendOver(palette.withOpacity(border, border.alphaF() * 0.5), QColor(QString::fromLatin1(QmlScene::kBackdrop)));
    EXPECT_TRUE(closeTo(probed, expected, 4)) << probed.name().toStdString() << " vs " << expected.name().toStdString();
  }

  WorkspaceFixture fixture;
  std::unique_ptr<EditorWorkspaceModel> model;
  EditorViewState viewState;
  std::unique_ptr<QmlScene> scene;
};

TEST(RegionInspectorViewTest, ZoomGeneratesBothClustersInOneStepAndRowsExpandByID) {
  ModuleScene scene("ZoomInspector");
  ASSERT_TRUE(scene.scene->errors().isEmpty()) << scene.scene->errors().toStdString();
  EXPECT_TRUE(scene.item("emptyRow")->isVisible());
  EXPECT_EQ(scene.text("countBadge", "value"), QStringLiteral("0 zooms"));
  EXPECT_EQ(scene.text("generateButton", "text"), QStringLiteral("Generate Zooms"));

  clickCentre(scene.scene->window(), scene.item("generateButton"));
  ASSERT_EQ(scene.model->zoomSegments().size(), 2u);
  EXPECT_FALSE(scene.item("emptyRow")->isVisible());
  EXPECT_EQ(scene.text("countBadge", "value"), QStringLiteral("2 zooms"));
  EXPECT_EQ(scene.text("generateButton", "text"), QStringLiteral("Refresh Auto-Zoom"));

  QQuickItem* first = scene.item("zoomRow Move 1");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(findDescendant(first, "cardSubtitle")->property("text").toString(),
            QStringLiteral("Auto \u00B7 Smooth \u00B7 1.65s"));
  EXPECT_FALSE(findDescendant(first, "controlsHolder")->isVisible());
  clickCentre(scene.scene->window(), findDescendant(first, "chevron"));
  ASSERT_TRUE(findDescendant(first, "controlsHolder")->isVisible());
  QQuickItem* startStepper = findDescendant(first, "startStepper");
  ASSERT_NE(startStepper, nullptr);
  scene.expectCardBorder(findDescendant(first, "header"));
  scene.shoot("zoom");

  // A Start step is one edit of that row; the row keeps its delegate and stays open.
  QMetaObject::invokeMethod(startStepper, "increase");
  EXPECT_DOUBLE_EQ(scene.model->zoomSegments()[0].startTime, 0.75 + 0.05);
  EXPECT_EQ(scene.item("zoomRow Move 1"), first);
  EXPECT_EQ(findDescendant(first, "startStepper"), startStepper);
  scene.model->undo();

  // Both generated moves go with one undo.
  scene.model->undo();
  EXPECT_TRUE(scene.model->zoomSegments().empty());
  EXPECT_TRUE(scene.item("emptyRow")->isVisible());
  EXPECT_EQ(scene.text("generateButton", "text"), QStringLiteral("Generate Zooms"));
}

TEST(RegionInspectorViewTest, SpeedAddsARegionAsOneStep) {
  ModuleScene scene("SpeedInspector", zividadaz::testing::eventsUntil(12.5));
  ASSERT_TRUE(scene.scene->errors().isEmpty()) << scene.scene->errors().toStdString();
  EXPECT_TRUE(scene.item("emptyRow")->isVisible());
  EXPECT_EQ(scene.text("countBadge", "value"), QStringLiteral("12.50s out"));

  scene.model->setPreviewPlayhead(2);
  clickCentre(scene.scene->window(), scene.item("addButton"));
  ASSERT_EQ(scene.model->speedRegions().size(), 1u);
  QQuickItem* card = scene.item("card Region 1");
  ASSERT_NE(card, nullptr);
  EXPECT_FALSE(scene.item("emptyRow")->isVisible());
  EXPECT_EQ(findDescendant(card, "cardSubtitle")->property("text").toString(), QStringLiteral("2.00s \u2192 3.00s"));
  EXPECT_EQ(scene.text("countBadge", "value"), QStringLiteral("12.00s out"));
  EXPECT_TRUE(findDescendant(card, "choice 2x")->property("isSelected").toBool());
  scene.expectCardBorder(card);
  scene.shoot("speed");

  // A chip tap is one edit; the card stays the same delegate.
  clickCentre(scene.scene->window(), findDescendant(card, "choice 0.5x"));
  EXPECT_EQ(scene.model->speedRegions()[0].speed, PlaybackSpeed::x05);
  EXPECT_EQ(scene.item("card Region 1"), card);
  scene.model->undo();
  scene.model->undo();
  EXPECT_TRUE(scene.model->speedRegions().empty());
  EXPECT_FALSE(scene.model->canUndo());
}

TEST(RegionInspectorViewTest, AnnotationTextKeepsItsFieldFocusedWhileTypingRefreshesTheList) {
  ModuleScene scene("AnnotationsInspector", zividadaz::testing::eventsUntil(10));
  ASSERT_TRUE(scene.scene->errors().isEmpty()) << scene.scene->errors().toStdString();
  EXPECT_EQ(scene.text("countBadge", "value"), QStringLiteral("0 active"));
  EXPECT_TRUE(scene.item("emptyRow")->isVisible());

  clickCentre(scene.scene->window(), scene.item("add Text"));
  ASSERT_EQ(scene.model->annotationRegions().size(), 1u);
  QQuickItem* card = scene.item("card Annotation 1");
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(scene.text("countBadge", "value"), QStringLiteral("1 active"));
  EXPECT_EQ(findDescendant(card, "cardSubtitle")->property("text").toString(), QStringLiteral("Text \u00B7 1.50s"));
  QQuickItem* field = findDescendant(findDescendant(card, "textField"), "field");
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->property("text").toString(), QStringLiteral("Callout"));
  EXPECT_FALSE(findDescendant(card, "imagePathField")->isVisible());
  scene.expectCardBorder(card);
  scene.shoot("annotations");

  // Typing edits the region at every key; the card is the same delegate and the field keeps focus.
  ASSERT_TRUE(zividadaz::app::testing::activateWindow(scene.scene->window()));
  clickCentre(scene.scene->window(), field);
  ASSERT_TRUE(field->hasActiveFocus());
  QTest::keyClick(scene.scene->window(), Qt::Key_End);
  for (const char key : {'s', '!'}) QTest::keyClick(scene.scene->window(), key);
  EXPECT_EQ(scene.model->annotationRegions()[0].content, "Callouts!");
  EXPECT_EQ(scene.item("card Annotation 1"), card);
  EXPECT_TRUE(field->hasActiveFocus());

  // The add was one step.
  field->setFocus(false);
  while (scene.model->canUndo()) scene.model->undo();
  EXPECT_TRUE(scene.model->annotationRegions().empty());
}

TEST(RegionInspectorViewTest, ImageAnnotationShowsAnEmptyPathWithItsPlaceholder) {
  ModuleScene scene("AnnotationsInspector", zividadaz::testing::eventsUntil(10));
  ASSERT_TRUE(scene.scene->errors().isEmpty()) << scene.scene->errors().toStdString();
  clickCentre(scene.scene->window(), scene.item("add Image"));
  QQuickItem* card = scene.item("card Annotation 1");
  ASSERT_NE(card, nullptr);
  QQuickItem* pathRow = findDescendant(card, "imagePathField");
  ASSERT_TRUE(pathRow->isVisible());
  EXPECT_FALSE(findDescendant(card, "textField")->isVisible());
  EXPECT_EQ(findDescendant(pathRow, "field")->property("text").toString(), QString());
  EXPECT_EQ(findDescendant(pathRow, "field")->property("placeholderText").toString(),
            QStringLiteral("Assets/annotation.png"));
}

TEST(RegionInspectorViewTest, AudioAddsARegionNearThePlayheadAsOneStep) {
  ModuleScene scene("AudioInspector", zividadaz::testing::eventsUntil(60));
  ASSERT_TRUE(scene.scene->errors().isEmpty()) << scene.scene->errors().toStdString();
  EXPECT_EQ(scene.text("countBadge", "value"), QStringLiteral("0 layers"));
  EXPECT_TRUE(scene.item("emptyRow")->isVisible());

  scene.model->setPreviewPlayhead(10);
  clickCentre(scene.scene->window(), scene.item("addButton"));
  ASSERT_EQ(scene.model->extraAudioRegions().size(), 1u);
  QQuickItem* card = scene.item("card Audio 1");
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(scene.text("countBadge", "value"), QStringLiteral("1 layers"));
  EXPECT_EQ(findDescendant(card, "cardSubtitle")->property("text").toString(), QStringLiteral("2.00s"));
  EXPECT_EQ(findDescendant(findDescendant(card, "volumeStepper"), "valueText")->property("text").toString(),
            QStringLiteral("1.00x"));
  scene.expectCardBorder(card);
  scene.shoot("audio");

  scene.model->undo();
  EXPECT_TRUE(scene.model->extraAudioRegions().empty());
  EXPECT_FALSE(scene.model->canUndo());
  EXPECT_TRUE(scene.item("emptyRow")->isVisible());
}

}  // namespace region_inspector_view_test
}  // namespace zividadaz::app
