// Pictures painted ahead, away from any window: the shapes and symbols of an item tree are painted
// on the worker into the shared caches, each once, and the items find them there when a window
// first shows them. Colours no other test uses, so nothing painted before counts.
#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>

#include <future>

#include "app/design/chrome/ChromeImageCache.h"
#include "app/design/pictures/PicturePreparation.h"
#include "app/design/symbols/SymbolImageCache.h"
#include "tests/app/design/QmlScene.h"

namespace zividadaz::app {
namespace picture_preparation_test {

using zividadaz::app::testing::QmlScene;

// Prepares `root`'s pictures and waits until the worker has painted them; how many were queued.
std::size_t prepareAndWait(PicturePreparation& preparation, const QQuickItem& root, double devicePixelRatio) {
  std::promise<void> painted;
  const std::size_t queued = preparation.prepare(root, devicePixelRatio, [&painted] { painted.set_value(); });
  painted.get_future().wait();
  return queued;
}

TEST(PicturePreparationTest, PaintsATreesPicturesOnceAndAWindowShowingThemPaintsNothingMore) {
  // The tree is held in a property, outside the window's items, as a module built off screen is.
  QmlScene scene(QStringLiteral(
                     "property Item loose: Item { width: 220; height: 80\n"
                     "  ChromeShape { objectName: \"card\"; x: 10; y: 10; width: 161; height: 37; radius: 9\n"
                     "    fillFirst: \"#123457\"; fillSecond: \"#234568\"; borderColor: \"#345679\"\n"
                     "    shadowColor: \"#40010203\"; shadowRadius: 7; shadowOffsetY: 3 }\n"
                     "  SymbolIcon { objectName: \"icon\"; x: 190; y: 10; name: \"chevron.down\"; size: 13;"
                     " color: \"#456781\" }\n"
                     "  ChromeShape { objectName: \"noArea\"; width: 0; height: 20; fillFirst: \"#567812\" } }"),
                 {240, 100});
  ASSERT_TRUE(scene.errors().isEmpty()) << scene.errors().toStdString();
  auto* loose = scene.window()->property("loose").value<QQuickItem*>();
  ASSERT_NE(loose, nullptr);
  ASSERT_EQ(loose->window(), nullptr);
  const double dpr = scene.window()->effectiveDevicePixelRatio();

  PicturePreparation preparation;
  // The card and the symbol; a shape without area paints nothing.
  EXPECT_EQ(prepareAndWait(preparation, *loose, dpr), 2U);
  // Painted already: nothing to do again.
  EXPECT_EQ(prepareAndWait(preparation, *loose, dpr), 0U);

  const std::size_t chromeBytes = ChromeImageCache::shared().bytes();
  const std::size_t symbols = SymbolImageCache::shared().size();
  loose->setParentItem(scene.window()->contentItem());
  const QImage shown = scene.grab();
  // The window's sync step found both pictures: the caches hold nothing new.
  EXPECT_EQ(ChromeImageCache::shared().bytes(), chromeBytes);
  EXPECT_EQ(SymbolImageCache::shared().size(), symbols);
  // And what it shows is the card.
  QQuickItem* card = scene.item(QStringLiteral("card"));
  EXPECT_TRUE(zividadaz::app::testing::closeTo(
      zividadaz::app::testing::pixelAt(shown, card->mapToScene({80, 18}), dpr), QColor("#1c3d60"), 24));
}

TEST(PicturePreparationTest, AnotherPixelRatioIsAnotherPicture) {
  QmlScene scene(QStringLiteral("property Item loose: ChromeShape { width: 97; height: 31; radius: 8;"
                                " fillFirst: \"#6789a1\"; fillSecond: \"#789ab2\" }"));
  ASSERT_TRUE(scene.errors().isEmpty()) << scene.errors().toStdString();
  auto* loose = scene.window()->property("loose").value<QQuickItem*>();
  ASSERT_NE(loose, nullptr);
  PicturePreparation preparation;
  EXPECT_EQ(prepareAndWait(preparation, *loose, 1.0), 1U);
  EXPECT_EQ(prepareAndWait(preparation, *loose, 2.0), 1U);
  EXPECT_EQ(prepareAndWait(preparation, *loose, 2.0), 0U);
}

// A panel-sized picture, which the shared cache does not keep, is left to the window's sync step:
// painted ahead it would only be dropped and painted again.
TEST(PicturePreparationTest, APictureTheCacheWouldNotKeepIsNotPaintedAhead) {
  QmlScene scene(QStringLiteral("property Item loose: Item {\n"
                                "  ChromeShape { width: 640; height: 480; radius: 8; fillFirst: \"#89a1b3\" }\n"
                                "  ChromeShape { width: 320; height: 240; radius: 8; fillFirst: \"#89a1b3\" } }"));
  ASSERT_TRUE(scene.errors().isEmpty()) << scene.errors().toStdString();
  auto* loose = scene.window()->property("loose").value<QQuickItem*>();
  ASSERT_NE(loose, nullptr);
  PicturePreparation preparation;
  EXPECT_EQ(prepareAndWait(preparation, *loose, 1.0), 1U);
}

}  // namespace picture_preparation_test
}  // namespace zividadaz::app
