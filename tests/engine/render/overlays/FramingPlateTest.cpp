// The per-export plate: background with the content's shadow, its direction, limits and clip.
#include <gtest/gtest.h>

#include "engine/render/overlays/FramingPlate.h"
#include "tests/support/TestPictures.h"

namespace zividadaz {
namespace framing_plate_test {

using testing::pixelAt;

FramingStyle whiteFraming(ShadowStyle shadow) {
  FramingStyle style;
  style.padding = 100;
  style.cornerRadius = 0;
  style.shadow = shadow;
  style.background = BackgroundStyle::solid("#FFFFFF");
  return style;
}

FramingPlate plateFor(const FramingStyle& style) {
  return FramingPlate(FrameLayout::make({800, 600}, CropRegion::fullFrame(), style, 800, 600), style, {});
}

TEST(FramingPlateTest, ShadowFallsDownForAPositiveOffsetAndStaysInsideTheMovedContent) {
  // Content rows 100..499 and columns 100..699; the shadow is that moved 30 down and 20 right.
  const FramingPlate plate = plateFor(whiteFraming({1, 0, 20, 30}));
  const graphics::ConstBgraView pixels = plate.plate();
  EXPECT_EQ(pixelAt(pixels, 400, 515), 0xFF000000u);   // below the content: shadow
  EXPECT_EQ(pixelAt(pixels, 400, 85), 0xFFFFFFFFu);    // above it: none
  EXPECT_EQ(pixelAt(pixels, 710, 300), 0xFF000000u);   // right of it
  EXPECT_EQ(pixelAt(pixels, 95, 300), 0xFFFFFFFFu);    // left of it: none
  EXPECT_EQ(pixelAt(pixels, 400, 535), 0xFFFFFFFFu);   // past the moved content: none
  EXPECT_EQ(plate.contentPixels(), (graphics::PixelRect{100, 100, 600, 400}));
}

TEST(FramingPlateTest, BlurIsLimitedAndHeldInsideTheMovedContent) {
  const FramingPlate at80 = plateFor(whiteFraming({0.5, 80, 0, 40}));
  const FramingPlate at48 = plateFor(whiteFraming({0.5, 48, 0, 40}));
  EXPECT_EQ(testing::largestChannelDifference(at80.plate(), at48.plate()), 0);
  // Held edges: a blurred shadow does not spread past the moved content.
  EXPECT_EQ(pixelAt(at48.plate(), 400, 545), 0xFFFFFFFFu);
  EXPECT_LT(pixelAt(at48.plate(), 400, 520) & 0xFF, 0xFFu);
}

TEST(FramingPlateTest, NoOpacityMeansNoShadow) {
  const FramingPlate plate = plateFor(whiteFraming({0, 10, 0, 30}));
  EXPECT_EQ(pixelAt(plate.plate(), 400, 515), 0xFFFFFFFFu);
}

TEST(FramingPlateTest, CompositeLaysThePictureOverThePlate) {
  FramingStyle style = whiteFraming({});
  style.cornerRadius = 50;
  const FramingPlate plate = plateFor(style);
  media::VideoFrame frame = testing::uniformFrame(800, 600, 0xFF204060u);
  plate.composite(testing::viewOf(frame));
  const graphics::ConstBgraView pixels = testing::viewOf(frame);
  EXPECT_EQ(pixelAt(pixels, 10, 10), 0xFFFFFFFFu);
  EXPECT_EQ(pixelAt(pixels, 100, 100), 0xFFFFFFFFu);  // outside the rounded corner
  EXPECT_EQ(pixelAt(pixels, 400, 300), 0xFF204060u);
  // A half-transparent picture shows the plate through it.
  media::VideoFrame clear = testing::uniformFrame(800, 600, 0x80000000u);
  plate.composite(testing::viewOf(clear));
  EXPECT_EQ(pixelAt(testing::viewOf(clear), 400, 300), 0xFF7F7F7Fu);
}

}  // namespace framing_plate_test
}  // namespace zividadaz
