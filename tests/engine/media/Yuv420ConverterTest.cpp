#include "engine/media/Yuv420Converter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

extern "C" {
#include <libswscale/swscale.h>
}

#include "engine/media/FfmpegHandles.h"

namespace zividadaz::media {
namespace yuv420_converter_test {

// A BGRA picture with rows padded past their pixels, as grabbed frames are.
struct Picture {
  int width;
  int height;
  int stride;
  std::vector<std::uint8_t> bytes;

  Picture(int w, int h) : width(w), height(h), stride(w * 4 + 12), bytes(static_cast<std::size_t>(stride) * h) {}
  std::uint8_t* pixel(int x, int y) { return bytes.data() + static_cast<std::ptrdiff_t>(y) * stride + 4 * x; }
  BgraPixels pixels() const { return BgraPixels{bytes.data(), stride, width, height}; }
};

Picture randomPicture(int width, int height, unsigned seed, int blockSide = 1) {
  Picture picture(width, height);
  std::mt19937 random(seed);
  std::vector<std::uint32_t> blocks(static_cast<std::size_t>(width) * height);
  for (auto& block : blocks) block = random();
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const std::uint32_t value = blocks[static_cast<std::size_t>(y / blockSide) * width + x / blockSide];
      std::uint8_t* p = picture.pixel(x, y);
      p[0] = value & 0xFF;
      p[1] = (value >> 8) & 0xFF;
      p[2] = (value >> 16) & 0xFF;
      p[3] = 255;
    }
  }
  return picture;
}

FramePtr yuvFrame(int width, int height) {
  FramePtr frame(av_frame_alloc());
  frame->format = AV_PIX_FMT_YUV420P;
  frame->width = width;
  frame->height = height;
  checkFfmpeg(av_frame_get_buffer(frame.get(), 64), "buffer");
  return frame;
}

// Every sample of the three planes as one list, for comparisons.
std::vector<int> planes(const AVFrame& frame) {
  std::vector<int> samples;
  for (int plane = 0; plane < 3; ++plane) {
    const int width = plane == 0 ? frame.width : frame.width / 2;
    const int height = plane == 0 ? frame.height : frame.height / 2;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) samples.push_back(frame.data[plane][y * frame.linesize[plane] + x]);
    }
  }
  return samples;
}

TEST(Yuv420ConverterTest, TheVectorisedLoopMatchesTheScalarOneByteForByte) {
  struct Case {
    int sourceWidth, sourceHeight, targetWidth, targetHeight;
  };
  const Case cases[] = {
      {64, 48, 64, 48},     {1920, 8, 1920, 8},  {17, 9, 18, 10},  {1, 1, 2, 2},
      {33, 35, 34, 36},     {1001, 7, 1002, 8},  {40, 20, 16, 10},  // a source larger than the target
      {10, 6, 64, 32},  // and a smaller one
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.sourceWidth) + "x" + std::to_string(c.sourceHeight) + " -> " +
                 std::to_string(c.targetWidth) + "x" + std::to_string(c.targetHeight));
    const Picture picture = randomPicture(c.sourceWidth, c.sourceHeight, 7);
    FramePtr fast = yuvFrame(c.targetWidth, c.targetHeight);
    FramePtr plain = yuvFrame(c.targetWidth, c.targetHeight);
    convertBgraToYuv420(picture.pixels(), *fast);
    convertBgraToYuv420Scalar(picture.pixels(), *plain);
    EXPECT_EQ(planes(*fast), planes(*plain));
  }
}

TEST(Yuv420ConverterTest, AgreesWithSwscalesBt709LimitedRangeWithinOne) {
  const int width = 96;
  const int height = 64;
  // Chroma is compared on pictures of uniform 2×2 blocks, where swscale's point sampling of
  // chroma and our block mean agree; luma on every picture.
  struct Case {
    const char* name;
    Picture picture;
  };
  Case cases[] = {{"2x2 blocks", randomPicture(width, height, 11, 2)}, {"noise", randomPicture(width, height, 12)}};
  SwsContextPtr swscale(sws_getContext(width, height, AV_PIX_FMT_BGRA, width, height, AV_PIX_FMT_YUV420P,
                                       SWS_POINT | SWS_ACCURATE_RND, nullptr, nullptr, nullptr));
  ASSERT_TRUE(swscale);
  const int* bt709 = sws_getCoefficients(SWS_CS_ITU709);
  sws_setColorspaceDetails(swscale.get(), bt709, 1, bt709, 0, 0, 1 << 16, 1 << 16);
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    FramePtr ours = yuvFrame(width, height);
    FramePtr oracle = yuvFrame(width, height);
    convertBgraToYuv420(c.picture.pixels(), *ours);
    const std::uint8_t* source[1] = {c.picture.bytes.data()};
    const int stride[1] = {c.picture.stride};
    sws_scale(swscale.get(), source, stride, 0, height, oracle->data, oracle->linesize);
    const bool blocks = std::string(c.name) == "2x2 blocks";
    for (int plane = 0; plane < (blocks ? 3 : 1); ++plane) {
      const int planeWidth = plane == 0 ? width : width / 2;
      const int planeHeight = plane == 0 ? height : height / 2;
      int worst = 0;
      for (int y = 0; y < planeHeight; ++y) {
        for (int x = 0; x < planeWidth; ++x) {
          worst = std::max(worst, std::abs(ours->data[plane][y * ours->linesize[plane] + x] -
                                           oracle->data[plane][y * oracle->linesize[plane] + x]));
        }
      }
      EXPECT_LE(worst, 1) << "plane " << plane;
    }
  }
}

TEST(Yuv420ConverterTest, KnownColoursAndEdgesRepeatedIntoThePadding) {
  struct Case {
    const char* name;
    std::uint8_t blue, green, red;
    int y, u, v;
  };
  const Case cases[] = {
      {"white", 255, 255, 255, 235, 128, 128},
      {"black", 0, 0, 0, 16, 128, 128},
      {"red", 0, 0, 255, 63, 102, 240},
      {"blue", 255, 0, 0, 32, 240, 118},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // 3×3 of the colour into 4×4: the padding column and row repeat it.
    Picture picture(3, 3);
    for (int y = 0; y < 3; ++y) {
      for (int x = 0; x < 3; ++x) {
        std::uint8_t* p = picture.pixel(x, y);
        p[0] = c.blue;
        p[1] = c.green;
        p[2] = c.red;
        p[3] = 255;
      }
    }
    FramePtr frame = yuvFrame(4, 4);
    convertBgraToYuv420(picture.pixels(), *frame);
    const std::vector<int> samples = planes(*frame);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(samples[i], c.y) << "luma " << i;
    for (int i = 16; i < 20; ++i) EXPECT_EQ(samples[i], c.u) << "u " << i;
    for (int i = 20; i < 24; ++i) EXPECT_EQ(samples[i], c.v) << "v " << i;
  }
}

TEST(Yuv420ConverterTest, PictureSidesBecomeEvenAndAtLeastTwo) {
  const int sides[][2] = {{-1, 2}, {0, 2}, {1, 2}, {2, 2}, {3, 4}, {601, 602}, {1080, 1080}};
  for (const auto& side : sides) EXPECT_EQ(evenPictureSide(side[0]), side[1]) << side[0];
}

}  // namespace yuv420_converter_test
}  // namespace zividadaz::media
