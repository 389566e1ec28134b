// A chrome shape resized while its window holds the chrome: it shows its last picture stretched
// between its corners, and once the hold ends it shows what a fresh shape of that size paints.
#include <gtest/gtest.h>

#include <QImage>
#include <QQuickItem>

#include "app/design/chrome/ChromeResizeHold.h"
#include "tests/app/design/QmlScene.h"

namespace zividadaz::app {
namespace chrome_resize_hold_test {

using zividadaz::app::testing::QmlScene;

// A diagonal red-to-blue body with a border, a highlight and a shadow: a stretched picture differs
// from a fresh one along the whole gradient.
QString shapeAt(int width) {
  return QString(
             "ChromeShape { objectName: \"shape\"; x: 40; y: 40; width: %1; height: 60; radius: 14;"
             " fillFirst: \"#d03030\"; fillSecond: \"#3040d0\"; borderColor: \"#80ffffff\"; highlightColor: \"white\";"
             " shadowColor: \"#a0000000\"; shadowRadius: 10; shadowOffsetY: 5 }\n")
      .arg(width);
}

TEST(ChromeResizeHoldTest, AShapeResizedWhileHeldStretchesThenSettlesOnAFreshPaint) {
  QmlScene scene(shapeAt(200), {420, 160});
  ASSERT_TRUE(scene.errors().isEmpty()) << scene.errors().toStdString();
  QQuickItem* shape = scene.item("shape");
  ASSERT_NE(shape, nullptr);
  const QImage before = scene.grab();
  const double dpr = scene.window()->effectiveDevicePixelRatio();

  ChromeResizeHold& hold = ChromeResizeHold::of(*scene.window());
  hold.setHeld(true);
  shape->setWidth(300);
  const QImage held = scene.grab();
  // The picture follows the new size: its right end moved out with the shape, rounded as before.
  EXPECT_TRUE(zividadaz::app::testing::closeTo(zividadaz::app::testing::pixelAt(held, {330, 70}, dpr),
                                               zividadaz::app::testing::pixelAt(before, {230, 70}, dpr), 12));
  EXPECT_EQ(zividadaz::app::testing::pixelAt(held, {40.5 + 300 - 1, 40.5}, dpr),
            zividadaz::app::testing::pixelAt(before, {40.5 + 200 - 1, 40.5}, dpr));

  hold.setHeld(false);
  const QImage settled = scene.grab();
  QmlScene fresh(shapeAt(300), {420, 160});
  ASSERT_TRUE(fresh.errors().isEmpty()) << fresh.errors().toStdString();
  EXPECT_EQ(settled, fresh.grab());
  EXPECT_NE(held, settled);  // the held one was not painted afresh
}

TEST(ChromeResizeHoldTest, AShapeNotResizedDuringTheHoldKeepsItsPicture) {
  QmlScene scene(shapeAt(200), {420, 160});
  ASSERT_TRUE(scene.errors().isEmpty()) << scene.errors().toStdString();
  const QImage before = scene.grab();
  ChromeResizeHold& hold = ChromeResizeHold::of(*scene.window());
  hold.setHeld(true);
  EXPECT_EQ(scene.grab(), before);
  // Resized and back within the hold: the picture painted for that size is shown as it was.
  QQuickItem* shape = scene.item("shape");
  shape->setWidth(260);
  shape->setWidth(200);
  EXPECT_EQ(scene.grab(), before);
  hold.setHeld(false);
  EXPECT_EQ(scene.grab(), before);
}

}  // namespace chrome_resize_hold_test
}  // namespace zividadaz::app
