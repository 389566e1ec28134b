// The gallery's compact inspector page: a selected chip's fill and an unselected danger chip's
// border, probed on the rendered page in both appearances.
#include <gtest/gtest.h>

#include <QQuickItem>
#include <cmath>

#include "app/design/color/RivudadiRudozi.h"
#include "app/gallery/GalleryPages.h"
#include "tests/app/design/QmlScene.h"

namespace zividadaz::app {
namespace compact_inspector_page_test {

class CompactInspectorPageTest : public ::testing::TestWithParam<RivudadiRudozi::ColorScheme> {
 protected:
  void TearDown() override { RivudadiRudozi::shared().setAppearance(RivudadiRudozi::Light); }
};

// The two stops of a diagonal gradient mixed half and half, as at the shape's centre.
QColor midpoint(const QColor& first, const QColor& second) {
  const double alpha = (first.alphaF() + second.alphaF()) / 2;
  auto channel = [&](double a, double b) { return (a * first.alphaF() + b * second.alphaF()) / 2 / alpha; };
  return QColor::fromRgbF(static_cast<float>(channel(first.redF(), second.redF())),
                          static_cast<float>(channel(first.greenF(), second.greenF())),
                          static_cast<float>(channel(first.blueF(), second.blueF())), static_cast<float>(alpha));
}

TEST_P(CompactInspectorPageTest, SelectedChipFillAndUnselectedDangerChipBorder) {
  RivudadiRudozi& palette = RivudadiRudozi::shared();
  palette.setAppearance(GetParam());
  zividadaz::app::testing::QmlScene scene("CompactInspectorPage { }", {1000, 760}, QStringLiteral("import Zividadaz.Gallery"),
                          gallery::prepareGalleryEngine);
  ASSERT_TRUE(scene.errors().isEmpty()) << scene.errors().toStdString();
  QQuickItem* selected = scene.item("probeSelectedChip");
  QQuickItem* danger = scene.item("probeDangerChip");
  ASSERT_TRUE(selected && danger);
  // Probe the page where the window shows it: move the probes into view.
  QQuickItem* page = scene.window()->contentItem()->childItems().constFirst();
  page->setY(-(danger->mapToItem(page, QPointF(0, 0)).y() - 20));

  const QImage image = scene.grab();
  const double dpr = scene.window()->effectiveDevicePixelRatio();
  const QColor background = palette.background();

  const QColor fill = midpoint(palette.withOpacity(palette.accentStrong(), 0.94),
                               palette.withOpacity(palette.accentCool(), 0.98));
  const QPointF centre = selected->mapToScene({selected->width() / 2, selected->height() / 2});
  const QColor probedFill = zividadaz::app::testing::pixelAt(image, centre, dpr);
  const QColor expectedFill = zividadaz::app::testing::blendOver(fill, background);
  EXPECT_TRUE(zividadaz::app::testing::closeTo(probedFill, expectedFill, 3))
      << probedFill.name().toStdString() << " vs " << expectedFill.name().toStdString();

  // The border is one point wide and centred on the outline: the pixel column just left of a
  // whole-point edge holds half of it over the page.
  const QPointF leftEdge = danger->mapToScene({0, danger->height() / 2});
  ASSERT_EQ(leftEdge.x(), std::round(leftEdge.x()));
  const QColor probedBorder = zividadaz::app::testing::pixelAt(image, leftEdge - QPointF(0.5, 0), dpr);
  const QColor expectedBorder = zividadaz::app::testing::blendOver(palette.withOpacity(palette.danger(), 0.26 * 0.5), background);
  EXPECT_TRUE(zividadaz::app::testing::closeTo(probedBorder, expectedBorder, 3))
      << probedBorder.name().toStdString() << " vs " << expectedBorder.name().toStdString();
  // Not the neutral border: the tone shows.
  EXPECT_GT(probedBorder.red() - probedBorder.blue(), background.red() - background.blue());
}

INSTANTIATE_TEST_SUITE_P(BothAppearances, CompactInspectorPageTest,
                         ::testing::Values(RivudadiRudozi::Light, RivudadiRudozi::Dark));

}  // namespace compact_inspector_page_test
}  // namespace zividadaz::app
