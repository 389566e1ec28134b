// Blending over premultiplied pixels: exact results on known values, and vectorised loops that
// give the scalar twins' bytes on every input.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/graphics/PixelBlend.h"

namespace zividadaz::graphics {
namespace pixel_blend_test {

std::vector<std::uint8_t> noise(std::size_t bytes, std::uint32_t seed, bool premultiplied) {
  std::vector<std::uint8_t> out(bytes);
  std::uint32_t state = seed * 747796405u + 1;
  for (std::size_t i = 0; i < bytes; ++i) {
    state = state * 1664525u + 1013904223u;
    out[i] = static_cast<std::uint8_t>(state >> 24);
  }
  if (premultiplied) {
    for (std::size_t p = 0; p + 3 < bytes; p += 4) {
      // Every fourth pixel opaque, to take the opaque shortcut too.
      if ((p / 4) % 4 == 0) out[p + 3] = 255;
      for (int c = 0; c < 3; ++c) out[p + static_cast<std::size_t>(c)] = std::min(out[p + static_cast<std::size_t>(c)], out[p + 3]);
    }
  }
  return out;
}

TEST(PixelBlendTest, KnownValues) {
  // Half-transparent red over opaque blue.
  std::uint8_t pixel[4] = {0, 0, 128, 128};
  const std::uint8_t under[4] = {255, 0, 0, 255};
  overRow(pixel, under, 1, LoopKind::scalar);
  EXPECT_EQ(pixel[0], 127);
  EXPECT_EQ(pixel[2], 128);
  EXPECT_EQ(pixel[3], 255);
  // An opaque pixel seen through 0 coverage is the pixel under it; through full coverage itself.
  std::uint8_t seen[8] = {10, 20, 30, 255, 10, 20, 30, 255};
  const std::uint8_t coverage[2] = {0, 255};
  const std::uint8_t below[8] = {1, 2, 3, 255, 1, 2, 3, 255};
  coverageOverRow(seen, coverage, below, 2, LoopKind::scalar);
  EXPECT_EQ(std::vector<int>(seen, seen + 8), (std::vector<int>{1, 2, 3, 255, 10, 20, 30, 255}));
}

TEST(PixelBlendTest, VectorisedLoopsMatchTheScalarTwins) {
  constexpr int kCount = 1003;  // not a multiple of the vector width
  const std::vector<std::uint8_t> pixels = noise(kCount * 4, 1, true);
  const std::vector<std::uint8_t> under = noise(kCount * 4, 2, true);
  const std::vector<std::uint8_t> coverage = noise(kCount, 3, false);
  auto both = [&](auto&& run) {
    std::vector<std::uint8_t> a = pixels;
    std::vector<std::uint8_t> b = pixels;
    run(a.data(), LoopKind::vectorised);
    run(b.data(), LoopKind::scalar);
    EXPECT_EQ(a, b);
  };
  both([&](std::uint8_t* p, LoopKind loop) { overRow(p, under.data(), kCount, loop); });
  both([&](std::uint8_t* p, LoopKind loop) { coverageOverRow(p, coverage.data(), under.data(), kCount, loop); });
  both([&](std::uint8_t* p, LoopKind loop) { scaleRow(p, kCount, 77, loop); });
  // A lift that would carry past 255 stops there.
  both([&](std::uint8_t* p, LoopKind loop) { scaleAndLiftRow(p, kCount, 200, 56, loop); });
  both([&](std::uint8_t* p, LoopKind loop) { scaleAndLiftRow(p, kCount, 256, 9, loop); });
  for (const int divisor : {2, 3, 7, 16}) {
    SCOPED_TRACE(divisor);
    std::vector<std::uint16_t> sums(kCount * 4, 0);
    std::vector<std::uint16_t> scalarSums(kCount * 4, 0);
    for (int layer = 0; layer < divisor; ++layer) {
      const std::vector<std::uint8_t> values = noise(kCount * 4, 10 + static_cast<std::uint32_t>(layer), false);
      accumulateRow(sums.data(), values.data(), kCount, 1, LoopKind::vectorised);
      accumulateRow(scalarSums.data(), values.data(), kCount, 1, LoopKind::scalar);
    }
    EXPECT_EQ(sums, scalarSums);
    both([&](std::uint8_t* p, LoopKind loop) { averageRow(sums.data(), p, kCount, divisor, loop); });
  }
}

TEST(PixelBlendTest, AveragesOfEqualLayersAreExact) {
  for (const int divisor : {2, 3, 5, 7, 11, 16, 128}) {
    for (int value = 0; value < 256; ++value) {
      const std::vector<std::uint8_t> layer(4, static_cast<std::uint8_t>(value));
      std::vector<std::uint16_t> sums(4, 0);
      accumulateRow(sums.data(), layer.data(), 1, static_cast<std::uint16_t>(divisor));
      std::uint8_t out[4] = {};
      averageRow(sums.data(), out, 1, divisor);
      ASSERT_EQ(out[0], value) << divisor;
    }
  }
}

TEST(PixelBlendTest, OpacityScalesAllFourChannels) {
  std::vector<std::uint8_t> pixels = {200, 100, 50, 255, 2, 4, 6, 8};
  BgraView view{pixels.data(), 2, 1, 8};
  applyingOpacity(view, 0.999);
  EXPECT_EQ(pixels, (std::vector<std::uint8_t>{200, 100, 50, 255, 2, 4, 6, 8}));
  applyingOpacity(view, 0.5);
  EXPECT_EQ(pixels, (std::vector<std::uint8_t>{100, 50, 25, 128, 1, 2, 3, 4}));
  applyingOpacity(view, -3);
  EXPECT_EQ(pixels, std::vector<std::uint8_t>(8, 0));
}

}  // namespace pixel_blend_test
}  // namespace zividadaz::graphics
