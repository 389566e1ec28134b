// The Crop, Framing and Watermark module views over an open project, as the inspector column
// loads them: their rows, colours probed pixel by pixel, and clicks that each make one undo step.
// Each state's picture is also written to screenshots/editor-inspector/ for a look.
#include <gtest/gtest.h>

#include <QDir>
#include <QQmlContext>
#include <QTest>

#include <filesystem>
#include <memory>

#include "app/design/compact/InspectorCompactChrome.h"
#include "app/design/color/RivudadiRudozi.h"
#include "app/editor/workspace/EditorViewState.h"
#include "app/editor/workspace/EditorWorkspaceModel.h"
#include "app/design/accessibility/FocusIndication.h"
#include "app/design/accessibility/FocusRing.h"
#include "tests/app/design/QmlScene.h"
#include "tests/app/editor/PreviewExpectations.h"
#include "tests/app/editor/WorkspaceFixture.h"
#include "tests/support/ProjectFixtures.h"
#include "tests/support/TestPictures.h"

namespace zividadaz::app {
namespace canvas_inspector_modules_view_test {

using zividadaz::app::testing::blendOver;
using zividadaz::app::testing::clickCentre;
using zividadaz::app::testing::closeTo;
using zividadaz::app::testing::findDescendant;
using zividadaz::app::testing::pixelAt;
using zividadaz::app::testing::QmlScene;
using zividadaz::app::testing::waitFor;
using zividadaz::testing::WorkspaceFixture;
using zividadaz::testing::eventsUntil;
using zividadaz::testing::undoDepth;

QColor qColor(const HexColor& colour) {
  return QColor::fromRgbF(colour.red / 255.0, colour.green / 255.0, colour.blue / 255.0, colour.alpha);
}

// `a` to `b` at `t`, channel by channel (alpha included).
QColor mix(const QColor& a, const QColor& b, double t) {
  return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t, a.greenF() + (b.greenF() - a.greenF()) * t,
                          a.blueF() + (b.blueF() - a.blueF()) * t, a.alphaF() + (b.alphaF() - a.alphaF()) * t);
}

class CanvasInspectorModulesViewTest : public ::testing::Test {
 protected:
  void show(const char* module, QSize size = {380, 1100}) {
    model = fixture.open(eventsUntil(6));
    viewState.setWorkspace(model.get());
    scene = std::make_unique<QmlScene>(
        QStringLiteral("%1 { objectName: \"module\"; width: 360; x: 10; y: 10; workspace: testWorkspace;"
                       " viewState: testViewState; moduleDescription: \"What the module does.\"; reduceMotion: true }")
            .arg(QString::fromLatin1(module)),
        size, QStringLiteral("import Zividadaz.Editor"), [this](QQmlEngine& engine) {
          engine.rootContext()->setContextProperty(QStringLiteral("testWorkspace"), model.get());
          engine.rootContext()->setContextProperty(QStringLiteral("testViewState"), &viewState);
        });
    ASSERT_TRUE(scene->errors().isEmpty()) << scene->errors().toStdString();
  }

  void screenshot(const char* name) {
    QDir().mkpath(QStringLiteral("screenshots/editor-inspector"));
    scene->grab().save(QStringLiteral("screenshots/editor-inspector/%1.png").arg(QString::fromLatin1(name)));
  }

  QQuickItem* item(const QString& name) const {
    QQuickItem* found = scene->item(name);
    EXPECT_NE(found, nullptr) << name.toStdString();
    return found;
  }

  void click(const QString& name) { clickCentre(scene->window(), item(name)); }

  // The item's top in the window.
  double top(const QString& name) const { return scene->item(name)->mapToScene({0, 0}).y(); }

