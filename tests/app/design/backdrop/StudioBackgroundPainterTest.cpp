// The window backdrop's painter: its gradient and sheen where no glow reaches, the cache, and
// sizes it cannot draw.
#include <gtest/gtest.h>

#include <QImage>
#include <limits>

#include "app/design/color/PaletteColor.h"
#include "app/design/color/RivudadiRudozi.h"
#include "app/design/backdrop/StudioBackgroundPainter.h"
#include "tests/app/design/QmlScene.h"

namespace zividadaz::app {
namespace studio_background_painter_test {

TEST(StudioBackgroundPainterTest, TheTopLeadingCornerIsTheTopColourUnderTheWhiteSheen) {
  for (const Appearance appearance : {Appearance::light, Appearance::dark}) {
    SCOPED_TRACE(static_cast<int>(appearance));
    StudioBackgroundPainter painter;
    QImage image;
    painter.paint(image, {1920, 1080}, 1.0, appearance);
    ASSERT_EQ(image.size(), QSize(1920, 1080));
    const QColor top = toQColor(paletteColor(PaletteColor::backgroundTop).resolve(appearance));
    const QColor expected = zividadaz::app::testing::blendOver(QColor(255, 255, 255, 41), top);
    EXPECT_TRUE(zividadaz::app::testing::closeTo(image.pixelColor(0, 0), expected)) << image.pixelColor(0, 0).name().toStdString();
    EXPECT_EQ(image.pixelColor(0, 0).alpha(), 255);
  }
}

TEST(StudioBackgroundPainterTest, ARepaintFromTheCacheIsTheSameAndAnAppearanceChangeIsNot) {
  StudioBackgroundPainter painter;
  QImage first;
  painter.paint(first, {640, 400}, 1.0, Appearance::dark);
  QImage again;
  painter.paint(again, {640, 400}, 1.0, Appearance::dark);
  EXPECT_EQ(again, first);
  QImage light;
  painter.paint(light, {640, 400}, 1.0, Appearance::light);
  EXPECT_NE(light, first);
  StudioBackgroundPainter fresh;
  QImage other;
  fresh.paint(other, {640, 400}, 1.0, Appearance::light);
  EXPECT_EQ(other, light);
}

TEST(StudioBackgroundPainterTest, SizesThatCannotBeDrawnGiveAnEmptyImage) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  StudioBackgroundPainter painter;
  for (const QSizeF size : {QSizeF(0, 0), QSizeF(-1, 50), QSizeF(kNaN, 50), QSizeF(1e12, 50)}) {
    QImage image;
    painter.paint(image, size, 1.0, Appearance::dark);
    EXPECT_TRUE(image.isNull() || image.size().isEmpty());
  }
}

}  // namespace studio_background_painter_test
}  // namespace zividadaz::app
