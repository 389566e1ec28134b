#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/overlays/CursorOverlay.h"
#include "engine/render/overlays/CursorSpriteCache.h"
#include "engine/render/overlays/FrameGeometry.h"
#include "engine/render/overlays/FrameLayout.h"
#include "tests/support/TestPictures.h"

namespace zividadaz {
namespace cursor_overlay_test {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

FrameLayout fullFrameLayout() { return FrameLayout::make({kWidth, kHeight}, CropRegion{}, FramingStyle{}, kWidth, kHeight); }

struct Canvas {
  graphics::BgraImage image{kWidth, kHeight};
  Canvas() { image.clear(); }
  // y-up probes, as the cursor positions are given.
  const std::uint8_t* at(int x, int yUp) const { return image.view().row(kHeight - 1 - yUp) + x * 4; }
  int alpha(int x, int yUp) const { return at(x, yUp)[3]; }
  int paintedPixels() const {
    int count = 0;
    for (int row = 0; row < kHeight; ++row) {
      for (int x = 0; x < kWidth; ++x) {
        count += image.view().row(row)[x * 4 + 3] != 0 ? 1 : 0;
      }
    }
    return count;
  }
};

CursorFrameState shownAt(Vec2 position) {
  CursorFrameState state;
  state.position = position;
  state.highlightPosition = position;
  state.visible = true;
  state.opacity = 1;
  return state;
}

const CameraTransform kZoomed{{0.25, 0.25}, 2};

TEST(CursorOverlayTest, PointsFollowZoomCropAndFramingAndStickToTheContentEdge) {
  const FrameLayout layout = fullFrameLayout();
  const CursorOverlay overlay(layout, CropRegion{}, FramingStyle{});
  const Vec2 mapped = overlay.mapPoint({0.5, 0.5}, kZoomed);
  EXPECT_DOUBLE_EQ(mapped.x, 1440);
  EXPECT_DOUBLE_EQ(mapped.y, 810);
  // Carried beyond the crop by the zoom: on the edge, not dropped.
  const Vec2 outside = overlay.mapPoint({0.95, 0.5}, kZoomed);
  EXPECT_DOUBLE_EQ(outside.x, 1920);
  EXPECT_DOUBLE_EQ(outside.y, 810);
  // A pixel point is used as it stands; a zoom of 1.0001 or less moves nothing.
  const Vec2 pixel = overlay.mapPoint({300, 200}, CameraTransform{{0.5, 0.5}, 1.0001});
  EXPECT_DOUBLE_EQ(pixel.x, 300);
  EXPECT_DOUBLE_EQ(pixel.y, 200);

  // With a crop and padding the point lands in the visible content rectangle.
  FramingStyle padded;
  padded.padding = 100;
  const Rect2D extent{0, 0, 1000, 500};
  const Vec2 cropped = mapCursorPoint({0.5, 0.5}, extent, CameraTransform{}, CropRegion{0.5, 0, 0.5, 1}, padded);
  const Rect2D visible = visibleContentRect(extent, padded);
  EXPECT_DOUBLE_EQ(cropped.x, visible.x);  // the crop's left edge
  EXPECT_DOUBLE_EQ(cropped.y, visible.y + visible.height / 2);
}

TEST(CursorOverlayTest, TheBodyIsDrawnAtTheMappedPointInRowOrder) {
  Canvas canvas;
  CursorOverlay overlay(fullFrameLayout(), CropRegion{}, FramingStyle{});
  CursorFrameState state = shownAt({0.5, 0.5});
  state.bodyStyle = CursorBodyStyle::touch;
  overlay.draw(canvas.image.view(), state, kZoomed);
  // y-up 810 is row 270.
  EXPECT_GT(canvas.image.view().row(270)[1440 * 4 + 3], 240);
  EXPECT_EQ(canvas.image.view().row(810)[1440 * 4 + 3], 0);
}

TEST(CursorOverlayTest, RadiiFollowTheSizeMultiplier) {
  struct Case {
    double multiplier;
    double radius;
  };
  for (const Case& c : {Case{1.6, 8.8}, Case{0.5, 3.0}, Case{5, 27.5}, Case{0, 3.0}}) {
    SCOPED_TRACE(c.multiplier);
    EXPECT_NEAR(cursorBaseRadius(c.multiplier), c.radius, 1e-12);
  }
  const CursorRingRadii atClick = clickRingRadii(8.8, 1);
  EXPECT_NEAR(atClick.inner, 12.76, 1e-9);
  EXPECT_NEAR(atClick.outer, 26.4, 1e-9);
  const CursorRingRadii atEnd = clickRingRadii(10, 0);
  EXPECT_NEAR(atEnd.inner, 10 * (1 + 0.45 * 2.1), 1e-9);
  EXPECT_NEAR(atEnd.outer, 10 * (1.8 + 1.2 * 2.1), 1e-9);
}

TEST(CursorOverlayTest, AClickRingCoversItsBandOnly) {
  Canvas canvas;
  CursorOverlay overlay(fullFrameLayout(), CropRegion{}, FramingStyle{});
  CursorFrameState state = shownAt({960, 540});
  state.bodyVisible = false;
  state.sizeMultiplier = 1.6;
  state.highlight = ClickHighlightStyle::ring;
  state.highlightProgress = 1;
  state.highlightIntensity = 1;
  overlay.draw(canvas.image.view(), state, CameraTransform{});
  EXPECT_EQ(canvas.alpha(960 + 10, 540), 0);
  EXPECT_GT(canvas.alpha(960 + 19, 540), 200);
  EXPECT_GT(canvas.alpha(960, 540 - 19), 200);
  EXPECT_EQ(canvas.alpha(960 + 29, 540), 0);

  // Progress 0 has no strength: nothing at all.
  Canvas faded;
  state.highlightProgress = 0;
  overlay.draw(faded.image.view(), state, CameraTransform{});
  EXPECT_EQ(faded.paintedPixels(), 0);
}

CursorFrameState withTrail(CursorFrameState state, std::vector<Vec2> points, std::vector<double> opacities) {
  state.trailPoints = std::move(points);
  state.trailOpacities = std::move(opacities);
  return state;
}

TEST(CursorOverlayTest, WhatIsDrawnFollowsVisibilityOpacityAndBodyVisibility) {
  const CursorOverlay overlay(fullFrameLayout(), CropRegion{}, FramingStyle{});
  const Vec2 body{1000, 500};
  const Vec2 trailPoint{300, 300};
  const Vec2 click{1500, 800};
  CursorFrameState base = withTrail(shownAt(body), {{200, 300}, trailPoint}, {1, 1});
  base.highlight = ClickHighlightStyle::halo;
  base.highlightPosition = click;
  base.highlightProgress = 1;
  base.highlightIntensity = 1;

  struct Case {
    const char* name;
    CursorFrameState state;
    bool trail;
    bool bodyDrawn;
    bool highlight;
  };
  CursorFrameState hidden = base;
  hidden.visible = false;
  CursorFrameState faint = base;
  faint.opacity = 0.01;
  CursorFrameState noBody = base;
  noBody.bodyVisible = false;
  const CursorFrameState mismatched = withTrail(base, {{200, 300}, trailPoint, {400, 300}}, {1, 1});
  const std::vector<Case> cases{
      {"everything", base, true, true, true},
      {"not visible", hidden, true, false, false},
      {"opacity 0.01", faint, true, false, false},
      {"body hidden", noBody, true, false, true},
      {"three points two opacities", mismatched, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Canvas canvas;
    overlay.draw(canvas.image.view(), c.state, CameraTransform{});
    EXPECT_EQ(canvas.alpha(300, 300) > 0, c.trail);
    // The arrow lies right of and below its tip; its shadow reaches a little further.
    EXPECT_EQ(canvas.alpha(1006, 490) > 0, c.bodyDrawn);
    EXPECT_EQ(canvas.alpha(1012, 470) > 0, c.bodyDrawn);
    EXPECT_EQ(canvas.alpha(1500, 800) > 0, c.highlight);
  }
}

TEST(CursorOverlayTest, TrailDotsGrowAndBrightenTowardsTheNewestPoint) {
  Canvas canvas;
  const CursorOverlay overlay(fullFrameLayout(), CropRegion{}, FramingStyle{});
  CursorFrameState state = withTrail(shownAt({0, 0}), {{100, 100}, {200, 100}, {300, 100}}, {1, 1, 0.005});
  state.visible = false;
  state.sizeMultiplier = 2;
  overlay.draw(canvas.image.view(), state, CameraTransform{});
  // Oldest: radius0 1.6, alpha 0.175; middle: radius0 3.4, alpha 0.5 x 0.675; newest: too faint.
  EXPECT_NEAR(canvas.alpha(100, 100), 0.175 * 255, 3);
  EXPECT_EQ(canvas.alpha(100 + 6, 100), 0);
  EXPECT_NEAR(canvas.alpha(200, 100), 0.3375 * 255, 3);
  EXPECT_GT(canvas.alpha(200 + 6, 100), 0);
  EXPECT_EQ(canvas.alpha(300, 100), 0);
}

TEST(CursorOverlayTest, RecordedImagesAreCappedAtFourTimesWhileTheHotSpotFollowsTheTrueSize) {
  Canvas canvas;
  const CursorOverlay overlay(fullFrameLayout(), CropRegion{}, FramingStyle{});
  CursorFrameState state = shownAt({1000, 500});
  state.sizeMultiplier = 5;
  state.appearance =
      CursorAppearance{"overlay-red-8", SharedBytes(testing::solidColourPng(8, 8, 1, 0, 0)), {2, 2}, {8, 8}};
  overlay.draw(canvas.image.view(), state, CameraTransform{});
  EXPECT_TRUE(CursorSpriteCache::shared().contains("raster:overlay-red-8", 4));
  // A 32-pixel sprite (8 x 4) whose lower-left corner is the hot spot x 5 = 10 pixels off.
  const std::uint8_t* inside = canvas.at(1000 - 9, 500 - 9);
  EXPECT_EQ(inside[2], 255);
  EXPECT_EQ(inside[3], 255);
  EXPECT_EQ(canvas.at(1000 + 21, 500 + 21)[2], 255);
  EXPECT_EQ(canvas.alpha(1000 - 11, 500 + 5), 0);
  EXPECT_EQ(canvas.alpha(1000 + 5, 500 + 23), 0);
}

TEST(CursorOverlayTest, AnUndecodableRecordedImageDrawsTheGlyph) {
  Canvas canvas;
  const CursorOverlay overlay(fullFrameLayout(), CropRegion{}, FramingStyle{});
  CursorFrameState state = shownAt({1000, 500});
  state.appearance = CursorAppearance{"overlay-broken", SharedBytes(std::vector<std::uint8_t>{1, 2, 3}), {2, 2}, {8, 8}};
  overlay.draw(canvas.image.view(), state, CameraTransform{});
  // Remembered as giving nothing: the next frame does not decode it again.
  EXPECT_TRUE(CursorSpriteCache::shared().contains("raster:overlay-broken", 1));
  // The arrow's white body just below and right of its tip.
  const std::uint8_t* body = canvas.at(1006, 490);
  EXPECT_GT(body[3], 200);
  EXPECT_GT(body[0], 200);
}

TEST(CursorOverlayTest, OverlaysScaleWithTheOutputSize) {
  // A 960 x 540 picture exported at 1920 x 1080: the same point, twice the pixels.
  const FrameLayout layout = FrameLayout::make({960, 540}, CropRegion{}, FramingStyle{}, kWidth, kHeight);
  const CursorOverlay overlay(layout, CropRegion{}, FramingStyle{});
  CursorFrameState state = shownAt({0.5, 0.5});
  state.bodyVisible = false;
  state.highlight = ClickHighlightStyle::ring;
  state.highlightProgress = 1;
  state.highlightIntensity = 1;
  Canvas canvas;
  overlay.draw(canvas.image.view(), state, CameraTransform{});
  // Ring band 7.975...16.5 framed pixels: 16...33 output pixels from the centre.
  EXPECT_EQ(canvas.alpha(960 + 12, 540), 0);
  EXPECT_GT(canvas.alpha(960 + 24, 540), 200);
  EXPECT_EQ(canvas.alpha(960 + 36, 540), 0);
}

}  // namespace cursor_overlay_test
}  // namespace zividadaz
