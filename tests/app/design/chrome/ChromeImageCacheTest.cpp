// The shared cache of painted chrome: what a key finds, and what goes once the bytes pass the budget.
#include <gtest/gtest.h>

#include <QImage>

#include "app/design/chrome/ChromeImageCache.h"

namespace zividadaz::app {
namespace chrome_image_cache_test {

ChromeImageCache::Key keyOf(double width, double radius = 8) {
  ChromeImageCache::Key key;
  key.style.cornerRadius = radius;
  key.style.fillFirst = QColor(10, 20, 30);
  key.width = width;
  key.height = 24;
  return key;
}

// 4 bytes a pixel: 1024 bytes.
QImage imageOf(int pixels = 256) {
  QImage image(pixels, 1, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::red);
  return image;
}

TEST(ChromeImageCacheTest, FindsWhatWasPaintedForTheSameKeyOnly) {
  ChromeImageCache cache(1 << 20);
  const QImage painted = imageOf();
  cache.insert(keyOf(100), painted);
  EXPECT_EQ(cache.find(keyOf(100)).constBits(), painted.constBits());  // shared, not copied

  ChromeImageCache::Key otherRatio = keyOf(100);
  otherRatio.devicePixelRatio = 2;
  ChromeImageCache::Key otherColour = keyOf(100);
  otherColour.style.shadow = QColor(0, 0, 0, 1);
  ChromeImageCache::Key twoStops = keyOf(100);
  twoStops.style.fillMiddle = QColor(10, 20, 30);
  for (const ChromeImageCache::Key& key : {keyOf(100.0001), keyOf(100, 8.5), otherRatio, otherColour, twoStops}) {
    EXPECT_TRUE(cache.find(key).isNull());
  }
}

TEST(ChromeImageCacheTest, EvictsTheLeastRecentlyUsedOverItsBudget) {
  ChromeImageCache cache(16 * 1024);  // sixteen images of 1024 bytes
  for (int i = 0; i < 16; ++i) cache.insert(keyOf(i), imageOf());
  EXPECT_EQ(cache.bytes(), 16u * 1024);
  ASSERT_FALSE(cache.find(keyOf(0)).isNull());  // now the most recent

  cache.insert(keyOf(16), imageOf());
  EXPECT_EQ(cache.bytes(), 16u * 1024);
  EXPECT_TRUE(cache.find(keyOf(1)).isNull());
  for (const int kept : {0, 2, 15, 16}) EXPECT_FALSE(cache.find(keyOf(kept)).isNull()) << kept;
}

TEST(ChromeImageCacheTest, KeepsNoImageLargerThanASixteenthOfItsBudget) {
  ChromeImageCache cache(16 * 1024);
  cache.insert(keyOf(1), imageOf(257));
  EXPECT_TRUE(cache.find(keyOf(1)).isNull());
  EXPECT_EQ(cache.bytes(), 0u);
  // A key painted again replaces its image and its bytes; too large now, it is dropped.
  cache.insert(keyOf(2), imageOf());
  cache.insert(keyOf(2), imageOf(128));
  EXPECT_EQ(cache.bytes(), 512u);
  cache.insert(keyOf(2), imageOf(300));
  EXPECT_TRUE(cache.find(keyOf(2)).isNull());
  EXPECT_EQ(cache.bytes(), 0u);
}

}  // namespace chrome_image_cache_test
}  // namespace zividadaz::app
