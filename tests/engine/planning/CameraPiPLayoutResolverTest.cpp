#include "engine/planning/CameraPiPLayoutResolver.h"

#include <gtest/gtest.h>

namespace zividadaz {
namespace camera_pi_p_layout_resolver_test {

const Rect2D kCanvas{0, 0, 1920, 1080};
const CameraPiPLayoutResolver kResolver;

CameraPiPStyle style(CameraPiPAnchor anchor, CameraPiPLayoutMode mode = CameraPiPLayoutMode::fixed,
                     CameraPiPShape shape = CameraPiPShape::roundedRect, double strength = 1) {
  CameraPiPStyle result;
  result.anchor = anchor;
  result.widthFraction = 0.22;
  result.marginFraction = 0.035;
  result.cornerRadiusFraction = 0.1;
  result.shape = shape;
  result.layoutMode = mode;
  result.focusReactionStrength = strength;
  return result;
}

void expectRect(const Rect2D& actual, const Rect2D& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-9);
  EXPECT_NEAR(actual.y, expected.y, 1e-9);
  EXPECT_NEAR(actual.width, expected.width, 1e-9);
  EXPECT_NEAR(actual.height, expected.height, 1e-9);
}

const CameraTransform kZoomedOnCentre{{0.5, 0.5}, 2.2};

TEST(CameraPiPLayoutResolverTest, FixedLayoutSitsInTheChosenCornerOfAYUpCanvas) {
  // 422.4 x 237.6 with a margin of 37.8 (3.5% of the 1080 side); top corners at the largest y.
  // The canvas is offset to show that its origin counts.
  const Rect2D canvas{100, 50, 1920, 1080};
  struct Case {
    CameraPiPAnchor anchor;
    double x, y;
  };
  const Case cases[] = {
      {CameraPiPAnchor::bottomRight, 100 + 1459.8, 50 + 37.8},
      {CameraPiPAnchor::bottomLeft, 100 + 37.8, 50 + 37.8},
      {CameraPiPAnchor::topRight, 100 + 1459.8, 50 + 1080 - 37.8 - 237.6},
      {CameraPiPAnchor::topLeft, 100 + 37.8, 50 + 1080 - 37.8 - 237.6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(rawValue(c.anchor));
    // The camera does not move a fixed picture, however far it zooms.
    expectRect(kResolver.rect(canvas, style(c.anchor), kZoomedOnCentre), {c.x, c.y, 422.4, 237.6});
  }
  expectRect(kResolver.rect(kCanvas, style(CameraPiPAnchor::bottomRight), CameraTransform::identity()),
             {1459.8, 37.8, 422.4, 237.6});
}

TEST(CameraPiPLayoutResolverTest, CornerRadiusByShape) {
  const CameraPiPStyle circle = style(CameraPiPAnchor::topLeft, CameraPiPLayoutMode::fixed, CameraPiPShape::circle);
  const Rect2D box = kResolver.rect(kCanvas, circle, CameraTransform::identity());
  expectRect(box, {37.8, 1080 - 37.8 - 422.4, 422.4, 422.4});
  EXPECT_NEAR(kResolver.cornerRadius(box, circle), 211.2, 1e-9);

  const CameraPiPStyle rounded = style(CameraPiPAnchor::topLeft);
  EXPECT_NEAR(kResolver.cornerRadius({0, 0, 400, 225}, rounded), 22.5, 1e-12);
  EXPECT_NEAR(kResolver.cornerRadius({0, 0, 100, 300}, rounded), 10, 1e-12);
}

TEST(CameraPiPLayoutResolverTest, FocusAwareStaysFixedWithoutZoomOrStrength) {
  const Rect2D fixed = kResolver.rect(kCanvas, style(CameraPiPAnchor::bottomLeft), kZoomedOnCentre);
  const CameraPiPStyle aware = style(CameraPiPAnchor::bottomLeft, CameraPiPLayoutMode::focusAware);
  EXPECT_EQ(kResolver.rect(kCanvas, aware, CameraTransform::make({0.5, 0.5}, 1)), fixed);
  const CameraPiPStyle weak =
      style(CameraPiPAnchor::bottomLeft, CameraPiPLayoutMode::focusAware, CameraPiPShape::roundedRect, 0);
  EXPECT_EQ(kResolver.rect(kCanvas, weak, CameraTransform::make({0.5, 0.5}, 4)), fixed);
  // A reaction of 0.001 or less counts as none: scale 1.02 gives x = 1/60, r ≈ 0.00083.
  EXPECT_EQ(kResolver.rect(kCanvas, aware, CameraTransform::make({0.5, 0.5}, 1.02)), fixed);
}

TEST(CameraPiPLayoutResolverTest, FullReactionMovesToTheCornerAwayFromTheFocus) {
  // Target: 12% narrower (371.712 x 209.088) and the margin 0.05 of 1080 (54).
  const double w = 1920 * 0.22 * 0.88;
  const double h = w * 9 / 16;
  const double left = 54;
  const double right = 1920 - 54 - w;
  const double bottom = 54;
  const double top = 1080 - 54 - h;
  struct Case {
    const char* name;
    Vec2 center;
    double x, y;
  };
  const Case cases[] = {
      {"centre goes top right", {0.5, 0.5}, right, top},
      {"lower left goes top right", {0.2, 0.2}, right, top},
      {"lower right goes top left", {0.8, 0.2}, left, top},
      {"upper left goes bottom right", {0.2, 0.8}, right, bottom},
      {"upper right goes bottom left", {0.8, 0.8}, left, bottom},
      {"pixel centre reads as the centre", {960, 540}, right, top},
      {"pixels in the upper right", {1800, 1000}, left, bottom},
  };
  const CameraPiPStyle aware = style(CameraPiPAnchor::bottomRight, CameraPiPLayoutMode::focusAware);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    expectRect(kResolver.rect(kCanvas, aware, CameraTransform::make(c.center, 2.2)), {c.x, c.y, w, h});
    // Beyond 2.2 the reaction stays full.
    expectRect(kResolver.rect(kCanvas, aware, CameraTransform::make(c.center, 5)), {c.x, c.y, w, h});
  }
}

TEST(CameraPiPLayoutResolverTest, PartialReactionMovesPartWayTowardsTheTarget) {
  // Scale 1.6 and strength 1: x = 0.5, smoothstep 0.5, so every field is halfway.
  const CameraPiPStyle aware = style(CameraPiPAnchor::bottomLeft, CameraPiPLayoutMode::focusAware);
  const Rect2D fixed{37.8, 37.8, 422.4, 237.6};
  const double w = 1920 * 0.22 * (1 - 0.06);
  const Rect2D target{1920 - 1080 * 0.0425 - w, 1080 - 1080 * 0.0425 - w * 9 / 16, w, w * 9 / 16};
  expectRect(kResolver.rect(kCanvas, aware, CameraTransform::make({0.5, 0.5}, 1.6)),
             {(fixed.x + target.x) / 2, (fixed.y + target.y) / 2, (fixed.width + target.width) / 2,
              (fixed.height + target.height) / 2});
}

TEST(CameraPiPLayoutResolverTest, TargetSizeIsHeldAtItsBounds) {
  CameraPiPStyle aware = style(CameraPiPAnchor::topRight, CameraPiPLayoutMode::focusAware, CameraPiPShape::circle);
  aware.widthFraction = 0.1;  // 0.088 at full reaction, held at 0.1
  aware.marginFraction = 0.2;  // 0.215 at full reaction, held at 0.2
  expectRect(kResolver.rect(kCanvas, aware, kZoomedOnCentre), {1920 - 216 - 192, 1080 - 216 - 192, 192, 192});
}

}  // namespace camera_pi_p_layout_resolver_test
}  // namespace zividadaz
