#include "engine/planning/MotionBlurEngine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "tests/support/JsonDecoding.h"

namespace zividadaz {
namespace motion_blur_engine_test {

using testing::decodeJson;
using testing::expectDecodeFailures;
using testing::roundTrip;

const MotionBlurEngine kEngine;

void expectOffsets(const std::vector<double>& actual, const std::vector<double>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < actual.size(); ++i) EXPECT_DOUBLE_EQ(actual[i], expected[i]) << "offset " << i;
}

TEST(MotionBlurEngineTest, PreviewPlanSpreadsFourSamplesSymmetricallyOverTheShutter) {
  const MotionBlurPlan plan = kEngine.plan(MotionBlurStyle{0.65}, MotionBlurQualityMode::preview, 30);
  EXPECT_EQ(plan.intensity, 0.65);
  EXPECT_EQ(plan.sampleCount, 4);
  expectOffsets(plan.temporalOffsets, {-0.65 / 60, -0.65 / 180, 0.65 / 180, 0.65 / 60});
}

TEST(MotionBlurEngineTest, ExportPlanTakesSixteenEvenSteps) {
  const MotionBlurPlan plan = kEngine.plan(MotionBlurStyle{0.18}, MotionBlurQualityMode::export_, 60);
  const double shutter = 0.18 / 60;
  EXPECT_EQ(plan.sampleCount, 16);
  ASSERT_EQ(plan.temporalOffsets.size(), 16u);
  EXPECT_EQ(plan.temporalOffsets.front(), -shutter / 2);
  EXPECT_EQ(plan.temporalOffsets.back(), shutter / 2);
  for (std::size_t i = 1; i < 16; ++i) {
    EXPECT_NEAR(plan.temporalOffsets[i] - plan.temporalOffsets[i - 1], shutter / 15, 1e-15) << i;
  }
}

TEST(MotionBlurEngineTest, FrameRatesOutsideOneTo240PlanAs60Or240) {
  struct Case {
    double frameRate, plannedAs;
  };
  const double inf = std::numeric_limits<double>::infinity();
  const Case cases[] = {
      {0, 60},     {std::nan(""), 60}, {inf, 60}, {-inf, 60}, {-30, 60}, {0.5, 60},
      {1000, 240}, {240, 240},         {1, 1},    {24, 24},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.frameRate);
    const MotionBlurPlan plan = kEngine.plan(MotionBlurStyle{0.6}, MotionBlurQualityMode::preview, c.frameRate);
    EXPECT_DOUBLE_EQ(plan.temporalOffsets.back(), 0.6 / c.plannedAs / 2);
  }
}

TEST(MotionBlurEngineTest, IntensityIsClampedBeforePlanning) {
  const MotionBlurPlan strong = kEngine.plan(MotionBlurStyle{2}, MotionBlurQualityMode::preview, 60);
  EXPECT_EQ(strong.intensity, 0.65);
  EXPECT_DOUBLE_EQ(strong.temporalOffsets.back(), 0.65 / 120);

  // Still sampled four times, all at the frame's own time.
  const MotionBlurPlan none = kEngine.plan(MotionBlurStyle{-1}, MotionBlurQualityMode::preview, 60);
  EXPECT_EQ(none.intensity, 0);
  EXPECT_EQ(none.temporalOffsets, (std::vector<double>{0, 0, 0, 0}));
}

