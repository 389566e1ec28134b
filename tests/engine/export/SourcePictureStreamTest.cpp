#include "engine/export/SourcePictureStream.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace zividadaz {
namespace source_picture_stream_test {

TEST(SourcePictureStreamTest, OwnCompositionOnlyWhenSizeOrShapeDiffers) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double width, height;
    bool expected;
    const char* name;
  };
  const Case cases[] = {
      {1920, 1080, false, "same size"},
      {1921, 1080, false, "one pixel wider, aspect within 0.001"},
      {1920, 1082, true, "two pixels taller"},
      {1080, 1920, true, "portrait source"},
      {1280, 720, true, "smaller, same shape"},
      {0, 1080, true, "empty side"},
      {nan, 1080, true, "not a number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(requiresVideoComposition(c.width, c.height, 1920, 1080), c.expected);
  }
  EXPECT_TRUE(requiresVideoComposition(1920, 1080, 1920, 0));
}

TEST(SourcePictureStreamTest, CenterCropKeepsTheMiddleOfTheWiderSide) {
  EXPECT_EQ(centerCrop(1920, 1080, 9.0 / 16.0), (CropRect{656.25, 0, 607.5, 1080}));
  EXPECT_EQ(centerCrop(1080, 1920, 16.0 / 9.0), (CropRect{0, 656.25, 1080, 607.5}));
  EXPECT_EQ(centerCrop(1920, 1080, 16.0 / 9.0), (CropRect{0, 0, 1920, 1080}));
  EXPECT_EQ(centerCrop(1920, 1080, std::numeric_limits<double>::quiet_NaN()), (CropRect{0, 0, 1920, 1080}));
}

// A source whose every column carries its own x as blue: the crop of a 4:1 picture to a square
// shows columns from a quarter to three quarters of the width.
TEST(SourcePictureStreamTest, DrawCenterCropFillsTheTargetFromTheCropOnly) {
  constexpr int kWidth = 200;
  constexpr int kHeight = 50;
  std::vector<std::uint8_t> source(kWidth * kHeight * 4);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      std::uint8_t* p = &source[(y * kWidth + x) * 4];
      p[0] = static_cast<std::uint8_t>(x);
      p[1] = 0;
      p[2] = 0;
      p[3] = 255;
    }
  }
  std::vector<std::uint8_t> target(100 * 100 * 4, 0);
  graphics::ResampleScratch scratch;
  drawCenterCrop({source.data(), kWidth, kHeight, kWidth * 4}, {target.data(), 100, 100, 100 * 4}, 1.0, scratch);
  for (int y : {0, 99}) {
    SCOPED_TRACE(y);
    const std::uint8_t* row = &target[y * 100 * 4];
    EXPECT_NEAR(row[0], 75, 1);
    EXPECT_NEAR(row[99 * 4], 124, 1);
    EXPECT_EQ(row[3], 255);
  }
}

TEST(SourcePictureStreamTest, FrameCountCoversTheDurationOnTheFrameGrid) {
  EXPECT_EQ(SourcePictureStream::frameCountFor(10, 60), 600);
  EXPECT_EQ(SourcePictureStream::frameCountFor(10.005, 60), 601);
  EXPECT_EQ(SourcePictureStream::frameCountFor(1.0 / 3, 30), 10);
  EXPECT_EQ(SourcePictureStream::frameCountFor(0, 30), 0);
  EXPECT_EQ(SourcePictureStream::frameCountFor(std::numeric_limits<double>::quiet_NaN(), 30), 0);
  EXPECT_EQ(SourcePictureStream::frameCountFor(std::numeric_limits<double>::infinity(), 30), 0);
}

}  // namespace source_picture_stream_test
}  // namespace zividadaz
