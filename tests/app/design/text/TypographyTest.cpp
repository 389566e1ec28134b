// Interface text is Inter at exactly the size asked for, fractions included.
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QQuickItem>

#include "app/design/text/Typography.h"
#include "tests/app/design/QmlScene.h"

namespace zividadaz::app {
namespace typography_test {

TEST(TypographyTest, APointIsAPixelWhateverTheScreensResolution) {
  zividadaz::app::testing::QmlScene scene(
      "Text { objectName: \"ours\"; text: \"Hamburgefonstiv\"; font: Typography.font(20, Font.DemiBold) }\n"
      "Text { objectName: \"pixels\"; y: 40; text: \"Hamburgefonstiv\"; font.family: \"Inter\"; font.pixelSize: 20;"
      " font.weight: Font.DemiBold }\n");
  ASSERT_TRUE(scene.errors().isEmpty()) << scene.errors().toStdString();
  QQuickItem* ours = scene.item("ours");
  QQuickItem* pixels = scene.item("pixels");
  ASSERT_TRUE(ours && pixels);
  EXPECT_NEAR(ours->implicitWidth(), pixels->implicitWidth(), 0.5);
  EXPECT_NEAR(ours->implicitHeight(), pixels->implicitHeight(), 0.5);
}

TEST(TypographyTest, FractionalSizesAndTheFallbackFamily) {
  const QFont font = Typography::makeFont(11.5, QFont::DemiBold);
  EXPECT_EQ(QFontInfo(font).family(), QStringLiteral("Inter"));
  EXPECT_EQ(font.families(), (QStringList{QStringLiteral("Inter"), QStringLiteral("DejaVu Sans")}));
  const QFont larger = Typography::makeFont(12, QFont::DemiBold);
  EXPECT_GT(larger.pointSizeF(), font.pointSizeF());
  EXPECT_LT(Typography::makeFont(11, QFont::DemiBold).pointSizeF(), font.pointSizeF());
}

TEST(TypographyTest, TheMonospacedFaceKeepsSizeAndWeight) {
  const Typography typography;
  const QFont font = typography.monospacedFont(11.5, QFont::DemiBold);
  EXPECT_EQ(QFontInfo(font).family(), QStringLiteral("DejaVu Sans Mono"));
  EXPECT_TRUE(QFontInfo(font).fixedPitch());
  EXPECT_DOUBLE_EQ(font.pointSizeF(), Typography::makeFont(11.5, QFont::DemiBold).pointSizeF());
  EXPECT_EQ(font.weight(), QFont::DemiBold);
}

}  // namespace typography_test
}  // namespace zividadaz::app
