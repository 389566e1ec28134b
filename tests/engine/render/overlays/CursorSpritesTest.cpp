#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/overlays/CursorSpriteCache.h"
#include "engine/render/overlays/CursorSprites.h"
#include "tests/support/CraftedPictures.h"
#include "tests/support/TestPictures.h"

namespace zividadaz {
namespace cursor_sprites_test {

CursorSprite solidSprite(int side) {
  auto image = std::make_shared<graphics::BgraImage>(side, side);
  image->clear();
  return image;
}

TEST(CursorSpriteCacheTest, KeysOnHundredthsOfScaleAndRendersAtTheRoundedScale) {
  CursorSpriteCache cache;
  std::vector<double> renderedScales;
  const auto render = [&](double scale) {
    renderedScales.push_back(scale);
    return solidSprite(1);
  };
  const CursorSprite first = cache.sprite("vector:arrow", 1.6, render);
  // 1.6049 and 1.5951 both round to 160: one sprite, rendered once at exactly 1.6.
  EXPECT_EQ(cache.sprite("vector:arrow", 1.6049, render), first);
  EXPECT_EQ(cache.sprite("vector:arrow", 1.5951, render), first);
  ASSERT_EQ(renderedScales.size(), 1U);
  EXPECT_DOUBLE_EQ(renderedScales[0], 1.6);
  EXPECT_TRUE(cache.contains("vector:arrow", 1.6));

  // Halves round away from zero; another identifier at the same scale is a separate sprite.
  EXPECT_EQ(quantizedSpriteScale(1.605), 161);
  EXPECT_EQ(quantizedSpriteScale(0.5), 50);
  EXPECT_NE(cache.sprite("raster:arrow", 1.6, render), first);
  EXPECT_EQ(cache.size(), 2U);
}

TEST(CursorSpriteCacheTest, TheSeventyThirdSpriteEmptiesTheCacheFirst) {
  CursorSpriteCache cache;
  const auto render = [](double) { return solidSprite(1); };
  for (int i = 0; i < 72; ++i) {
    cache.sprite("vector:arrow", 1 + i / 100.0, render);
  }
  EXPECT_EQ(cache.size(), 72U);
  cache.sprite("vector:iBeam", 1, render);
  EXPECT_EQ(cache.size(), 1U);
  EXPECT_TRUE(cache.contains("vector:iBeam", 1));
  EXPECT_FALSE(cache.contains("vector:arrow", 1));
}

TEST(CursorSpriteCacheTest, ARenderThatGivesNothingIsRememberedAndNotTriedAgain) {
  CursorSpriteCache cache;
  int calls = 0;
  const auto failing = [&](double) {
    ++calls;
    return CursorSprite{};
  };
  EXPECT_EQ(cache.sprite("raster:bad", 1, failing), nullptr);
  EXPECT_EQ(cache.sprite("raster:bad", 1, failing), nullptr);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(cache.contains("raster:bad", 1));
  // Another scale of the same picture is another render.
  EXPECT_EQ(cache.sprite("raster:bad", 2, failing), nullptr);
  EXPECT_EQ(calls, 2);
}

TEST(CursorSpriteCacheTest, TheLockIsNotHeldWhileASpriteRenders) {
  CursorSpriteCache cache;
  // A renderer that itself looks up the cache would deadlock if the miss kept the lock; the
  // nested look-up must not change the key the outer sprite is stored under either.
  const CursorSprite outer = cache.sprite("vector:arrow", 1, [&](double) {
    cache.sprite("vector:iBeam", 2, [](double) { return solidSprite(1); });
    return solidSprite(2);
  });
  ASSERT_NE(outer, nullptr);
  EXPECT_TRUE(cache.contains("vector:arrow", 1));
  EXPECT_TRUE(cache.contains("vector:iBeam", 2));
  EXPECT_EQ(cache.size(), 2U);
}

TEST(CursorSpritesTest, VectorSpriteSidesFollowTheScale) {
  struct Case {
    double scale;
    int side;
  };
  for (const Case& c : {Case{1.6, 70}, Case{0.5, 40}, Case{1, 44}, Case{4, 176}}) {
    SCOPED_TRACE(c.scale);
    EXPECT_EQ(vectorCursorSpriteSide(c.scale), c.side);
    const CursorSprite sprite = makeCursorSprite(CursorGlyphKind::arrow, c.scale);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->width(), c.side);
    EXPECT_EQ(sprite->height(), c.side);
  }
}

std::uint8_t alphaAt(const graphics::BgraImage& image, int x, int row) { return image.view().row(row)[x * 4 + 3]; }

TEST(CursorSpritesTest, TheArrowTipSitsTwoPixelsInFromTheTopLeftWithAWhiteBodyInAnOutline) {
  const CursorSprite sprite = makeCursorSprite(CursorGlyphKind::arrow, 1);
  ASSERT_NE(sprite, nullptr);
  // Nothing above or left of the glyph's box, beyond the outline's half width.
  for (int i = 0; i < sprite->width(); ++i) {
    EXPECT_EQ(alphaAt(*sprite, i, 0), 0) << i;
    EXPECT_EQ(alphaAt(*sprite, 0, i), 0) << i;
  }
  // Just inside the tip the body is painted; below the glyph's 76 % height it is not.
  EXPECT_GT(alphaAt(*sprite, 4, 8), 200);
  EXPECT_EQ(alphaAt(*sprite, 4, 43), 0);
  // The fill is near white, the outline dark.
  const std::uint8_t* inside = sprite->view().row(14) + 6 * 4;
  EXPECT_GT(inside[0], 200);
}

CursorAppearance appearanceOf(std::string identifier, std::vector<std::uint8_t> png, Vec2 pixelSize) {
  CursorAppearance appearance;
  appearance.identifier = std::move(identifier);
  appearance.pngData = SharedBytes(std::move(png));
  appearance.hotSpot = {1, 1};
  appearance.pixelSize = pixelSize;
  return appearance;
}

TEST(CursorSpritesTest, RasterSpritesScaleTheRecordedImageToItsPixelSize) {
  // A 32-pixel image recorded as 16 points wide (a 2x display) is drawn 16 x scale wide.
  const CursorAppearance appearance = appearanceOf("r1", testing::solidColourPng(32, 32, 1, 0, 0), {16, 16});
  const CursorSprite sprite = makeCursorSprite(appearance, 1.5);
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->width(), 24);
  EXPECT_EQ(sprite->height(), 24);
  const std::uint8_t* pixel = sprite->view().row(23) + 23 * 4;  // edges stay solid
  EXPECT_EQ(pixel[2], 255);
  EXPECT_EQ(pixel[3], 255);
  // A side never drops below one pixel.
  const CursorSprite tiny = makeCursorSprite(appearance, 0.01);
  ASSERT_NE(tiny, nullptr);
  EXPECT_EQ(tiny->width(), 1);
}

