// The chrome painter's fill, strokes and cached shadow, and the item that shows it.
#include <gtest/gtest.h>

#include <QImage>
#include <iterator>
#include <QQuickItem>

#include "app/design/chrome/ChromePainter.h"
#include "tests/app/design/QmlScene.h"

namespace zividadaz::app {
namespace chrome_shape_test {

ChromeStyle flatStyle(QColor fill) {
  ChromeStyle style;
  style.cornerRadius = 10;
  style.fillFirst = fill;
  style.fillSecond = fill;
  return style;
}

QRgb at(const QImage& image, const QMarginsF& outsets, double x, double y) {
  return image.pixel(static_cast<int>(outsets.left() + x), static_cast<int>(outsets.top() + y));
}

TEST(ChromePainterTest, FillsTheShapeAndLeavesTheCornersClear) {
  const ChromeStyle style = flatStyle(QColor(40, 120, 200, 128));
  ChromePainter painter;
  QImage image;
  painter.paint(image, {120, 32}, 1.0, style);
  const QMarginsF outsets = ChromePainter::outsets(style);
  EXPECT_EQ(image.size(), QSize(120 + static_cast<int>(outsets.left() + outsets.right()),
                                32 + static_cast<int>(outsets.top() + outsets.bottom())));
  EXPECT_EQ(at(image, outsets, 60, 16), qPremultiply(QColor(40, 120, 200, 128).rgba()));
  EXPECT_EQ(qAlpha(at(image, outsets, 0.5, 0.5)), 0);  // rounded away
}

TEST(ChromePainterTest, TheShadowReachesBeyondTheShapeBelowItsOffset) {
  ChromeStyle style = flatStyle(Qt::white);
  style.shadow = QColor(0, 0, 0, 100);
  style.shadowRadius = 7;
  style.shadowOffsetY = 4;
  const QMarginsF outsets = ChromePainter::outsets(style);
  // sigma 3.5 spreads 12 pixels; the offset moves the shadow down.
  EXPECT_GE(outsets.bottom(), 12 + 4);
  EXPECT_GE(outsets.top(), 12 - 4);

  ChromePainter painter;
  QImage image;
  painter.paint(image, {120, 32}, 1.0, style);
  const int below = qAlpha(at(image, outsets, 60, 34));
  const int above = qAlpha(at(image, outsets, 60, -2));
  EXPECT_GT(below, 10);
  EXPECT_GT(below, above);
  EXPECT_EQ(at(image, outsets, 60, 16), qRgba(255, 255, 255, 255));
}

TEST(ChromePainterTest, ASeeThroughBodyCastsAFainterShadow) {
  ChromeStyle opaque = flatStyle(Qt::white);
  opaque.shadow = Qt::black;
  opaque.shadowRadius = 7;
  opaque.shadowOffsetY = 4;
  ChromeStyle faint = opaque;
  faint.fillFirst = QColor(255, 255, 255, 40);
  faint.fillSecond = QColor(255, 255, 255, 3);
  ChromePainter painter;
  QImage image;
  painter.paint(image, {120, 32}, 1.0, opaque);
  const QMarginsF outsets = ChromePainter::outsets(opaque);
  const int opaqueShadow = qAlpha(at(image, outsets, 60, 35));
  painter.paint(image, {120, 32}, 1.0, faint);
  const int faintShadow = qAlpha(at(image, outsets, 60, 35));
  EXPECT_LT(faintShadow * 3, opaqueShadow);
}

TEST(ChromePainterTest, TheCachedShadowFollowsItsColourAndGeometry) {
  ChromeStyle style = flatStyle(Qt::white);
  style.shadow = QColor(0, 0, 0, 160);
  style.shadowRadius = 6;
  style.shadowOffsetY = 3;
  ChromePainter cached;
  QImage image;
  cached.paint(image, {100, 30}, 1.0, style);
  style.shadow = QColor(200, 0, 0, 160);
  cached.paint(image, {100, 30}, 1.0, style);
  style.shadowRadius = 4;
  cached.paint(image, {100, 30}, 1.0, style);

  ChromePainter fresh;
  QImage expected;
  fresh.paint(expected, {100, 30}, 1.0, style);
  EXPECT_EQ(image, expected);
}

// A painter that goes back and forth between two sizes (the inspector column between the heights
// of two modules) and colours keeps both shadows; each picture still equals a fresh painter's,
// also once a third size has pushed one of them out.
TEST(ChromePainterTest, ShadowsKeptForTwoSizesPaintAsFresh) {
  ChromeStyle style = flatStyle(QColor(250, 250, 250, 240));
  style.shadowRadius = 6;
  style.shadowOffsetY = 3;
  struct Step {
    QSizeF size;
    QColor shadow;
  };
  const QColor grey(0, 0, 0, 160);
  const QColor red(200, 0, 0, 120);
  const Step steps[] = {{{100, 30}, grey}, {{100, 80}, grey}, {{100, 30}, grey}, {{100, 80}, red},
                        {{100, 30}, red},  {{60, 30}, red},   {{100, 80}, red},  {{100, 30}, grey}};
  ChromePainter reused;
  QImage image;
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    style.shadow = steps[i].shadow;
    reused.paint(image, steps[i].size, 1.0, style);
    ChromePainter fresh;
    QImage expected;
    fresh.paint(expected, steps[i].size, 1.0, style);
    EXPECT_EQ(image, expected) << "step " << i;
  }
}

TEST(ChromePainterTest, PaintsAtTheDevicePixelRatio) {
  const ChromeStyle style = flatStyle(QColor(10, 20, 30));
  ChromePainter painter;
  QImage image;
  painter.paint(image, {50, 20}, 2.0, style);
  const QMarginsF outsets = ChromePainter::outsets(style);
  EXPECT_EQ(image.width(), static_cast<int>((50 + outsets.left() + outsets.right()) * 2));
  EXPECT_EQ(image.pixel(static_cast<int>((outsets.left() + 25) * 2), static_cast<int>((outsets.top() + 10) * 2)),
            QColor(10, 20, 30).rgba());
}

TEST(ChromeShapeViewTest, DrawsItsShadowOutsideItsBounds) {
  zividadaz::app::testing::QmlScene scene(
      "ChromeShape { objectName: \"shape\"; x: 40; y: 40; width: 200; height: 40; radius: 10;"
      " fillFirst: \"white\"; fillSecond: \"white\"; shadowColor: \"black\"; shadowRadius: 8; shadowOffsetY: 6 }\n");
  ASSERT_TRUE(scene.errors().isEmpty()) << scene.errors().toStdString();
  QQuickItem* shape = scene.item("shape");
  ASSERT_NE(shape, nullptr);
  const QImage image = scene.grab();
  const double dpr = scene.window()->effectiveDevicePixelRatio();
  EXPECT_TRUE(zividadaz::app::testing::closeTo(zividadaz::app::testing::pixelAt(image, shape->mapToScene({100, 20}), dpr), Qt::white));
  EXPECT_LT(zividadaz::app::testing::pixelAt(image, shape->mapToScene({100, 43}), dpr).lightness(),
            QColor(zividadaz::app::testing::QmlScene::kBackdrop).lightness() - 10);
}

// A panel-sized shape (too large for the shared cache) keeps its picture of the size before, so
// going back and forth between two sizes paints each once: what it shows is what a fresh shape of
// that size and style shows, also after a style change at a size it had.
TEST(ChromeShapeViewTest, APanelBackAtASizeItHadShowsWhatAFreshShapeShows) {
  const auto scene = [](int height, const char* fill) {
    return QStringLiteral("ChromeShape { objectName: \"shape\"; x: 20; y: 20; width: 300; height: %1; radius: 16;"
                          " fillFirst: \"%2\"; fillSecond: \"#203040\"; borderColor: \"#8090a0\"; borderWidth: 1;"
                          " shadowColor: \"#80000000\"; shadowRadius: 8; shadowOffsetY: 4 }\n")
        .arg(height)
        .arg(QLatin1String(fill));
  };
  const QSize window(340, 1080);
  zividadaz::app::testing::QmlScene moving(scene(1000, "#f0f0f0"), window);
  ASSERT_TRUE(moving.errors().isEmpty()) << moving.errors().toStdString();
  QQuickItem* shape = moving.item("shape");
  moving.grab();
  struct Step {
    int height;
    const char* fill;
  };
  for (const Step step : {Step{900, "#f0f0f0"}, Step{1000, "#f0f0f0"}, Step{900, "#f0f0f0"}, Step{1000, "#c08040"},
                          Step{900, "#c08040"}, Step{500, "#c08040"}, Step{900, "#c08040"}}) {
    shape->setHeight(step.height);
    shape->setProperty("fillFirst", QColor(QLatin1String(step.fill)));
    zividadaz::app::testing::QmlScene fresh(scene(step.height, step.fill), window);
    EXPECT_EQ(moving.grab(), fresh.grab()) << step.height << " " << step.fill;
  }
}

}  // namespace chrome_shape_test
}  // namespace zividadaz::app
