#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <random>

#include "app/editor/preview/PreviewGeometry.h"
#include "tests/app/editor/PreviewExpectations.h"

namespace zividadaz::app {
namespace preview_geometry_test {

using zividadaz::testing::expectRect;
using zividadaz::testing::expectRegion;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(PreviewGeometryTest, UnusableSourceSizesFallBackToFullHD) {
  struct Case {
    const char* name;
    std::optional<Size2D> size;
    Size2D expected;
  };
  const Case cases[] = {
      {"absent", std::nullopt, {1920, 1080}},
      {"zero", Size2D{0, 0}, {1920, 1080}},
      {"one bad side replaces both", Size2D{0, 1080}, {1920, 1080}},
      {"negative", Size2D{-5, 720}, {1920, 1080}},
      {"infinite", Size2D{kInf, 720}, {1920, 1080}},
      {"not a number", Size2D{1280, kNaN}, {1920, 1080}},
      {"usable", Size2D{2560, 1600}, {2560, 1600}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PreviewGeometry::resolvedSourceSize(c.size), c.expected);
  }
}

TEST(PreviewGeometryTest, FitsThePictureCentredInItsTarget) {
  expectRect(PreviewGeometry::fitRect({1920, 1080}, {0, 0, 400, 400}), {0, 87.5, 400, 225});
  expectRect(PreviewGeometry::fitRect({1080, 1920}, {10, 20, 400, 400}), {97.5, 20, 225, 400});
  // Nothing to fit into, or nothing to fit: the target unchanged.
  EXPECT_EQ(PreviewGeometry::fitRect({1920, 1080}, {10, 10, 0, 300}), (Rect2D{10, 10, 0, 300}));
  EXPECT_EQ(PreviewGeometry::fitRect({0, 1080}, {10, 10, 50, 300}), (Rect2D{10, 10, 50, 300}));
  EXPECT_EQ(PreviewGeometry::fitRect({kNaN, 1080}, {10, 10, 50, 300}), (Rect2D{10, 10, 50, 300}));
}

TEST(PreviewGeometryTest, PlacesThePictureInsideTheCanvasInset) {
  struct Case {
    const char* name;
    Size2D canvas;
    std::optional<Size2D> source;
    double inset;
    Rect2D expected;
  };
  const Case cases[] = {
      {"unknown size, inset 12", {600, 300}, std::nullopt, 12, {54.0 + 2.0 / 3.0, 12, 490.0 + 2.0 / 3.0, 276}},
      {"crop editor canvas", {600, 220}, std::nullopt, 12, {(600 - 196 * 16.0 / 9) / 2, 12, 196 * 16.0 / 9, 196}},
      {"negative inset counts as 0", {600, 300}, Size2D{600, 300}, -4, {0, 0, 600, 300}},
      {"NaN inset counts as 0", {600, 300}, Size2D{600, 300}, kNaN, {0, 0, 600, 300}},
      {"inset eats the canvas", {600, 300}, std::nullopt, 200, {}},
      {"inset of exactly half a side", {600, 24}, std::nullopt, 12, {}},
      {"empty canvas", {0, 300}, std::nullopt, 0, {}},
      {"infinite canvas", {kInf, 300}, std::nullopt, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    expectRect(PreviewGeometry::sourceRect(c.canvas, c.source, c.inset), c.expected);
  }
}

TEST(PreviewGeometryTest, MapsTheCropOntoThePictureWithItsYAxisFlipped) {
  const Rect2D picture{10, 20, 400, 200};
  expectRect(PreviewGeometry::cropSelectionRect(CropRegion::fullFrame(), picture), picture);
  // The bottom-left quarter lies in the lower half of the view.
  expectRect(PreviewGeometry::cropSelectionRect({0, 0, 0.5, 0.5}, picture), {10, 120, 200, 100});
  expectRect(PreviewGeometry::cropSelectionRect({0.5, 0.5, 0.5, 0.5}, picture), {210, 20, 200, 100});
  EXPECT_EQ(PreviewGeometry::cropSelectionRect({0.5, 0.5, 0.5, 0.5}, {10, 20, 0, 200}), Rect2D{});
}

TEST(PreviewGeometryTest, KeepsASelectionInsideThePictureAsAClampedRegion) {
  const Rect2D picture{10, 20, 400, 200};
  struct Case {
    const char* name;
    Rect2D selection;
    Rect2D within;
    CropRegion expected;
  };
  const Case cases[] = {
      {"30 pt past the right edge keeps its width", {250, 20, 190, 200}, picture, {0.525, 0, 0.475, 1}},
      {"1 pt wide widens to 5 %", {110, 70, 1, 100}, picture, {0.25, 0.25, 0.05, 0.5}},
      {"wider than the picture is cut to it", {-50, 20, 600, 100}, picture, {0, 0.5, 1, 0.5}},
      {"above the picture is pushed down", {10, -80, 200, 100}, picture, {0, 0.5, 0.5, 0.5}},
      {"NaN sides take the minimum", {10, 20, kNaN, kNaN}, picture, {0, 0.95, 0.05, 0.05}},
      {"NaN origin stays inside", {kNaN, kNaN, 200, 100}, picture, {0, 0.5, 0.5, 0.5}},
      {"zero-wide picture gives the full frame", {0, 0, 10, 10}, {10, 20, 0, 200}, CropRegion::fullFrame()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    expectRegion(PreviewGeometry::cropRegion(c.selection, c.within), c.expected);
  }
}

TEST(PreviewGeometryTest, ARegionSurvivesTheRoundTripThroughItsSelection) {
  std::mt19937 random(20261214);
  std::uniform_real_distribution<double> unit(0, 1);
  for (int i = 0; i < 500; ++i) {
    const CropRegion region = CropRegion::make({unit(random), unit(random), 0.05 + 0.95 * unit(random),
                                                0.05 + 0.95 * unit(random)});
    const Rect2D picture{unit(random) * 100 - 50, unit(random) * 100 - 50, 1 + unit(random) * 3000,
                         1 + unit(random) * 2000};
    SCOPED_TRACE(i);
    expectRegion(PreviewGeometry::cropRegion(PreviewGeometry::cropSelectionRect(region, picture), picture), region);
  }
}

TEST(PreviewGeometryTest, NormalisesRecordedPositionsOnEitherScale) {
  struct Case {
    const char* name;
    Vec2 point;
    std::optional<Size2D> source;
    Vec2 expected;
  };
  const Case cases[] = {
      {"already normalised", {0.25, 1.0}, Size2D{3840, 2160}, {0.25, 1.0}},
      {"pixels of the default size", {960, 540}, std::nullopt, {0.5, 0.5}},
      {"pixels clamped into the frame", {-20, 2160}, Size2D{3840, 2160}, {0, 1}},
      {"not a number", {kNaN, kInf}, std::nullopt, {0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PreviewGeometry::normalizedPoint(c.point, c.source), c.expected);
  }
}

}  // namespace preview_geometry_test
}  // namespace zividadaz::app
