// Background swatches as drawn: colours, the fallback for unreadable pictures, a picture filling
// the swatch, and the wallpaper's picture kept per size and shared by swatches of one size.
#include <gtest/gtest.h>

#include <QImage>
#include <QQmlContext>
#include <QQmlExpression>
#include <QQuickItem>
#include <QTest>
#include <QUrl>
#include <fstream>
#include <future>

#include "app/design/pictures/PicturePreparation.h"
#include "app/editor/inspector/framing/backgrounds/BuiltInWallpaperCanvas.h"
#include "tests/app/design/QmlScene.h"
#include "tests/support/TemporaryFolder.h"

namespace zividadaz::app {
namespace background_swatch_view_test {

using zividadaz::app::testing::QmlScene;

const QString kImports = QStringLiteral("import Zividadaz.Editor");

QColor centreOf(QmlScene& scene, const char* name) {
  QQuickItem* item = scene.item(QString::fromLatin1(name));
  return zividadaz::app::testing::pixelAt(scene.grab(), item->mapToScene({item->width() / 2, item->height() / 2}),
                                          scene.window()->effectiveDevicePixelRatio());
}

TEST(BackgroundSwatchViewTest, ColoursAndTheFallbackForPicturesThatCannotBeRead) {
  const zividadaz::testing::TemporaryFolder package;
  std::ofstream(package / "notes.png") << "not a picture";
  const QString root = QUrl::fromLocalFile(QString::fromStdString(package.path().string())).toString();
  QmlScene scene(QStringLiteral(
                     "BackgroundAssetPreview { objectName: \"solid\"; x: 10; y: 10; width: 60; height: 30;"
                     " style: BackgroundSwatches.solid(\"zz\") }\n"
                     "BackgroundAssetPreview { objectName: \"blank\"; x: 80; y: 10; width: 60; height: 30;"
                     " style: BackgroundSwatches.image(\"  \") }\n"
                     "BackgroundAssetPreview { objectName: \"notImage\"; x: 150; y: 10; width: 60; height: 30;"
                     " packageRootURL: \"%1\"; style: BackgroundSwatches.image(\"notes.png\") }\n"
                     "BackgroundAssetPreview { objectName: \"red\"; x: 220; y: 10; width: 60; height: 30;"
                     " style: BackgroundSwatches.solid(\"#ff0000\") }\n")
                     .arg(root),
                 {300, 60}, kImports);
  ASSERT_TRUE(scene.errors().isEmpty()) << scene.errors().toStdString();
  EXPECT_TRUE(zividadaz::app::testing::closeTo(centreOf(scene, "solid"), Qt::black));
  EXPECT_TRUE(zividadaz::app::testing::closeTo(centreOf(scene, "red"), Qt::red));
  // Half-way along the diagonal, between "#0f172a" and "#334155".
  const QColor middle(0x21, 0x2c, 0x40);
  EXPECT_TRUE(zividadaz::app::testing::closeTo(centreOf(scene, "blank"), middle, 6)) << centreOf(scene, "blank").name().toStdString();
  QTest::qWait(200);
  EXPECT_TRUE(zividadaz::app::testing::closeTo(centreOf(scene, "notImage"), middle, 6))
      << centreOf(scene, "notImage").name().toStdString();
}

TEST(BackgroundSwatchViewTest, APictureFillsTheSwatchAndAChangedPathLoadsAgain) {
  const zividadaz::testing::TemporaryFolder package;
  // Wide: left half green, right half blue; in a tall swatch only the middle shows.
  QImage wide(200, 50, QImage::Format_RGB32);
  wide.fill(Qt::green);
  for (int y = 0; y < 50; ++y) {
    for (int x = 100; x < 200; ++x) wide.setPixelColor(x, y, Qt::blue);
  }
  for (int y = 0; y < 50; ++y) {
    for (int x = 0; x < 10; ++x) wide.setPixelColor(x, y, Qt::red);
  }
  ASSERT_TRUE(wide.save(QString::fromStdString((package / "wide.png").string())));
  QImage plain(20, 20, QImage::Format_RGB32);
  plain.fill(Qt::yellow);
  ASSERT_TRUE(plain.save(QString::fromStdString((package / "plain.png").string())));
  const QString root = QUrl::fromLocalFile(QString::fromStdString(package.path().string())).toString();
  QmlScene scene(QStringLiteral("BackgroundAssetPreview { objectName: \"swatch\"; x: 10; y: 10; width: 40; height: 80;"
                                " packageRootURL: \"%1\"; style: BackgroundSwatches.image(\" wide.png \") }\n")
                     .arg(root),
                 {100, 100}, kImports);
  ASSERT_TRUE(scene.errors().isEmpty()) << scene.errors().toStdString();
  QQuickItem* swatch = scene.item("swatch");
  ASSERT_TRUE(zividadaz::app::testing::waitFor([&] { return swatch->property("showsPicture").toBool(); }));
  const double dpr = scene.window()->effectiveDevicePixelRatio();
  const QImage image = scene.grab();
  // The picture's height fills the swatch; its red left edge is cut off.
  EXPECT_TRUE(zividadaz::app::testing::closeTo(zividadaz::app::testing::pixelAt(image, swatch->mapToScene({2, 2}), dpr),
                                               Qt::green, 8));
  EXPECT_TRUE(zividadaz::app::testing::closeTo(zividadaz::app::testing::pixelAt(image, swatch->mapToScene({38, 78}), dpr),
                                               Qt::blue, 8));
  // Nothing beyond the swatch.
  EXPECT_TRUE(zividadaz::app::testing::closeTo(zividadaz::app::testing::pixelAt(image, swatch->mapToScene({-3, 40}), dpr),
                                               QColor(QmlScene::kBackdrop), 1));

  QQmlExpression change(scene.engine().contextForObject(swatch), swatch,
                        QStringLiteral("style = BackgroundSwatches.image(\"plain.png\")"));
  change.evaluate();
  EXPECT_TRUE(zividadaz::app::testing::waitFor([&] {
    return zividadaz::app::testing::closeTo(
        zividadaz::app::testing::pixelAt(scene.grab(), swatch->mapToScene({20, 40}), dpr), Qt::yellow, 8);
  }));
}

TEST(BackgroundSwatchViewTest, AWallpaperIsDrawnOncePerSize) {
  QmlScene scene("BuiltInWallpaperPreview { objectName: \"wallpaper\"; x: 10; y: 10; width: 300; height: 30;"
                 " wallpaper: BuiltInWallpaperStyle.Ember }\n",
                 {320, 120}, kImports);
  ASSERT_TRUE(scene.errors().isEmpty()) << scene.errors().toStdString();
  QQuickItem* wallpaper = scene.item("wallpaper");
  ASSERT_NE(wallpaper, nullptr);
  scene.grab();
  const int first = wallpaper->property("renderCount").toInt();
  EXPECT_GE(first, 1);
  wallpaper->update();
  scene.grab();
  EXPECT_EQ(wallpaper->property("renderCount").toInt(), first);
  wallpaper->setHeight(80);
  scene.grab();
  EXPECT_EQ(wallpaper->property("renderCount").toInt(), first + 1);
  // Not a flat colour: the glows lighten part of the dark base.
  const QImage image = scene.grab();
  const double dpr = scene.window()->effectiveDevicePixelRatio();
  const QColor corner = zividadaz::app::testing::pixelAt(image, wallpaper->mapToScene({298, 78}), dpr);
  const QColor glow = zividadaz::app::testing::pixelAt(image, wallpaper->mapToScene({96, 30}), dpr);
  EXPECT_NE(corner.rgb(), glow.rgb());
}

// The pixels of `item` in `image` (a grab of its window).
QImage picturePart(const QImage& image, const QQuickItem* item, double dpr) {
  const QRectF rect = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
  return image.copy(QRectF(rect.topLeft() * dpr, rect.size() * dpr).toAlignedRect());
}

// Swatches made again (the Framing module's tiles each time it is shown) find their wallpaper
// drawn: one drawing per wallpaper, size and pixel ratio for the process, and a found picture is
// the one a fresh drawing makes. A size no other test uses, so nothing drawn before counts.
TEST(BackgroundSwatchViewTest, SwatchesOfOneWallpaperAndSizeShareOneDrawing) {
  const QString swatch = QStringLiteral("BuiltInWallpaperPreview { objectName: \"%1\"; x: 10; y: %2; width: 213; height: 31;"
                                        " wallpaper: BuiltInWallpaperStyle.%3 }\n");
  QmlScene scene(swatch.arg(QStringLiteral("first")).arg(10).arg(QStringLiteral("Tide")) +
                     swatch.arg(QStringLiteral("again")).arg(50).arg(QStringLiteral("Tide")) +
                     swatch.arg(QStringLiteral("other")).arg(90).arg(QStringLiteral("Graphite")),
                 {240, 130}, kImports);
  ASSERT_TRUE(scene.errors().isEmpty()) << scene.errors().toStdString();
  QQuickItem* first = scene.item("first");
  QQuickItem* again = scene.item("again");
  QQuickItem* other = scene.item("other");
  ASSERT_TRUE(first != nullptr && again != nullptr && other != nullptr);
  const QImage image = scene.grab();
  const double dpr = scene.window()->effectiveDevicePixelRatio();
  // One of the two Tide swatches drew; the Graphite one drew its own.
  EXPECT_EQ(first->property("renderCount").toInt() + again->property("renderCount").toInt(), 1);
  EXPECT_EQ(other->property("renderCount").toInt(), 1);
  const QImage tide = picturePart(image, first, dpr);
  EXPECT_TRUE(picturePart(image, again, dpr) == tide);
  EXPECT_FALSE(picturePart(image, other, dpr) == tide);

  // Made afresh in another window: found drawn, and the same picture.
  QmlScene later(swatch.arg(QStringLiteral("later")).arg(10).arg(QStringLiteral("Tide")), {240, 50}, kImports);
  ASSERT_TRUE(later.errors().isEmpty()) << later.errors().toStdString();
  QQuickItem* made = later.item("later");
  ASSERT_NE(made, nullptr);
  const QImage laterImage = later.grab();
  EXPECT_EQ(made->property("renderCount").toInt(), 0);
  EXPECT_TRUE(picturePart(laterImage, made, later.window()->effectiveDevicePixelRatio()) == tide);
  // Another height is another drawing.
  made->setHeight(32);
  later.grab();
  EXPECT_EQ(made->property("renderCount").toInt(), 1);
}

// A swatch whose wallpaper was painted ahead (off screen, on the preparation's worker) finds it
// drawn when first shown: the picture a fresh drawing makes, drawn no more. A size no other test
// uses.
TEST(BackgroundSwatchViewTest, AWallpaperPaintedAheadIsFoundWhenTheSwatchIsFirstShown) {
  QmlScene scene(QStringLiteral("property Item loose: BuiltInWallpaperPreview { width: 187; height: 29;"
                                " wallpaper: BuiltInWallpaperStyle.Tide }\n"),
                 {240, 100}, kImports);
  ASSERT_TRUE(scene.errors().isEmpty()) << scene.errors().toStdString();
  auto* ahead = scene.window()->property("loose").value<QQuickItem*>();
  ASSERT_NE(ahead, nullptr);
  const double dpr = scene.window()->effectiveDevicePixelRatio();
  PicturePreparation preparation;
  std::promise<void> painted;
  EXPECT_EQ(preparation.prepare(*ahead, dpr, [&painted] { painted.set_value(); }), 1U);
  painted.get_future().wait();

  ahead->setParentItem(scene.window()->contentItem());
  ahead->setPosition({10, 10});
  const QImage image = scene.grab();
  EXPECT_EQ(ahead->property("renderCount").toInt(), 0);
  // The same picture the canvas would have drawn.
  const QImage expected = BuiltInWallpaperCanvas::render(BuiltInWallpaperStyle::tide, 187, 29, dpr);
  EXPECT_TRUE(picturePart(image, ahead, dpr) == expected.convertToFormat(image.format()));
}

// A wallpaper too large to be kept is not painted ahead: the canvas would draw it again.
TEST(BackgroundSwatchViewTest, AWallpaperTooLargeToKeepIsNotPaintedAhead) {
  QmlScene scene(QStringLiteral("property Item loose: BuiltInWallpaperPreview { width: 500; height: 400;"
                                " wallpaper: BuiltInWallpaperStyle.Tide }\n"),
                 {240, 100}, kImports);
  ASSERT_TRUE(scene.errors().isEmpty()) << scene.errors().toStdString();
  auto* large = scene.window()->property("loose").value<QQuickItem*>();
  ASSERT_NE(large, nullptr);
  PicturePreparation preparation;
  EXPECT_EQ(preparation.prepare(*large, 1.0), 0U);
}

}  // namespace background_swatch_view_test
}  // namespace zividadaz::app