  WorkspaceFixture fixture;
  std::unique_ptr<EditorWorkspaceModel> model;
  EditorViewState viewState;
  std::unique_ptr<QmlScene> scene;
};

TEST_F(CanvasInspectorModulesViewTest, CropResetsAndStepsOneUndoStepEach) {
  show("CropInspector");
  EXPECT_EQ(findDescendant(item("cropSummary"), "value")->property("text").toString(),
            QStringLiteral("100% \u00d7 100% \u2022 16:9"));
  model->setCropRegion({0.2, 0.1, 0.5, 0.6});
  screenshot("crop");

  int depth = undoDepth(*model);
  click("resetCropButton");
  EXPECT_EQ(model->cropRegion(), CropRegion::fullFrame());
  EXPECT_EQ(undoDepth(*model), depth + 1);

  depth = undoDepth(*model);
  clickCentre(scene->window(), findDescendant(item("widthStepper"), "decrementButton"));
  EXPECT_NEAR(model->cropRegion().width, 0.99, 1e-9);
  EXPECT_EQ(undoDepth(*model), depth + 1);
  EXPECT_EQ(findDescendant(item("leftEdgeStepper"), "valueText")->property("text").toString(), QStringLiteral("0%"));
  // The left edge may now move by the width given up.
  EXPECT_TRUE(findDescendant(item("leftEdgeStepper"), "incrementButton")->isEnabled());
  EXPECT_FALSE(findDescendant(item("bottomEdgeStepper"), "incrementButton")->isEnabled());
}

TEST_F(CanvasInspectorModulesViewTest, TheSelectedQuickFrameIsFilledAsASelectedChip) {
  show("CropInspector");
  QQuickItem* selected = findDescendant(item("quickFrame 16:9"), "chip");
  QQuickItem* other = findDescendant(item("quickFrame 9:16"), "chip");
  EXPECT_TRUE(selected->property("isSelected").toBool());
  EXPECT_FALSE(other->property("isSelected").toBool());
  EXPECT_EQ(selected->property("icon").toString(), QStringLiteral("checkmark"));
  EXPECT_EQ(other->property("icon").toString(), QStringLiteral("aspectratio"));
  EXPECT_EQ(other->property("accessibleLabel").toString(), QStringLiteral("Apply centered 9:16 crop"));

  // In the chip's left padding, clear of its border, symbol and title: the diagonal fill there.
  const Appearance appearance = RivudadiRudozi::shared().resolvedAppearance();
  const DiagonalFill fill = InspectorCompactChrome::chipBackground(ChipSelection::selected);
  const double w = selected->width();
  const double h = selected->height();
  const QPointF local(4, h / 2);
  const double t = (local.x() * w + local.y() * h) / (w * w + h * h);
  const QColor expected = blendOver(mix(qColor(fill.first.resolve(appearance)), qColor(fill.second.resolve(appearance)), t),
                                    QColor(QmlScene::kBackdrop));
  const QImage image = scene->grab();
  const double dpr = scene->window()->effectiveDevicePixelRatio();
  const QColor probed = pixelAt(image, selected->mapToScene(local), dpr);
  EXPECT_TRUE(closeTo(probed, expected, 8)) << probed.name().toStdString() << " " << expected.name().toStdString();
  EXPECT_FALSE(closeTo(pixelAt(image, other->mapToScene(local), dpr), probed, 8));

  clickCentre(scene->window(), other);
  EXPECT_EQ(model->selectedExportPreset().aspect, ExportAspectPreset::vertical9x16);
  EXPECT_EQ(findDescendant(item("cropSummary"), "value")->property("text").toString(),
            QStringLiteral("32% \u00d7 100% \u2022 9:16"));
}

TEST_F(CanvasInspectorModulesViewTest, FramingListsTheSectionsAndOutlinesTheSelectedTile) {
  show("FramingInspector");
  EXPECT_EQ(findDescendant(item("assetCount"), "value")->property("text").toString(), QStringLiteral("7 assets"));
  EXPECT_FALSE(item("projectLibrarySection")->isVisible());
  EXPECT_TRUE(item("noCustomBackgroundsRow")->isVisible());
  EXPECT_LT(top("wallpapersSection"), top("noCustomBackgroundsRow"));
  EXPECT_LT(top("noCustomBackgroundsRow"), top("colorSection"));

  model->applyWorkflowShortcut(EditorWorkflowShortcutID::framingMinimal);
  QQuickItem* slate = item("tile preset:slate");
  QQuickItem* dark = item("tile preset:dark");
  ASSERT_TRUE(waitFor([&] { return !scene->grab().isNull(); }));
  screenshot("framing");
  const QImage image = scene->grab();
  const double dpr = scene->window()->effectiveDevicePixelRatio();
  // The middle of the top edge: the 1-point outline straddles the edge, so half of it covers the
  // card's first row of pixels, over the card's fill just below.
  const QPointF edge(slate->width() / 2, 0.5);
  const QPointF inside(slate->width() / 2, 2.5);
  const QColor border = RivudadiRudozi::shared().accentStrong();
  QColor accent = border;
  accent.setAlphaF(0.34 * 0.5);
  const QColor expected = blendOver(accent, pixelAt(image, slate->mapToScene(inside), dpr));
  const QColor probed = pixelAt(image, slate->mapToScene(edge), dpr);
  EXPECT_TRUE(closeTo(probed, expected, 5)) << probed.name().toStdString() << " " << expected.name().toStdString();
  EXPECT_FALSE(closeTo(pixelAt(image, dark->mapToScene(edge), dpr), probed, 6));
  EXPECT_EQ(findDescendant(slate, "tileTitle")->property("color").value<QColor>(), border);

  const int depth = undoDepth(*model);
  clickCentre(scene->window(), item("tile preset:ocean"));
  EXPECT_EQ(model->framingStyle().background, BackgroundStyle::gradient("#0d3b66", "#457b9d"));
  EXPECT_EQ(undoDepth(*model), depth + 1);
}

// A tile is a Tab stop with the focus ring, and Space, Return and Enter choose it as a tap does.
TEST_F(CanvasInspectorModulesViewTest, FramingTilesAreChosenFromTheKeyboard) {
  show("FramingInspector");
  ASSERT_TRUE(zividadaz::app::testing::activateWindow(scene->window()));
  const struct {
    const char* tile;
    Qt::Key key;
    BackgroundStyle chosen;
  } cases[] = {{"tile preset:ocean", Qt::Key_Space, BackgroundStyle::gradient("#0d3b66", "#457b9d")},
               {"tile preset:slate", Qt::Key_Return, BackgroundStyle::solid("#111827")},
               {"tile preset:ocean", Qt::Key_Enter, BackgroundStyle::gradient("#0d3b66", "#457b9d")}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tile);
    QQuickItem* tile = item(QString::fromLatin1(c.tile));
    ASSERT_NE(tile, nullptr);
    // Reached by Tab from the stop before it.
    QQuickItem* before = tile->nextItemInFocusChain(false);
    ASSERT_NE(before, nullptr);
    before->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(scene->window(), Qt::Key_Tab);
    ASSERT_EQ(scene->window()->activeFocusItem(), tile);
    const FocusRing* ring = FocusIndication::ringOf(*scene->window());
    ASSERT_NE(ring, nullptr);
    EXPECT_TRUE(ring->isVisible());
    EXPECT_EQ(ring->target(), tile);
    const int depth = undoDepth(*model);
    QTest::keyClick(scene->window(), c.key);
    EXPECT_EQ(model->framingStyle().background, c.chosen);
    EXPECT_EQ(undoDepth(*model), depth + 1);
  }
}

