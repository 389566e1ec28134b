// Panel, inset and field containers as built: their sizes, and chrome drawn the same whatever the
// state of what they hold.
#include <gtest/gtest.h>

#include <QQuickItem>
#include <QTest>

#include "app/design/color/RivudadiRudozi.h"
#include "tests/app/design/QmlScene.h"

namespace zividadaz::app {
namespace studio_chrome_view_test {

using zividadaz::app::testing::QmlScene;

const QString kControls = QStringLiteral("import QtQuick.Controls.Basic");

TEST(StudioChromeViewTest, ContainersAreTheirContentsSizePlusOnlyTheFieldsPadding) {
  QmlScene scene(
      "StudioPanel { objectName: \"panel\"; x: 20; y: 20; cornerRadius: 12\n"
      "  Item { implicitWidth: 100; implicitHeight: 40 } }\n"
      "StudioInset { objectName: \"inset\"; x: 20; y: 100; cornerRadius: 12\n"
      "  Item { implicitWidth: 100; implicitHeight: 40 } }\n"
      "StudioField { objectName: \"field\"; x: 200; y: 20; cornerRadius: 8\n"
      "  TextField { objectName: \"text\"; background: null; text: \"Title\" } }\n",
      {480, 240}, kControls);
  ASSERT_TRUE(scene.errors().isEmpty()) << scene.errors().toStdString();
  for (const char* name : {"panel", "inset"}) {
    QQuickItem* container = scene.item(QString::fromLatin1(name));
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->size(), QSizeF(100, 40)) << name;
  }
  QQuickItem* field = scene.item("field");
  QQuickItem* text = scene.item("text");
  ASSERT_TRUE(field && text);
  EXPECT_DOUBLE_EQ(field->width(), text->implicitWidth() + 18);
  EXPECT_DOUBLE_EQ(field->height(), text->implicitHeight() + 14);
  EXPECT_EQ(text->mapToItem(field, QPointF(0, 0)), QPointF(9, 7));
  // The field's font and text colour reach the text control.
  EXPECT_DOUBLE_EQ(text->property("font").value<QFont>().weight(), QFont::Medium);
  EXPECT_EQ(text->property("color").value<QColor>(), RivudadiRudozi::shared().primaryText());
}

TEST(StudioChromeViewTest, APanelsShadowOnlyReachesOutsideBelow) {
  QmlScene scene(
      "StudioPanel { objectName: \"panel\"; x: 40; y: 40; cornerRadius: 12\n"
      "  Item { implicitWidth: 100; implicitHeight: 40 } }\n");
  ASSERT_TRUE(scene.errors().isEmpty()) << scene.errors().toStdString();
  const QImage image = scene.grab();
  const double dpr = scene.window()->effectiveDevicePixelRatio();
  const QColor backdrop(QString::fromLatin1(QmlScene::kBackdrop));
  const QColor below = zividadaz::app::testing::pixelAt(image, {90, 84}, dpr);
  const QColor above = zividadaz::app::testing::pixelAt(image, {90, 34}, dpr);
  EXPECT_LT(below.red(), backdrop.red());  // darkened by the shadow 5 down
  EXPECT_LE(std::abs(above.red() - backdrop.red()), std::abs(below.red() - backdrop.red()));
}

TEST(StudioChromeViewTest, ASquarePanelStillDrawsItsBorderAndHighlightToTheCorner) {
  // On an opaque backdrop the corner pixel of a square surface carries the surface, not the
  // backdrop; a rounded one leaves the backdrop there.
  QmlScene scene(
      "StudioSurface { objectName: \"square\"; x: 20; y: 20; width: 100; height: 60; cornerRadius: 0 }\n"
      "StudioSurface { objectName: \"round\"; x: 200; y: 20; width: 100; height: 60; cornerRadius: 22 }\n");
  ASSERT_TRUE(scene.errors().isEmpty()) << scene.errors().toStdString();
  const QImage image = scene.grab();
  const double dpr = scene.window()->effectiveDevicePixelRatio();
  const QColor backdrop(QString::fromLatin1(QmlScene::kBackdrop));
  EXPECT_FALSE(zividadaz::app::testing::closeTo(zividadaz::app::testing::pixelAt(image, {20.5, 20.5}, dpr), backdrop, 1));
  EXPECT_TRUE(zividadaz::app::testing::closeTo(zividadaz::app::testing::pixelAt(image, {201, 21}, dpr), backdrop, 1));
  // The top edge has the border with the highlight over it; the bottom edge the border alone.
  const QColor top = zividadaz::app::testing::pixelAt(image, {70, 20.2}, dpr);
  const QColor bottom = zividadaz::app::testing::pixelAt(image, {70, 79.8}, dpr);
  EXPECT_FALSE(zividadaz::app::testing::closeTo(top, bottom, 1));
}

TEST(StudioChromeViewTest, TheFieldChromeIgnoresFocusHoverAndTheEnabledState) {
  QmlScene scene(
      "StudioField { objectName: \"field\"; x: 20; y: 20; cornerRadius: 8\n"
      "  TextField { objectName: \"text\"; background: null; implicitWidth: 160; text: \"\" } }\n",
      {240, 100}, kControls);
  ASSERT_TRUE(scene.errors().isEmpty()) << scene.errors().toStdString();
  QQuickItem* field = scene.item("field");
  QQuickItem* text = scene.item("text");
  ASSERT_TRUE(field && text);
  const QRect chrome = field->mapRectToScene(QRectF(0, 0, field->width(), field->height())).toAlignedRect();
  // The ring of chrome outside the text control's own area (where a cursor may blink).
  auto ring = [&](const QImage& image) {
    QImage copy = image.copy(chrome.adjusted(-4, -4, 4, 4));
    const QRect inner = text->mapRectToScene(QRectF(0, 0, text->width(), text->height()))
                            .toAlignedRect()
                            .translated(-chrome.topLeft() + QPoint(4, 4))
                            .intersected(copy.rect());
    for (int y = inner.top(); y <= inner.bottom(); ++y)
      for (int x = inner.left(); x <= inner.right(); ++x) copy.setPixel(x, y, 0);
    return copy;
  };
  const QImage idle = ring(scene.grab());
  text->forceActiveFocus();
  ASSERT_TRUE(text->hasActiveFocus());
  EXPECT_EQ(ring(scene.grab()), idle) << "focused";
  QTest::mouseMove(scene.window(), chrome.center());
  EXPECT_EQ(ring(scene.grab()), idle) << "hovered";
  field->setEnabled(false);
  EXPECT_EQ(ring(scene.grab()), idle) << "disabled";
}

}  // namespace studio_chrome_view_test
}  // namespace zividadaz::app
