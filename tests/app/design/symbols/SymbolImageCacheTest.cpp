// The shared symbol pictures: a hit is the picture a fresh draw makes, shared rather than drawn
// again, and a name, colour or size of its own is a picture of its own.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include "app/design/symbols/SymbolImageCache.h"

namespace zividadaz::app {
namespace symbol_image_cache_test {

TEST(SymbolImageCacheTest, AHitSharesThePictureAFreshDrawMakes) {
  SymbolImageCache cache(8);
  const QColor red("#D5544A");
  const QImage first = cache.tinted(QStringLiteral("checkmark"), red, QSize(19, 19));
  EXPECT_EQ(first, SymbolImageCache::draw(QStringLiteral("checkmark"), red, QSize(19, 19)));
  const QImage again = cache.tinted(QStringLiteral("checkmark"), red, QSize(19, 19));
  EXPECT_EQ(again.cacheKey(), first.cacheKey());
  EXPECT_EQ(cache.size(), 1u);

  struct Case {
    const char* name;
    QColor colour;
    QSize pixels;
  };
  for (const Case& c : {Case{"minus", red, QSize(19, 19)}, Case{"checkmark", QColor("#D5544B"), QSize(19, 19)},
                        Case{"checkmark", red, QSize(19, 20)}, Case{"checkmark", QColor(213, 84, 74, 254), QSize(19, 19)}}) {
    const QImage other = cache.tinted(QString::fromLatin1(c.name), c.colour, c.pixels);
    EXPECT_NE(other.cacheKey(), first.cacheKey()) << c.name << " " << c.colour.name(QColor::HexArgb).toStdString();
    EXPECT_EQ(other, SymbolImageCache::draw(QString::fromLatin1(c.name), c.colour, c.pixels)) << c.name;
  }
}

TEST(SymbolImageCacheTest, AnUnknownNameIsTransparentAndAFullCacheStartsAfresh) {
  SymbolImageCache cache(2);
  const QImage unknown = cache.tinted(QStringLiteral("no.such.symbol"), Qt::red, QSize(4, 4));
  EXPECT_EQ(unknown.pixel(2, 2), 0u);
  cache.tinted(QStringLiteral("minus"), Qt::red, QSize(4, 4));
  EXPECT_EQ(cache.size(), 2u);
  const QImage plus = cache.tinted(QStringLiteral("plus"), Qt::red, QSize(4, 4));
  EXPECT_EQ(cache.size(), 1u);
  EXPECT_EQ(plus, SymbolImageCache::draw(QStringLiteral("plus"), Qt::red, QSize(4, 4)));
}

}  // namespace symbol_image_cache_test
}  // namespace zividadaz::app