TEST_F(CanvasInspectorModulesViewTest, FramingReadsTheFoldersAgainWhenShownAndStepsPaddingToItsBound) {
  // A picture put in the folder before the module is first shown, and one while it is hidden.
  const std::vector<std::uint8_t> png = zividadaz::testing::solidColourPng(8, 8, 0.9, 0.4, 0.1);
  const std::string_view pngText(reinterpret_cast<const char*>(png.data()), png.size());
  zividadaz::testing::writeText(fixture.root() / "Backgrounds" / "desk.png", pngText);
  show("FramingInspector");
  ASSERT_TRUE(waitFor([&] { return item("projectLibrarySection")->isVisible(); }));
  EXPECT_FALSE(item("noCustomBackgroundsRow")->isVisible());
  QQuickItem* desk = scene->item("tile discovered:Backgrounds/desk.png");
  ASSERT_NE(desk, nullptr);
  // Its swatch reads the picture from the project, not the fallback.
  EXPECT_TRUE(waitFor([&] { return findDescendant(desk, "swatch")->property("showsPicture").toBool(); }));
  item("module")->setVisible(false);
  zividadaz::testing::writeText(fixture.root() / "Backgrounds" / "wall.png", pngText);
  item("module")->setVisible(true);
  ASSERT_TRUE(waitFor([&] { return scene->item("tile discovered:Backgrounds/wall.png") != nullptr; }));

  model->setFramingPadding(118);
  model->setFramingShadowOpacity(0.05);
  click("canvasGroup");
  ASSERT_TRUE(viewState.property("isFramingCanvasExpanded").toBool());
  clickCentre(scene->window(), findDescendant(item("module"), "shadowGroup"));
  ASSERT_TRUE(waitFor([&] { return scene->item("paddingStepper") != nullptr && scene->item("shadowOpacityStepper") != nullptr; }));
  QQuickItem* padding = item("paddingStepper");
  const int depth = undoDepth(*model);
  clickCentre(scene->window(), findDescendant(padding, "increase"));
  EXPECT_EQ(model->framingStyle().padding, 120);
  EXPECT_EQ(undoDepth(*model), depth + 1);
  EXPECT_EQ(padding->property("formattedValue").toString(), QStringLiteral("120 px"));
  EXPECT_FALSE(findDescendant(padding, "increase")->isEnabled());
  EXPECT_EQ(item("shadowOpacityStepper")->property("formattedValue").toString(), QStringLiteral("5%"));
}