TEST(MotionBlurEngineTest, SampleTimesStayWithinTheClip) {
  const MotionBlurPlan plan =
      MotionBlurPlan::make({.intensity = 0.5, .sampleCount = 4, .temporalOffsets = {-0.2, -0.1, 0.1, 0.2}});
  struct Case {
    const char* name;
    double center, duration;
    std::vector<double> expected;
  };
  const Case cases[] = {
      {"inside", 5, 10, {4.8, 4.9, 5.1, 5.2}},
      {"at the start", 0, 10, {0, 0, 0.1, 0.2}},
      {"at the end", 10, 10, {9.8, 9.9, 10, 10}},
      {"past the end", 12, 10, {10, 10, 10, 10}},
      {"negative centre counts as 0", -3, 10, {0, 0, 0.1, 0.2}},
      {"NaN centre counts as 0", std::nan(""), 10, {0, 0, 0.1, 0.2}},
      {"no duration: only kept above 0", 5, 0, {4.8, 4.9, 5.1, 5.2}},
      {"negative duration counts as 0", 0.1, -4, {0, 0, 0.2, 0.3}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    expectOffsets(kEngine.sampleTimes(c.center, c.duration, plan), c.expected);
  }
}

TEST(MotionBlurEngineTest, PlanWithoutOffsetsSamplesTheClampedCentreOnce) {
  const MotionBlurPlan empty = MotionBlurPlan::make({.intensity = 0.3, .sampleCount = 4, .temporalOffsets = {}});
  EXPECT_EQ(kEngine.sampleTimes(3, 10, empty), (std::vector<double>{3}));
  EXPECT_EQ(kEngine.sampleTimes(-3, 10, empty), (std::vector<double>{0}));
  EXPECT_EQ(kEngine.sampleTimes(12, 10, empty), (std::vector<double>{10}));
}

TEST(MotionBlurEngineTest, SampleTimesIntoABufferReplaceItsContent) {
  const MotionBlurPlan plan = kEngine.plan(MotionBlurStyle{0.65}, MotionBlurQualityMode::export_, 30);
  std::vector<double> times{99, 98, 97};
  kEngine.sampleTimes(2, 10, plan, times);
  EXPECT_EQ(times, kEngine.sampleTimes(2, 10, plan));
  kEngine.sampleTimes(2, 10, MotionBlurPlan::make({.intensity = 0.65, .sampleCount = 1, .temporalOffsets = {0.5}}),
                      times);
  EXPECT_EQ(times, (std::vector<double>{2.5}));
}

TEST(MotionBlurEngineTest, DefaultIntensityIsHeldWithinZeroToPointThree) {
  EXPECT_EQ(kEngine.clampedDefaultIntensity(-1), 0);
  EXPECT_EQ(kEngine.clampedDefaultIntensity(0.18), 0.18);
  EXPECT_EQ(kEngine.clampedDefaultIntensity(0.3), 0.3);
  EXPECT_EQ(kEngine.clampedDefaultIntensity(0.5), 0.3);
}

TEST(MotionBlurPlanTest, MakeClampsIntensityAndCountButKeepsTheOffsets) {
  const MotionBlurPlan high =
      MotionBlurPlan::make({.intensity = 0.9, .sampleCount = 0, .temporalOffsets = {0.1, -0.1, 0.3}});
  EXPECT_EQ(high, (MotionBlurPlan{0.65, 1, {0.1, -0.1, 0.3}}));
  const MotionBlurPlan low = MotionBlurPlan::make({.intensity = -0.2, .sampleCount = -5, .temporalOffsets = {}});
  EXPECT_EQ(low, (MotionBlurPlan{0, 1, {}}));
}

TEST(MotionBlurPlanTest, JsonRoundTripsReadsWithoutClampingAndRequiresEveryKey) {
  const MotionBlurPlan plan = kEngine.plan(MotionBlurStyle{0.4}, MotionBlurQualityMode::preview, 30);
  EXPECT_EQ(roundTrip(plan), plan);
  EXPECT_EQ(decodeJson<MotionBlurPlan>(R"({"intensity": 3, "sampleCount": 0, "temporalOffsets": [1]})"),
            (MotionBlurPlan{3, 0, {1}}));
  expectDecodeFailures<MotionBlurPlan>({
      {R"({"sampleCount": 4, "temporalOffsets": []})", JsonDecodeErrorCase::keyNotFound, "intensity"},
      {R"({"intensity": 0, "temporalOffsets": []})", JsonDecodeErrorCase::keyNotFound, "sampleCount"},
      {R"({"intensity": 0, "sampleCount": 4})", JsonDecodeErrorCase::keyNotFound, "temporalOffsets"},
      {R"({"intensity": 0, "sampleCount": 4, "temporalOffsets": null})", JsonDecodeErrorCase::valueNotFound,
       "temporalOffsets"},
  });
}

TEST(MotionBlurPlanTest, EqualPlansHashAlike) {
  const std::hash<MotionBlurPlan> hash;
  const MotionBlurPlan a = kEngine.plan(MotionBlurStyle{0.3}, MotionBlurQualityMode::export_, 60);
  EXPECT_EQ(hash(a), hash(kEngine.plan(MotionBlurStyle{0.3}, MotionBlurQualityMode::export_, 60)));
  EXPECT_NE(hash(a), hash(kEngine.plan(MotionBlurStyle{0.3}, MotionBlurQualityMode::preview, 60)));
}

TEST(MotionBlurQualityModeTest, RawStringsAndSampleCounts) {
  EXPECT_EQ(rawValue(MotionBlurQualityMode::preview), "preview");
  EXPECT_EQ(rawValue(MotionBlurQualityMode::export_), "export");
  EXPECT_EQ(fromRaw<MotionBlurQualityMode>("Export"), std::nullopt);
  EXPECT_EQ(sampleCount(MotionBlurQualityMode::preview), 4);
  EXPECT_EQ(sampleCount(MotionBlurQualityMode::export_), 16);
}

}  // namespace motion_blur_engine_test
}  // namespace zividadaz
