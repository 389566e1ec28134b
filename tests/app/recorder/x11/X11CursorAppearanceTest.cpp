#include "app/recorder/x11/X11CursorAppearance.h"

#include <gtest/gtest.h>

#include <QImage>
#include <vector>

#include "app/recorder/x11/LiveCursorSignature.h"

namespace zividadaz::app {
namespace x11_cursor_appearance_test {

TEST(X11CursorAppearanceTest, HotSpotCountsFromTheBottomAndIsClampedOnlyThere) {
  struct Case {
    const char* name;
    int xhot;
    int yhot;
    Vec2 expected;
  };
  const std::vector<std::uint32_t> pixels(32 * 24, 0xff000000u);
  const std::vector<Case> cases = {
      {"inside", 4, 3, {4, 21}},
      {"top edge", 0, 0, {0, 24}},
      {"bottom edge", 0, 24, {0, 0}},
      {"y below the image gives 0", 5, 40, {5, 0}},
      {"x beyond the right edge stays", 40, 3, {40, 21}},
      {"x left of the image stays", -3, 3, {-3, 21}},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    const auto appearance = cursorAppearanceOf({32, 24, row.xhot, row.yhot, pixels});
    ASSERT_TRUE(appearance.has_value());
    EXPECT_EQ(appearance->hotSpot, row.expected);
    EXPECT_EQ(appearance->pixelSize, (Vec2{32, 24}));
    EXPECT_TRUE(appearance->isFinite());
  }
}

TEST(X11CursorAppearanceTest, IdentifierIsTheDigestOfThePixelsSizeAndHotSpot) {
  // SHA-256 of the bytes 00 00 00 00 followed by "|1x1|0|1".
  const std::vector<std::uint32_t> blank{0};
  const auto appearance = cursorAppearanceOf({1, 1, 0, 0, blank});
  ASSERT_TRUE(appearance.has_value());
  EXPECT_EQ(appearance->identifier, "643332a9a0b35fdf61027d05c81c5fa11bcea92aa5ab3a119d5ddf339a91173e");

  const std::vector<std::uint32_t> pixels(16 * 16, 0x80402010u);
  std::vector<std::uint32_t> onePixelOff = pixels;
  onePixelOff[100] = 0x80402011u;
  const std::string base = cursorAppearanceOf({16, 16, 2, 2, pixels})->identifier;
  EXPECT_EQ(cursorAppearanceOf({16, 16, 2, 2, pixels})->identifier, base);
  EXPECT_NE(cursorAppearanceOf({16, 16, 2, 3, pixels})->identifier, base);
  EXPECT_NE(cursorAppearanceOf({16, 16, 2, 2, onePixelOff})->identifier, base);
  // The same bytes read as another size are another look.
  EXPECT_NE(cursorAppearanceOf({8, 32, 2, 2, pixels})->identifier, base);
}

TEST(X11CursorAppearanceTest, PngHoldsTheImageWithoutPremultiplication) {
  std::vector<std::uint32_t> pixels(4 * 2, 0u);
  pixels[0] = 0xffff0000u;  // opaque red, top left
  pixels[7] = 0x80400000u;  // half-transparent red (premultiplied), bottom right
  const auto appearance = cursorAppearanceOf({4, 2, 1, 1, pixels});
  ASSERT_TRUE(appearance.has_value());
  const QImage decoded = QImage::fromData(appearance->pngData.data(), static_cast<int>(appearance->pngData.size()), "PNG")
                             .convertToFormat(QImage::Format_ARGB32);
  ASSERT_EQ(decoded.size(), QSize(4, 2));
  EXPECT_EQ(decoded.pixel(0, 0), 0xffff0000u);
  EXPECT_EQ(decoded.pixel(1, 0), 0x00000000u);
  EXPECT_EQ(qAlpha(decoded.pixel(3, 1)), 0x80);
  EXPECT_NEAR(qRed(decoded.pixel(3, 1)), 0x80, 1);
}

TEST(X11CursorAppearanceTest, EmptyOrShortImagesGiveNothing) {
  const std::vector<std::uint32_t> pixels(10, 0xffffffffu);
  EXPECT_FALSE(cursorAppearanceOf({0, 0, 0, 0, {}}).has_value());
  EXPECT_FALSE(cursorAppearanceOf({0, 10, 0, 0, pixels}).has_value());
  EXPECT_FALSE(cursorAppearanceOf({4, 4, 0, 0, pixels}).has_value());
  EXPECT_TRUE(cursorAppearanceOf({5, 2, 0, 0, pixels}).has_value());
}

TEST(LiveCursorSignatureTest, PositionsCountInTenthsRoundedHalfAwayFromZero) {
  const std::vector<std::pair<double, std::int64_t>> cases = {
      {100.00, 1000}, {100.04, 1000}, {100.06, 1001}, {2.25, 23}, {-2.25, -23}, {-0.04, 0}};
  for (const auto& [value, tenths] : cases) EXPECT_EQ(LiveCursorSignature::tenthsOfPoint(value), tenths) << value;

  LiveCursorStateSample sample;
  sample.location = {100.00, 50};
  sample.appearance.identifier = "look";
  LiveCursorStateSample nearby = sample;
  nearby.location.x = 100.04;
  EXPECT_EQ(LiveCursorSignature::of(sample), LiveCursorSignature::of(nearby));
  nearby.location.x = 100.06;
  EXPECT_NE(LiveCursorSignature::of(sample), LiveCursorSignature::of(nearby));
  LiveCursorStateSample otherLook = sample;
  otherLook.appearance.identifier = "other";
  EXPECT_NE(LiveCursorSignature::of(sample), LiveCursorSignature::of(otherLook));
}

}  // namespace x11_cursor_appearance_test
}  // namespace zividadaz::app
