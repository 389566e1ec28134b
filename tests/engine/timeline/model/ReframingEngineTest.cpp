#include "engine/timeline/model/ReframingEngine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace zividadaz {
namespace reframing_engine_test {

const ReframingEngine kEngine;
const Size2D kWide{1920, 1080};

ZoomSegment zoom(double scale, Vec2 focus = {0.5, 0.5}, double start = 1) {
  return ZoomSegment::make({.id = Uuid::random(),
                            .startTime = start,
                            .endTime = start + 2,
                            .focus = focus,
                            .scale = scale,
                            .enabled = false,
                            .mode = ZoomMode::manual,
                            .transitionStyle = ZoomTransitionStyle::gentle});
}

TEST(ReframingEngineTest, NarrowerOutputZoomsOutButNeverBelowOne) {
  struct Case {
    Size2D source;
    AspectPreset preset;
    double scale, expected;
  };
  const Case cases[] = {
      {kWide, AspectPreset::horizontal16x9, 1.9, 1.9},
      {kWide, AspectPreset::vertical9x16, 1.9, 1.482},
      {kWide, AspectPreset::square1x1, 1.9, 1.482},
      {kWide, AspectPreset::horizontal4x3, 1.9, 1.482},
      {kWide, AspectPreset::vertical3x4, 1.9, 1.482},
      {kWide, AspectPreset::vertical9x16, 1.2, 1},
      {kWide, AspectPreset::vertical9x16, 1, 1},
      {{1080, 1920}, AspectPreset::vertical9x16, 1.9, 1.9},
      {{1080, 1920}, AspectPreset::horizontal16x9, 1.9, 1.9},
      {{1440, 1080}, AspectPreset::horizontal4x3, 1.9, 1.9},
      {{1440, 1080}, AspectPreset::vertical3x4, 1.9, 1.482},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.source.width << "x" << c.source.height << " to " << rawValue(c.preset)
                                      << " at " << c.scale);
    EXPECT_DOUBLE_EQ(kEngine.reframed(zoom(c.scale), c.source, c.preset).scale, c.expected);
  }
}

TEST(ReframingEngineTest, NormalisedFocusIsKeptOffTheEdgesAndPixelFocusStays) {
  struct Case {
    Vec2 focus, expected;
  };
  const Case cases[] = {
      {{0.01, 0.99}, {0.05, 0.95}}, {{1.01, 0.5}, {0.95, 0.5}},    {{-0.02, 1.02}, {0.05, 0.95}},
      {{0.3, 0.6}, {0.3, 0.6}},     {{1.5, 0.5}, {1.5, 0.5}},      {{960, 540}, {960, 540}},
      {{0.5, -0.03}, {0.5, -0.03}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.focus.x << ", " << c.focus.y);
    // The same for an output of the recording's own shape: only the scale depends on the shape.
    EXPECT_EQ(kEngine.reframed(zoom(2, c.focus), kWide, AspectPreset::horizontal16x9).focus, c.expected);
    EXPECT_EQ(kEngine.reframed(zoom(2, c.focus), kWide, AspectPreset::vertical9x16).focus, c.expected);
  }
  const ZoomSegment nanFocus = zoom(2, {std::nan(""), 0.01});
  const ZoomSegment reframed = kEngine.reframed(nanFocus, kWide, AspectPreset::square1x1);
  EXPECT_TRUE(std::isnan(reframed.focus.x));
  EXPECT_EQ(reframed.focus.y, 0.01);
}

TEST(ReframingEngineTest, SourceWithoutAPositiveRatioLeavesSegmentsUntouched) {
  const ZoomSegment corner = zoom(1.9, {0, 0});
  for (const Size2D size : {Size2D{0, 0}, Size2D{1920, 0}, Size2D{-1920, 1080}, Size2D{std::nan(""), 1080}}) {
    SCOPED_TRACE(::testing::Message() << size.width << "x" << size.height);
    EXPECT_EQ(kEngine.reframed(corner, size, AspectPreset::vertical9x16), corner);
  }
}

TEST(ReframingEngineTest, EverythingButScaleAndFocusIsKept) {
  const ZoomSegment original = zoom(1.9, {0.01, 0.5});
  ZoomSegment expected = original;
  expected.scale = 1.9 * 0.78;
  expected.focus = {0.05, 0.5};
  EXPECT_EQ(kEngine.reframed(original, kWide, AspectPreset::vertical9x16), expected);
}

TEST(ReframingEngineTest, TrackIsReframedInOrderAndStoredSorted) {
  EXPECT_TRUE(kEngine.reframedTrack(ZoomTrack{}, kWide, AspectPreset::vertical9x16).segments.empty());

  const ZoomSegment late = zoom(1.9, {0.5, 0.5}, 8);
  const ZoomSegment early = zoom(1.2, {0.99, 0.5}, 2);
  const ZoomSegment tie = zoom(3, {0.5, 0.5}, 8);
  // Stored out of order, as a document may hold them: the result is in start order, equal starts
  // keeping theirs.
  const ZoomTrack reframed = kEngine.reframedTrack(ZoomTrack{{late, early, tie}}, kWide, AspectPreset::square1x1);
  ASSERT_EQ(reframed.segments.size(), 3u);
  EXPECT_EQ(reframed.segments[0], kEngine.reframed(early, kWide, AspectPreset::square1x1));
  EXPECT_EQ(reframed.segments[1], kEngine.reframed(late, kWide, AspectPreset::square1x1));
  EXPECT_EQ(reframed.segments[2], kEngine.reframed(tie, kWide, AspectPreset::square1x1));
}

TEST(ReframingEngineTest, AspectPresetRawValuesMatchExactly) {
  EXPECT_EQ(fromRaw<AspectPreset>("vertical9x16"), AspectPreset::vertical9x16);
  for (const char* raw : {"Vertical9x16", "VERTICAL9X16", "9:16", "", "vertical9x16 "}) {
    SCOPED_TRACE(raw);
    EXPECT_EQ(fromRaw<AspectPreset>(raw), std::nullopt);
  }
}

}  // namespace reframing_engine_test
}  // namespace zividadaz
