// Symbols draw our SVG shapes in the colour asked for; other names draw nothing.
#include <gtest/gtest.h>

#include <QQuickItem>

#include "app/design/SymbolIcon.h"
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

}  // namespace symbol_icon_test
}  // namespace zividadaz::app
