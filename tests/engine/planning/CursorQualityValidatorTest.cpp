#include "engine/planning/CursorQualityValidator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace zividadaz {
namespace cursor_quality_validator_test {

using K = CursorGlyphKind;

constexpr double kInf = std::numeric_limits<double>::infinity();

std::vector<double> scalesOf(const CursorSharpnessReport& report) {
  std::vector<double> scales;
  for (const auto& sample : report.samples) scales.push_back(sample.scale);
  return scales;
}

TEST(CursorQualityValidatorTest, SamplesTheRangeByRunningSum) {
  struct Case {
    double minScale, maxScale, step;
    std::vector<double> scales;
    const char* what;
  };
  const Case cases[] = {
      {1, 2, 0.25, {1, 1.25, 1.5, 1.75, 2}, "both ends included"},
      {1, 1.1, 0.05, {1, 1.05, 1.1}, "fractional step"},
      // 1 + 0.1 + 0.1 + 0.1 lands a little above 1.3; the tolerance keeps it.
      {1, 1.3, 0.1, {1, 1.1, 1.2, 1.3}, "rounding in the running sum"},
      {1.5, 1.5, 0.25, {1.5}, "a single scale"},
      {2, 1, 0.25, {}, "inverted range"},
      {1, 2, 0, {}, "no step"},
      {1, 2, -0.25, {}, "negative step"},
      {1, 2, std::nan(""), {}, "step not a number"},
      {1, kInf, 0.25, {}, "endless range"},
      {-kInf, 1, 0.25, {}, "endless start"},
      // The step vanishes against 1: one scale, not an endless walk over the same one.
      {1, 2, 1e-17, {1}, "step lost to rounding"},
  };
  const CursorQualityValidator validator;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const CursorSharpnessReport report = validator.analyzeSharpness(K::copy, c.minScale, c.maxScale, c.step);
    const std::vector<double> scales = scalesOf(report);
    ASSERT_EQ(scales.size(), c.scales.size());
    for (std::size_t i = 0; i < scales.size(); ++i) {
      EXPECT_NEAR(scales[i], c.scales[i], 1e-12);
      EXPECT_EQ(report.samples[i].glyph, K::copy);
    }
  }
  EXPECT_GT(validator.analyzeSharpness(K::copy, 1, 1.3, 0.1).samples.back().scale, 1.3);
  EXPECT_EQ(validator.analyzeDefaultArrowSharpness(1, 1.5, 0.5).samples.front().glyph, K::arrow);
}

TEST(CursorQualityValidatorTest, ReportSummaries) {
  const CursorSharpnessReport empty;
  EXPECT_EQ(empty.minimumEdgeEnergy(), 0);
  EXPECT_EQ(empty.maximumTransitionRatio(), 1);

  const CursorSharpnessReport report{{{K::arrow, 1, 0.7, 0.3}, {K::arrow, 1.25, 0.5, 0.2}, {K::arrow, 1.5, 0.9, 0.6}}};
  EXPECT_EQ(report.minimumEdgeEnergy(), 0.5);
  EXPECT_EQ(report.maximumTransitionRatio(), 0.6);
}

TEST(CursorQualityValidatorTest, PixelAlignedEdgesHaveNoHalfTones) {
  // At 5 pixels per point every iBeam edge (x 4, 8.2, 11.8, 16; y 1, 4, 22, 25) lies on a pixel
  // boundary: each edge pixel is pure black or white and sees a full step (gradient 1, up to
  // sqrt(2) at corners).
  const CursorQualityValidator validator;
  const CursorSharpnessReport report = validator.analyzeSharpness(K::iBeam, 5 / 3.8, 5 / 3.8, 1);
  ASSERT_EQ(report.samples.size(), 1u);
  const CursorSharpnessSample& sample = report.samples.front();
  EXPECT_EQ(sample.transitionRatio, 0);
  EXPECT_GE(sample.edgeEnergy, 1);
  EXPECT_LT(sample.edgeEnergy, std::sqrt(2.0));

  // Off the grid the same glyph shows half-tones on its edges.
  const CursorSharpnessSample blurred = validator.analyzeSharpness(K::iBeam, 1.1, 1.1, 1).samples.at(0);
  EXPECT_GT(blurred.transitionRatio, 0);
  EXPECT_LT(blurred.edgeEnergy, sample.edgeEnergy);
}

TEST(CursorQualityValidatorTest, ImageWithoutEdgesMeasuresAsBlurred) {
  // A zero scale draws nothing: no edge pixel, so energy 0 and ratio 1, and the verdict fails.
  const CursorQualityValidator validator;
  const CursorSharpnessReport report = validator.analyzeSharpness(K::arrow, 0, 0, 1);
  ASSERT_EQ(report.samples.size(), 1u);
  EXPECT_EQ(report.samples.front(), (CursorSharpnessSample{K::arrow, 0, 0, 1}));
  EXPECT_FALSE(validator.validateGlyphSharpness(K::arrow, 0, 0));
}

TEST(CursorQualityValidatorTest, EveryGlyphRendersCrisplyAcrossTheUserSizes) {
  const CursorQualityValidator validator;
  for (K kind : allCases<K>()) {
    SCOPED_TRACE(std::string(rawValue(kind)));
    EXPECT_TRUE(validator.validateGlyphSharpness(kind, 1, 2.5));
  }
  EXPECT_TRUE(validator.validateDefaultArrowSharpness(1, 2.5));
  // Clipped by the image's edge, the glyph still measures only its own edges.
  EXPECT_TRUE(validator.validateDefaultArrowSharpness(20, 20));
}

TEST(CursorQualityValidatorTest, VerdictFailsWithoutSamples) {
  const CursorQualityValidator validator;
  EXPECT_FALSE(validator.validateGlyphSharpness(K::arrow, 2, 1));
  EXPECT_FALSE(validator.validateDefaultArrowSharpness(1, kInf));
}

}  // namespace cursor_quality_validator_test
}  // namespace zividadaz
