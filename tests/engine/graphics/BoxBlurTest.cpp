// The box blur behind the framing shadow (edges held) and the app's soft shadows (edges fade).
#include <gtest/gtest.h>

#include "engine/graphics/BoxBlur.h"
#include "tests/support/TestPictures.h"

namespace zividadaz::graphics {
namespace box_blur_test {

using testing::pixelAt;

TEST(BoxBlurTest, HeldEdgesKeepAUniformPictureUniform) {
  media::VideoFrame frame = testing::uniformFrame(40, 30, 0x80000000u);
  boxBlurPremultiplied(testing::viewOf(frame), 6, 9, BlurEdges::repeat);
  EXPECT_EQ(pixelAt(testing::viewOf(frame), 0, 0), 0x80000000u);
  EXPECT_EQ(pixelAt(testing::viewOf(frame), 39, 29), 0x80000000u);
}

TEST(BoxBlurTest, TransparentEdgesFade) {
  media::VideoFrame frame = testing::uniformFrame(60, 50, 0xFF000000u);
  boxBlurPremultiplied(testing::viewOf(frame), 6, 6, BlurEdges::transparent);
  EXPECT_LT(pixelAt(testing::viewOf(frame), 0, 0) >> 24, 0xC0u);
  EXPECT_EQ(pixelAt(testing::viewOf(frame), 30, 25) >> 24, 0xFFu);
}

TEST(BoxBlurTest, SpreadsALineOnlyAlongBlurredAxes) {
  media::VideoFrame frame = testing::uniformFrame(31, 31, 0);
  for (int y = 0; y < 31; ++y) std::memset(frame.row(y) + 4 * 15, 0xFF, 4);
  boxBlurPremultiplied(testing::viewOf(frame), 0.4, 3, BlurEdges::transparent);
  EXPECT_EQ(pixelAt(testing::viewOf(frame), 14, 15), 0u);  // sigma below 0.5: that axis untouched
  boxBlurPremultiplied(testing::viewOf(frame), 3, 0, BlurEdges::transparent);
  EXPECT_GT(pixelAt(testing::viewOf(frame), 14, 15) >> 24, 0u);
  EXPECT_LT(pixelAt(testing::viewOf(frame), 15, 15) >> 24, 0xFFu);
}

}  // namespace box_blur_test
}  // namespace zividadaz::graphics
