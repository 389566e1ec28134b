// The gallery's palette page: every swatch shows its entry blended over the opaque backdrop.
#include <gtest/gtest.h>

#include <QQuickItem>

#include "app/design/color/RivudadiRudozi.h"
#include "app/gallery/GalleryPages.h"
#include "tests/app/design/QmlScene.h"

namespace zividadaz::app {
namespace palette_page_test {

class PalettePageTest : public ::testing::TestWithParam<RivudadiRudozi::ColorScheme> {
 protected:
  void TearDown() override { RivudadiRudozi::shared().setAppearance(RivudadiRudozi::Light); }
};

TEST_P(PalettePageTest, EachSwatchIsItsEntryOverTheBackdrop) {
  RivudadiRudozi& palette = RivudadiRudozi::shared();
  palette.setAppearance(GetParam());
  zividadaz::app::testing::QmlScene scene("PalettePage { }", {980, 720}, QStringLiteral("import Zividadaz.Gallery"),
                          gallery::prepareGalleryEngine);
  ASSERT_TRUE(scene.errors().isEmpty()) << scene.errors().toStdString();

  QQuickItem* backdrop = scene.item("swatchBackdrop");
  ASSERT_NE(backdrop, nullptr);
  const QColor backdropColour = backdrop->property("color").value<QColor>();
  ASSERT_EQ(backdropColour.alpha(), 255);

  const QImage image = scene.grab();
  const double dpr = scene.window()->effectiveDevicePixelRatio();
  const QStringList names = palette.entryNames();
  ASSERT_EQ(names.size(), 27);
  for (const QString& name : names) {
    SCOPED_TRACE(name.toStdString());
    QQuickItem* swatch = scene.item(QStringLiteral("swatch-") + name);
    ASSERT_NE(swatch, nullptr);
    const QColor entry = palette.property(name.toUtf8().constData()).value<QColor>();
    const QColor expected = zividadaz::app::testing::blendOver(entry, backdropColour);
    const QColor probed = zividadaz::app::testing::pixelAt(image, swatch->mapToScene({swatch->width() / 2, swatch->height() / 2}), dpr);
    EXPECT_TRUE(zividadaz::app::testing::closeTo(probed, expected)) << probed.name().toStdString() << " vs " << expected.name().toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(BothAppearances, PalettePageTest,
                         ::testing::Values(RivudadiRudozi::Light, RivudadiRudozi::Dark));

}  // namespace palette_page_test
}  // namespace zividadaz::app
