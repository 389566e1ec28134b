// The one resample of every exported frame: exact copies where nothing moves, edge pixels beyond
// the clamp interval, and a vectorised loop that gives exactly the scalar loop's bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <string>
#include <vector>

#include "engine/graphics/SeparableResampler.h"
#include "tests/support/TestPictures.h"

namespace zividadaz::graphics {
namespace separable_resampler_test {

using testing::largestChannelDifference;
using testing::pixelAt;
using testing::positionPixel;

TEST(SeparableResamplerTest, UnitMapsCopyExactly) {
  media::VideoFrame source = testing::positionPatternFrame(300, 200);
  media::VideoFrame target = testing::uniformFrame(300, 200, 0);
  ResampleScratch scratch;
  for (const LoopKind loop : {LoopKind::vectorised, LoopKind::scalar}) {
    resample(testing::viewOf(source), testing::viewOf(target), {0, 0, 300, 200}, {}, {}, scratch, loop);
    EXPECT_EQ(largestChannelDifference(testing::viewOf(source), testing::viewOf(target)), 0);
  }
  // A whole-pixel shift is still a copy.
  resample(testing::viewOf(source), testing::viewOf(target), {0, 0, 100, 50}, {{1, 7}}, {{1, 3}}, scratch);
  EXPECT_EQ(pixelAt(testing::viewOf(target), 10, 20), positionPixel(17, 23));
}

TEST(SeparableResamplerTest, ClampedPositionsRepeatTheEdgePixels) {
  media::VideoFrame source = testing::positionPatternFrame(100, 100);
  media::VideoFrame target = testing::uniformFrame(100, 100, 0);
  ResampleScratch scratch;
  // Source pixels 20..59 across and 30..69 down are kept, shown 1:1 at their own places.
  const ResampleAxis x{{1, 0}, 20, 60};
  const ResampleAxis y{{1, 0}, 30, 70};
  resample(testing::viewOf(source), testing::viewOf(target), {0, 0, 100, 100}, x, y, scratch);
  const ConstBgraView out = testing::viewOf(target);
  EXPECT_EQ(pixelAt(out, 40, 40), positionPixel(40, 40));
  EXPECT_EQ(pixelAt(out, 0, 40), positionPixel(20, 40));
  EXPECT_EQ(pixelAt(out, 99, 40), positionPixel(59, 40));
  EXPECT_EQ(pixelAt(out, 5, 99), positionPixel(20, 69));
  EXPECT_EQ(pixelAt(out, 80, 0), positionPixel(59, 30));
}

TEST(SeparableResamplerTest, WritesOnlyTheRegion) {
  media::VideoFrame source = testing::uniformFrame(64, 64, 0xFF102030u);
  media::VideoFrame target = testing::uniformFrame(64, 64, 0x01020304u);
  ResampleScratch scratch;
  resample(testing::viewOf(source), testing::viewOf(target), {8, 4, 16, 10}, {{0.5, 0}}, {{0.5, 0}}, scratch);
  const ConstBgraView out = testing::viewOf(target);
  EXPECT_EQ(pixelAt(out, 8, 4), 0xFF102030u);
  EXPECT_EQ(pixelAt(out, 23, 13), 0xFF102030u);
  EXPECT_EQ(pixelAt(out, 7, 4), 0x01020304u);
  EXPECT_EQ(pixelAt(out, 24, 13), 0x01020304u);
  EXPECT_EQ(pixelAt(out, 8, 14), 0x01020304u);
}

TEST(SeparableResamplerTest, UniformPicturesStayUniformAtAnyScale) {
  media::VideoFrame source = testing::uniformFrame(97, 61, 0x80402010u);
  media::VideoFrame target = testing::uniformFrame(200, 150, 0);
  ResampleScratch scratch;
  for (const double scale : {0.37, 1.0, 1.5, 2.0, 3.7, 9.0}) {
    SCOPED_TRACE(scale);
    resample(testing::viewOf(source), testing::viewOf(target), {0, 0, 200, 150}, {{scale, -3.3}, 0, 97},
             {{scale, 1.25}, 0, 61}, scratch);
    const media::VideoFrame expected = testing::uniformFrame(200, 150, 0x80402010u);
    EXPECT_EQ(largestChannelDifference(testing::viewOf(target), {expected.data(), 200, 150, expected.stride()}), 0);
  }
}

TEST(SeparableResamplerTest, DownscalingAveragesTheCoveredPixels) {
  // Columns alternate black and white; halving gives mid grey, not a shimmer of either.
  media::VideoFrame source = media::VideoFrame::allocate(8, 2);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 8; ++x) {
      const std::uint32_t v = x % 2 == 0 ? 0xFF000000u : 0xFFFFFFFFu;
      std::memcpy(source.row(y) + 4 * x, &v, 4);
    }
  }
  media::VideoFrame target = testing::uniformFrame(4, 1, 0);
  ResampleScratch scratch;
  resample(testing::viewOf(source), testing::viewOf(target), {0, 0, 4, 1}, {{2, 0}}, {{2, 0}}, scratch);
  for (int x = 0; x < 4; ++x) EXPECT_EQ(pixelAt(testing::viewOf(target), x, 0), 0xFF808080u) << x;
}

