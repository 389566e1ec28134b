// Symbols draw our SVG shapes in the colour asked for; other names draw nothing.
#include <gtest/gtest.h>

#include <QQuickItem>

#include <algorithm>

#include "app/design/symbols/SymbolIcon.h"
#include "tests/app/design/QmlScene.h"

namespace zividadaz::app {
namespace symbol_icon_test {

TEST(SymbolIconTest, OnlyPlainSymbolNamesMapToResources) {
  EXPECT_EQ(SymbolIcon::resourcePath("play.fill"), QStringLiteral(":/qt/qml/Zividadaz/Design/icons/play.fill.svg"));
  for (const char* name : {"", "../qmldir", "/etc/passwd", "Play.fill", "play fill", "play/fill"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(SymbolIcon::resourcePath(QString::fromLatin1(name)).isEmpty());
  }
}

TEST(SymbolIconTest, DrawsAKnownSymbolInItsColourAndAnUnknownOneNotAtAll) {
  zividadaz::app::testing::QmlScene scene(
      "SymbolIcon { objectName: \"known\"; x: 20; y: 20; name: \"record.circle.fill\"; size: 40; color: \"#D5544A\" }\n"
      "SymbolIcon { objectName: \"unknown\"; x: 100; y: 20; name: \"no.such.symbol\"; size: 40; color: \"#D5544A\" }\n");
  ASSERT_TRUE(scene.errors().isEmpty()) << scene.errors().toStdString();
  QQuickItem* known = scene.item("known");
  QQuickItem* unknown = scene.item("unknown");
  ASSERT_TRUE(known && unknown);
  EXPECT_TRUE(known->property("available").toBool());
  EXPECT_FALSE(unknown->property("available").toBool());
  EXPECT_DOUBLE_EQ(known->width(), 40);

  const QImage image = scene.grab();
  const double dpr = scene.window()->effectiveDevicePixelRatio();
  // The record symbol's centre dot is solid.
  EXPECT_TRUE(zividadaz::app::testing::closeTo(zividadaz::app::testing::pixelAt(image, known->mapToScene({20, 20}), dpr), QColor("#D5544A")));
  EXPECT_TRUE(zividadaz::app::testing::closeTo(zividadaz::app::testing::pixelAt(image, unknown->mapToScene({20, 20}), dpr), QColor(zividadaz::app::testing::QmlScene::kBackdrop)));
}

TEST(SymbolIconTest, AHeavierWeightDrawsHeavierStrokesAndBoldReachesTheFullColour) {
  // The check mark of a selected row: 9.5 points, bold, in the primary text colour.
  const QColor ink("#1B232E");
  zividadaz::app::testing::QmlScene scene(
      "SymbolIcon { objectName: \"w400\"; x: 10; y: 10; name: \"checkmark\"; size: 9.5; color: \"#1B232E\" }\n"
      "SymbolIcon { objectName: \"w600\"; x: 30; y: 10; name: \"checkmark\"; size: 9.5; weight: Font.DemiBold; color: \"#1B232E\" }\n"
      "SymbolIcon { objectName: \"w700\"; x: 50; y: 10; name: \"checkmark\"; size: 9.5; weight: Font.Bold; color: \"#1B232E\" }\n"
      "SymbolIcon { objectName: \"w900\"; x: 70; y: 10; name: \"checkmark\"; size: 9.5; weight: Font.Black; color: \"#1B232E\" }\n");
  ASSERT_TRUE(scene.errors().isEmpty()) << scene.errors().toStdString();
  const QImage image = scene.grab();
  const double dpr = scene.window()->effectiveDevicePixelRatio();
  const QColor backdrop(zividadaz::app::testing::QmlScene::kBackdrop);

  double lighterInk = 0;
  for (const char* name : {"w400", "w600", "w700", "w900"}) {
    SCOPED_TRACE(name);
    QQuickItem* icon = scene.item(QString::fromLatin1(name));
    ASSERT_NE(icon, nullptr);
    const QRectF box = icon->mapRectToScene(QRectF(0, 0, icon->width(), icon->height()));
    const double drawn = zividadaz::app::testing::inkCoverage(image, box, dpr, backdrop, ink);
    EXPECT_GT(drawn, lighterInk * 1.1);
    lighterInk = drawn;
  }

  // Bold strokes are over a pixel wide: somewhere the mark is the colour itself.
  QQuickItem* bold = scene.item(QStringLiteral("w700"));
  const QRect pixels = bold->mapRectToScene(QRectF(0, 0, bold->width(), bold->height())).toAlignedRect();
  int darkest = 255;
  for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
    for (int x = pixels.left(); x <= pixels.right(); ++x) darkest = std::min(darkest, image.pixelColor(x, y).red());
  }
  EXPECT_LE(darkest, ink.red() + 12);
}

}  // namespace symbol_icon_test
}  // namespace zividadaz::app