TEST(CursorSpritesTest, UnusableRecordedImagesGiveNoSpriteAndAreRememberedAsSuch) {
  const std::string id = "undecodable-" + std::to_string(reinterpret_cast<std::uintptr_t>(&id));
  const CursorAppearance bad = appearanceOf(id, {1, 2, 3, 4}, {16, 16});
  EXPECT_EQ(makeCursorSprite(bad, 1), nullptr);
  EXPECT_EQ(cursorSprite(bad, 1), nullptr);
  EXPECT_TRUE(CursorSpriteCache::shared().contains("raster:" + id, 1));
  // A truncated PNG and an absurd recorded size are refused the same way.
  std::vector<std::uint8_t> truncated = testing::solidColourPng(8, 8, 1, 0, 0);
  truncated.resize(truncated.size() / 2);
  EXPECT_EQ(makeCursorSprite(appearanceOf(id, truncated, {8, 8}), 1), nullptr);
  EXPECT_EQ(makeCursorSprite(appearanceOf(id, testing::solidColourPng(8, 8, 1, 0, 0), {1e9, 8}), 1), nullptr);
  // Rows of 300 pixels under a header stating 16, which Cairo would draw as stripes, and rows
  // fewer than stated.
  EXPECT_EQ(makeCursorSprite(appearanceOf(id, testing::pngOverRows(16, 16, 300, 16), {16, 16}), 1), nullptr);
  EXPECT_EQ(makeCursorSprite(appearanceOf(id, testing::pngOverRows(16, 16, 16, 12), {16, 16}), 1), nullptr);
  EXPECT_NE(makeCursorSprite(appearanceOf(id, testing::pngOverRows(16, 16, 16, 16), {16, 16}), 1), nullptr);
}

TEST(CursorSpritesTest, APictureLargerThanACursorIsRefusedFromItsHeaderOnceAndNeverDecoded) {
  // Whole pictures Cairo decodes: the largest a cursor may be, and one pixel more, which only its
  // header can refuse (recorded at a size a sprite may have).
  const int largest = static_cast<int>(kCursorPictureBounds.maxSide);
  EXPECT_NE(makeCursorSprite(appearanceOf("edge", testing::solidColourPng(largest, 8, 1, 0, 0), {8, 8}), 1), nullptr);
  EXPECT_EQ(makeCursorSprite(appearanceOf("past", testing::solidColourPng(largest + 1, 8, 1, 0, 0), {8, 8}), 1), nullptr);

  // A small file stating 16,000 pixels a side (about 1 GB decoded), recorded at a plausible size.
  const CursorAppearance huge = appearanceOf("huge", testing::pngStatingSize(16000, 16000), {32, 32});
  CursorSpriteCache cache;
  int renders = 0;
  const auto render = [&](double scale) {
    ++renders;
    return makeCursorSprite(huge, scale);
  };
  for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(cache.sprite("raster:huge", 1, render), nullptr);
  EXPECT_EQ(renders, 1);
  EXPECT_TRUE(cache.contains("raster:huge", 1));
}

TEST(CursorSpritesTest, SharedLookUpsSeparateRasterAndVectorSprites) {
  const CursorAppearance appearance = appearanceOf("arrow", testing::solidColourPng(8, 8, 1, 0, 0), {8, 8});
  const CursorSprite raster = cursorSprite(appearance, 1.37);
  const CursorSprite vector = cursorSprite(CursorGlyphKind::arrow, 1.37);
  ASSERT_NE(raster, nullptr);
  ASSERT_NE(vector, nullptr);
  EXPECT_NE(raster, vector);
  EXPECT_EQ(cursorSprite(CursorGlyphKind::arrow, 1.3701), vector);
  EXPECT_TRUE(CursorSpriteCache::shared().contains("vector:arrow", 1.37));
  EXPECT_TRUE(CursorSpriteCache::shared().contains("raster:arrow", 1.37));
}

}  // namespace cursor_sprites_test
}  // namespace zividadaz
