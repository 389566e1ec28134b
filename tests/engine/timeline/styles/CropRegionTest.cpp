#include "engine/timeline/styles/CropRegion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "tests/support/JsonDecoding.h"

namespace zividadaz {
namespace crop_region_test {

using testing::decodeFailure;
using testing::decodeJson;
using testing::roundTrip;

TEST(CropRegionTest, MakeKeepsTheRectangleInsideTheFrame) {
  const double nan = std::nan("");
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* name;
    CropRegion given, expected;
  };
  const Case cases[] = {
      {"moved left, not shrunk", {0.9, 0, 0.5, 1}, {0.5, 0, 0.5, 1}},
      {"non-finite and out of range", {-1, nan, 0, inf}, {0, 0, 0.05, 1}},
      {"too wide", {0.3, 0.2, 1.5, 0.5}, {0, 0.2, 1, 0.5}},
      {"exactly the smallest side", {0.1, 0.1, 0.05, 0.05}, {0.1, 0.1, 0.05, 0.05}},
      {"at the right edge", {1, 0, 0.05, 1}, {0.95, 0, 0.05, 1}},
      {"moved down", {0, 0.8, 1, 0.4}, {0, 0.6, 1, 0.4}},
      {"non-finite sizes fill the frame", {0.5, 0.5, -inf, nan}, {0, 0, 1, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const CropRegion made =
        CropRegion::make({.x = c.given.x, .y = c.given.y, .width = c.given.width, .height = c.given.height});
    EXPECT_DOUBLE_EQ(made.x, c.expected.x);
    EXPECT_DOUBLE_EQ(made.y, c.expected.y);
    EXPECT_DOUBLE_EQ(made.width, c.expected.width);
    EXPECT_DOUBLE_EQ(made.height, c.expected.height);
    EXPECT_LE(made.maxX(), 1);
    EXPECT_LE(made.maxY(), 1);
  }
}

TEST(CropRegionTest, FullFrameToleranceIsStrict) {
  EXPECT_TRUE(CropRegion::fullFrame().isFullFrame());
  EXPECT_TRUE((CropRegion{0.00009, -0.00009, 1.00009, 0.99991}.isFullFrame()));
  EXPECT_FALSE((CropRegion{0.0001, 0, 1, 1}.isFullFrame()));
  EXPECT_FALSE((CropRegion{0, 0, 1, 0.5}.isFullFrame()));
}

TEST(CropRegionTest, DecodingStoresValuesAsRead) {
  const auto decoded = decodeJson<CropRegion>(R"({"x": 2, "y": 0, "width": 0, "height": 1})");
  EXPECT_EQ(decoded, (CropRegion{2, 0, 0, 1}));
  const CropRegion remade =
      CropRegion::make({.x = decoded.x, .y = decoded.y, .width = decoded.width, .height = decoded.height});
  EXPECT_DOUBLE_EQ(remade.x, 0.95);
  EXPECT_EQ(remade.width, 0.05);

  const CropTrack rightHalf{CropRegion::make({.x = 0.5, .y = 0, .width = 0.5, .height = 1})};
  EXPECT_EQ(Json(rightHalf), (Json{{"region", {{"x", 0.5}, {"y", 0.0}, {"width", 0.5}, {"height", 1.0}}}}));
  EXPECT_EQ(roundTrip(rightHalf), rightHalf);
}

TEST(CropRegionTest, DecodingRequiresEveryNumber) {
  const auto missingHeight = decodeFailure<CropTrack>(R"({"region": {"x": 0, "y": 0, "width": 1}})");
  EXPECT_EQ(missingHeight->errorCase(), JsonDecodeErrorCase::keyNotFound);
  EXPECT_EQ(missingHeight->path(), "region.height");
  EXPECT_EQ(decodeFailure<CropRegion>(R"({"x": 0, "y": 0, "width": 1, "height": true})")->errorCase(),
            JsonDecodeErrorCase::typeMismatch);
  EXPECT_EQ(decodeFailure<CropTrack>("{}")->path(), "region");
}

TEST(CropRegionTest, EqualValuesHashAlike) {
  EXPECT_EQ(std::hash<CropRegion>{}(CropRegion{-0.0, 0, 1, 1}), std::hash<CropRegion>{}(CropRegion{0, 0, 1, 1}));
  EXPECT_NE(std::hash<CropRegion>{}(CropRegion{0, 0.5, 1, 0.5}), std::hash<CropRegion>{}(CropRegion{0.5, 0, 0.5, 1}));
  EXPECT_EQ(std::hash<CropTrack>{}(CropTrack{}), std::hash<CropRegion>{}(CropRegion::fullFrame()));
}

}  // namespace crop_region_test
}  // namespace zividadaz
