// The geometry of zoom, crop, framing and output fit, in the edit model's y-up pixel space.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/render/overlays/FrameGeometry.h"

namespace zividadaz {
namespace frame_geometry_test {

constexpr Rect2D kFullHd{0, 0, 1920, 1080};

TEST(FrameGeometryTest, CameraFocusIsAFractionOrAPixelPointInsideTheExtent) {
  struct Case {
    Vec2 center;
    Vec2 expected;
  };
  const Case cases[] = {
      {{0.5, 0.5}, {960, 540}},
      {{0, 1}, {0, 1080}},
      {{1.2, 0.5}, {1.2, 0.5}},  // not a fraction: a pixel point near the lower-left corner
      {{-5, 2000}, {0, 1080}},
      {{5000, 700}, {1920, 700}},
      {{std::numeric_limits<double>::quiet_NaN(), 0.5}, {0, 0.5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.center.x) + ", " + std::to_string(c.center.y));
    EXPECT_EQ(resolvedCameraFocus(c.center, kFullHd), c.expected);
  }
  EXPECT_EQ(resolvedCameraFocus({0.5, 0.5}, {100, 50, 200, 100}), (Vec2{200, 100}));
}

TEST(FrameGeometryTest, CropKeepsItsRectangleOrLeavesThePictureAlone) {
  EXPECT_EQ(cropRect({1920, 1080}, {0.25, 0.25, 0.5, 0.5}), (Rect2D{480, 270, 960, 540}));
  EXPECT_EQ(cropRect({1920, 1080}, CropRegion::fullFrame()), std::nullopt);
  EXPECT_EQ(cropRect({1920, 1080}, {0.00005, 0, 1, 1}), std::nullopt);  // within 0.0001 of the full frame
  EXPECT_EQ(cropRect({1920, 1080}, {0, 0, 0.0005, 0.5}), std::nullopt);  // under one pixel wide
  EXPECT_EQ(cropRect({0.1, 1080}, {0.25, 0.25, 0.5, 0.5}), std::nullopt);
}

TEST(FrameGeometryTest, PaddingAndCornersAreLimited) {
  EXPECT_EQ(effectivePadding({900, 600}, 1000), 200);
  EXPECT_EQ(effectivePadding({1920, 1080}, 48), 48);
  EXPECT_EQ(effectivePadding({1920, 1080}, -4), 0);
  EXPECT_EQ(effectivePadding({1920, 1080}, std::numeric_limits<double>::quiet_NaN()), 0);
  EXPECT_EQ(effectiveCornerRadius({48, 48, 1824, 984}, 900), 492);
  EXPECT_EQ(effectiveCornerRadius({48, 48, 1824, 984}, 24), 24);
}

TEST(FrameGeometryTest, FitAndFillCentreThePicture) {
  const Rect2D fitted = aspectFitRect({1920, 1080}, {48, 48, 1824, 984});
  EXPECT_DOUBLE_EQ(fitted.height, 984);
  EXPECT_DOUBLE_EQ(fitted.width, 984 * 16.0 / 9);
  EXPECT_DOUBLE_EQ(fitted.midX(), 960);
  const Rect2D filled = aspectFillRect({400, 300}, kFullHd);
  EXPECT_EQ(filled, (Rect2D{0, -180, 1920, 1440}));
  EXPECT_EQ(aspectFitRect({0, 10}, kFullHd), kFullHd);
}

TEST(FrameGeometryTest, VisibleContentRectIsWhereFramingShowsThePicture) {
  FramingStyle style = FramingStyle::defaultStyle();
  style.padding = 48;
  const Rect2D content = visibleContentRect(kFullHd, style);
  EXPECT_DOUBLE_EQ(content.y, 48);
  EXPECT_DOUBLE_EQ(content.height, 984);
  EXPECT_DOUBLE_EQ(content.midX(), 960);
  style.padding = 0;
  EXPECT_EQ(visibleContentRect(kFullHd, style), kFullHd);
}

TEST(FrameGeometryTest, CenterCropKeepsTheLargestCentredPartOfTheAspect) {
  EXPECT_EQ(centerCrop({0, 0, 1920, 1200}, 16.0 / 9), (Rect2D{0, 60, 1920, 1080}));
  EXPECT_EQ(centerCrop({0, 0, 1080, 1920}, 16.0 / 9), (Rect2D{0, 656.25, 1080, 607.5}));
  EXPECT_EQ(centerCrop({0, 0, 2000, 1000}, 1), (Rect2D{500, 0, 1000, 1000}));
  EXPECT_EQ(centerCrop(kFullHd, 1920.0 / 1080), kFullHd);
  EXPECT_EQ(centerCrop(kFullHd, std::numeric_limits<double>::quiet_NaN()), kFullHd);
}

TEST(FrameGeometryTest, SampledFramesOfAnotherShapeCannotStandForTheTarget) {
  EXPECT_FALSE(requiresCenterFrameReuse({0, 0, 1280, 720}, kFullHd));
  EXPECT_TRUE(requiresCenterFrameReuse({0, 0, 1080, 1080}, kFullHd));
  EXPECT_TRUE(requiresCenterFrameReuse({0, 0, 0.1, 720}, kFullHd));
  EXPECT_TRUE(requiresCenterFrameReuse(kFullHd, {0, 0, 1920, 0}));
}

}  // namespace frame_geometry_test
}  // namespace zividadaz
