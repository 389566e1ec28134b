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
#include "tests/support/CraftedPictures.h"
#include "tests/support/ResidentMemory.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/TestPictures.h"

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

// Swatches of pictures an export would refuse, each next to where its picture would show: a
// header beyond the bounds, a 16 x 16 WebP canvas over a frame of 14,000 pixels a side, a 16 x 16
// JPEG frame header before one of 12,000, rows of 3000 pixels under a PNG header stating 100.
TEST(BackgroundSwatchViewTest, PicturesAnExportWouldRefuseShowTheFallback) {
  const zividadaz::testing::TemporaryFolder package;
  zividadaz::testing::writeBytes(package / "huge.png", zividadaz::testing::pngStatingSize(16000, 16000));
  zividadaz::testing::writeBytes(package / "canvas.webp", zividadaz::testing::webpOverCanvas(16, 16, 14000, 14000));
  zividadaz::testing::writeBytes(
      package / "frames.jpg",
      zividadaz::testing::withFrameHeaderBefore(zividadaz::testing::greyJpeg(12000, 12000), 16, 16));
  zividadaz::testing::writeBytes(package / "rows.png", zividadaz::testing::pngOverRows(100, 100, 3000, 100));
  zividadaz::testing::writeBytes(package / "plain.png", zividadaz::testing::solidColourPng(20, 20, 1, 1, 0));
  const QString root = QUrl::fromLocalFile(QString::fromStdString(package.path().string())).toString();
  const QString swatch = QStringLiteral("BackgroundAssetPreview { objectName: \"%1\"; x: %2; y: 10; width: 50; height: 30;"
                                        " packageRootURL: \"%3\"; style: BackgroundSwatches.image(\"%1\") }\n");
  QString content;
  const QStringList names{"huge.png", "canvas.webp", "frames.jpg", "rows.png", "plain.png"};
  for (int i = 0; i < names.size(); ++i) content += swatch.arg(names[i]).arg(10 + 60 * i).arg(root);
  QmlScene scene(content, {320, 50}, kImports);
  ASSERT_TRUE(scene.errors().isEmpty()) << scene.errors().toStdString();
  ASSERT_TRUE(QTest::qWaitFor([&] { return scene.item("plain.png")->property("showsPicture").toBool(); }, 20000));
  // Pictures are read one after another: the others have been read by now, or are refused on
  // their turn a little later.
  QTest::qWait(200);
  const QColor middle(0x21, 0x2c, 0x40);  // the fallback gradient half-way along
  for (const QString& name : names.first(4)) {
    SCOPED_TRACE(name.toStdString());
    EXPECT_FALSE(scene.item(name)->property("showsPicture").toBool());
    EXPECT_TRUE(zividadaz::app::testing::closeTo(centreOf(scene, name.toLatin1().constData()), middle, 6));
  }
  EXPECT_TRUE(zividadaz::app::testing::closeTo(centreOf(scene, "plain.png"), Qt::yellow, 8));
}

// Swatches keep only what they fill of their picture: four swatches of a picture of 64 MB as BGRA
// hold a few kilobytes each once shown.
TEST(BackgroundSwatchViewTest, SwatchesOfALargePictureKeepOnlyThePixelsTheyFill) {
  const zividadaz::testing::TemporaryFolder package;
  zividadaz::testing::writeBytes(package / "large.png", zividadaz::testing::solidColourPng(4096, 4096, 0, 0, 1));
  const QString root = QUrl::fromLocalFile(QString::fromStdString(package.path().string())).toString();
  const QString swatch = QStringLiteral("BackgroundAssetPreview { objectName: \"s%1\"; x: %2; y: 10; width: 50; height: 30;"
                                        " packageRootURL: \"%3\"; style: BackgroundSwatches.image(\"large.png\") }\n");
  QString content;
  for (int i = 0; i < 4; ++i) content += swatch.arg(i).arg(10 + 60 * i).arg(root);
  const long before = zividadaz::testing::residentKilobytes();
  QmlScene scene(content, {260, 50}, kImports);
  ASSERT_TRUE(scene.errors().isEmpty()) << scene.errors().toStdString();
  // Read one after another: some seconds on a busy machine.
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        for (int i = 0; i < 4; ++i) {
          if (!scene.item(QStringLiteral("s%1").arg(i))->property("showsPicture").toBool()) return false;
        }
        return true;
      },
      60000));
  EXPECT_TRUE(zividadaz::app::testing::closeTo(centreOf(scene, "s3"), Qt::blue, 8));
  const long after = zividadaz::testing::residentKilobytes();
  EXPECT_LT(after - before, 32 * 1024) << "resident " << before << " kB before the swatches, " << after << " after";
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