TEST(SeparableResamplerTest, VectorisedLoopMatchesTheScalarTwin) {
  struct Case {
    std::string name;
    int sourceWidth;
    int sourceHeight;
    ResampleAxis x;
    ResampleAxis y;
  };
  const Case cases[] = {
      {"zoom 1.5", 193, 121, {{1 / 1.5, 20.3}}, {{1 / 1.5, 11.7}}},
      {"shrink 2.6 with clamps", 401, 257, {{2.6, -4}, 10.5, 380.2}, {{2.6, 3}, 2, 240}},
      {"odd shrink", 333, 177, {{1.37, 0.1}}, {{1.91, 0.4}}},
      {"tiny source", 1, 3, {{0.25, 0}}, {{0.5, 0}}},
      {"far outside", 50, 40, {{1, -500}}, {{1, 900}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    media::VideoFrame source = testing::noiseFrame(c.sourceWidth, c.sourceHeight, 7);
    media::VideoFrame scalar = testing::uniformFrame(203, 131, 0);
    ResampleScratch scratch;
    resample(testing::viewOf(source), testing::viewOf(scalar), {1, 2, 201, 128}, c.x, c.y, scratch, LoopKind::scalar);
    for (const LoopKind loop : {LoopKind::vectorised, LoopKind::baseline}) {
      media::VideoFrame vector = testing::uniformFrame(203, 131, 0);
      resample(testing::viewOf(source), testing::viewOf(vector), {1, 2, 201, 128}, c.x, c.y, scratch, loop);
      EXPECT_EQ(largestChannelDifference(testing::viewOf(vector), testing::viewOf(scalar)), 0);
    }
  }
}

// Both passes from the tap tables, one whole row at a time, straight from the source.
std::uint8_t referenceChannel(ConstBgraView source, const TapTable& tx, const TapTable& ty, int i, int j, int c) {
  const auto tap = [](const TapTable& t, int target, int k, int length) {
    return std::pair{std::min(t.first[static_cast<std::size_t>(target)] + k, length - 1),
                     t.weights[static_cast<std::size_t>(target) * static_cast<std::size_t>(t.taps) +
                               static_cast<std::size_t>(k)]};
  };
  std::int32_t down = 1 << 13;
  for (int k = 0; k < ty.taps; ++k) {
    const auto [row, weight] = tap(ty, i, k, source.height);
    std::int32_t across = 1 << 13;
    for (int m = 0; m < tx.taps; ++m) {
      const auto [column, w] = tap(tx, j, m, source.width);
      across += w * source.row(row)[4 * column + c];
    }
    down += weight * std::clamp(across >> 14, 0, 255);
  }
  return static_cast<std::uint8_t>(std::clamp(down >> 14, 0, 255));
}

TEST(SeparableResamplerTest, TallPicturesGiveTheTwoPassesOfTheTapTables) {
  // Tall sources, so the rows resampled across are reused and replaced many times over.
  struct Case {
    const char* name;
    ResampleAxis x;
    ResampleAxis y;
  };
  const Case cases[] = {
      {"shrink 7.3 down", {{1.3, 0.2}}, {{7.3, 0.4}}},
      {"enlarge 2.7", {{0.8, 1}}, {{0.37, 3.1}}},
      {"rows as they stand", {{1.7, 0}}, {{1, 5}}},
  };
  media::VideoFrame source = testing::noiseFrame(61, 1500, 11);
  const ConstBgraView in = testing::viewOf(source);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const LoopKind loop : {LoopKind::vectorised, LoopKind::baseline, LoopKind::scalar}) {
      media::VideoFrame target = testing::uniformFrame(40, 190, 0);
      ResampleScratch scratch;
      resample(in, testing::viewOf(target), {0, 0, 40, 190}, c.x, c.y, scratch, loop);
      int mismatches = 0;
      for (int i = 0; i < 190; ++i) {
        for (int j = 0; j < 40; ++j) {
          for (int channel = 0; channel < 4; ++channel) {
            if (target.row(i)[4 * j + channel] != referenceChannel(in, scratch.x, scratch.y, i, j, channel)) {
              ++mismatches;
            }
          }
        }
      }
      EXPECT_EQ(mismatches, 0) << static_cast<int>(loop);
    }
  }
}