TEST_F(CanvasInspectorModulesViewTest, WatermarkOffShowsOnlyTheLooksAndTheNotice) {
  show("WatermarkInspector", {380, 500});
  EXPECT_TRUE(item("watermarkLooks")->isVisible());
  EXPECT_TRUE(item("watermarkOffRow")->isVisible());
  // Off, the source, position and appearance controls are not even built.
  for (const char* name : {"watermarkSourceField", "watermarkPosition", "watermarkAppearance"}) {
    EXPECT_EQ(scene->item(QString::fromLatin1(name)), nullptr) << name;
  }
  screenshot("watermark-off");

  // Turned on they come, below the looks; turned off again they go.
  model->applyWorkflowShortcut(EditorWorkflowShortcutID::watermarkText);
  QQuickItem* source = item("watermarkSourceField");
  ASSERT_NE(source, nullptr);
  EXPECT_TRUE(source->isVisible());
  EXPECT_FALSE(item("watermarkOffRow")->isVisible());
  // The module's column places it on its next polish.
  QQuickItem* looks = item("watermarkLooks");
  EXPECT_TRUE(waitFor([&] { return source->mapToScene({0, 0}).y() > looks->mapToScene({0, looks->height()}).y(); }));
  EXPECT_NE(scene->item("watermarkPosition"), nullptr);
  model->applyWorkflowShortcut(EditorWorkflowShortcutID::watermarkOff);
  EXPECT_TRUE(waitFor([&] { return scene->item("watermarkSourceField") == nullptr; }));
  EXPECT_TRUE(item("watermarkOffRow")->isVisible());
}

TEST_F(CanvasInspectorModulesViewTest, WatermarkOnPlacesTheMarkInOneStepPerChip) {
  show("WatermarkInspector", {380, 700});
  model->applyWorkflowShortcut(EditorWorkflowShortcutID::watermarkText);
  viewState.setProperty("isWatermarkAppearanceExpanded", true);
  EXPECT_FALSE(item("watermarkOffRow")->isVisible());
  EXPECT_EQ(findDescendant(item("watermarkSourceField"), "field")->property("text").toString(),
            QStringLiteral("Zividadaz"));
  ASSERT_TRUE(waitFor([&] { return scene->item("watermarkWidth") != nullptr; }));
  EXPECT_EQ(item("watermarkMargin")->property("formattedValue").toString(), QStringLiteral("4%"));
  WorkspaceFixture::runEventsFor(std::chrono::milliseconds(400));  // the group finishes opening
  screenshot("watermark-on");

  const int depth = undoDepth(*model);
  click("choice topLeft");
  EXPECT_EQ(model->watermarkStyle().anchor, WatermarkAnchor::topLeft);
  EXPECT_EQ(undoDepth(*model), depth + 1);
  EXPECT_EQ(item("watermarkPosition")->property("selectedKey").toString(), QStringLiteral("topLeft"));

  model->applyWorkflowShortcut(EditorWorkflowShortcutID::watermarkImage);
  QQuickItem* source = item("watermarkSourceField");
  EXPECT_EQ(source->property("title").toString(), QStringLiteral("Image path"));
  EXPECT_TRUE(findDescendant(source, "field")->property("text").toString().isEmpty());
}

}  // namespace canvas_inspector_modules_view_test
}  // namespace zividadaz::app