TEST(SeparableResamplerTest, EmptyOrOutOfRangeRegionsDoNothing) {
  media::VideoFrame source = testing::uniformFrame(4, 4, 0xFFFFFFFFu);
  media::VideoFrame target = testing::uniformFrame(4, 4, 0);
  ResampleScratch scratch;
  resample(testing::viewOf(source), testing::viewOf(target), {0, 0, 0, 4}, {}, {}, scratch);
  resample(testing::viewOf(source), testing::viewOf(target), {-1, 0, 2, 2}, {}, {}, scratch);
  resample({}, testing::viewOf(target), {0, 0, 4, 4}, {}, {}, scratch);
  EXPECT_EQ(pixelAt(testing::viewOf(target), 0, 0), 0u);
  // A region running past the target is cut to it.
  resample(testing::viewOf(source), testing::viewOf(target), {2, 2, 10, 10}, {}, {}, scratch);
  EXPECT_EQ(pixelAt(testing::viewOf(target), 3, 3), 0xFFFFFFFFu);
}

TEST(SeparableResamplerTest, PrebuiltFiltersDrawAsBuiltAndRefuseOtherSizes) {
  const ResampleAxis x{{1.7, 2.2}, 0, 160};
  const ResampleAxis y{{1.3, -1.5}, 0, 90};
  TapTable tx;
  TapTable ty;
  tx.build(x, 160, 4, 80);
  ty.build(y, 90, 3, 60);
  media::VideoFrame source = testing::noiseFrame(160, 90, 3);
  media::VideoFrame expected = testing::uniformFrame(96, 72, 0);
  media::VideoFrame drawn = testing::uniformFrame(96, 72, 0);
  ResampleScratch scratch;
  std::vector<std::uint8_t> rows;
  resample(testing::viewOf(source), testing::viewOf(expected), {4, 3, 80, 60}, x, y, scratch);
  resample(testing::viewOf(source), testing::viewOf(drawn), {4, 3, 80, 60}, tx, ty, rows);
  EXPECT_EQ(largestChannelDifference(testing::viewOf(drawn), testing::viewOf(expected)), 0);

  // Tables that would read past a smaller source, or write past the region, draw nothing.
  media::VideoFrame small = testing::uniformFrame(40, 30, 0xFFFFFFFFu);
  media::VideoFrame untouched = testing::uniformFrame(96, 72, 0);
  resample(testing::viewOf(small), testing::viewOf(untouched), {4, 3, 80, 60}, tx, ty, rows);
  resample(testing::viewOf(source), testing::viewOf(untouched), {4, 3, 40, 60}, tx, ty, rows);
  resample(testing::viewOf(source), testing::viewOf(untouched), {20, 3, 80, 60}, tx, ty, rows);
  media::VideoFrame blank = testing::uniformFrame(96, 72, 0);
  EXPECT_EQ(largestChannelDifference(testing::viewOf(untouched), testing::viewOf(blank)), 0);
}

}  // namespace separable_resampler_test
}  // namespace zividadaz::graphics
