#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <string_view>

#include "engine/timeline/styles/AspectPreset.h"
#include "engine/timeline/tracks/ClipTimeRange.h"
#include "engine/support/values/Vec2.h"
#include "tests/support/JsonDecoding.h"

namespace zividadaz {
namespace core_values_test {

using testing::decodeFailure;
using testing::decodeJson;
using testing::roundTrip;

constexpr double kInfinity = std::numeric_limits<double>::infinity();
const double kNaN = std::nan("");

TEST(CoreValuesTest, NegativeZeroEqualsZeroAndHashesAlike) {
  EXPECT_EQ((Vec2{0, -0.0}), (Vec2{0, 0}));
  EXPECT_EQ(std::hash<Vec2>{}(Vec2{0, -0.0}), std::hash<Vec2>{}(Vec2{0, 0}));
  EXPECT_EQ(std::hash<Size2D>{}(Size2D{-0.0, 1}), std::hash<Size2D>{}(Size2D{0, 1}));
  EXPECT_EQ(std::hash<ClipTimeRange>{}(ClipTimeRange{-0.0, 1}), std::hash<ClipTimeRange>{}(ClipTimeRange{0, 1}));
  EXPECT_NE(std::hash<Vec2>{}(Vec2{1, 2}), std::hash<Vec2>{}(Vec2{2, 1}));
  const Vec2 notANumber{kNaN, 0};
  EXPECT_NE(notANumber, notANumber);
}

TEST(CoreValuesTest, GeometryJsonRequiresEveryComponent) {
  EXPECT_EQ(decodeJson<Vec2>(R"({"x": 1, "y": -2.5, "z": 9})"), (Vec2{1, -2.5}));
  EXPECT_EQ(roundTrip(Size2D{1920, 1080}), (Size2D{1920, 1080}));

  const auto missingY = decodeFailure<Vec2>(R"({"x": 1})");
  EXPECT_EQ(missingY->errorCase(), JsonDecodeErrorCase::keyNotFound);
  EXPECT_EQ(missingY->path(), "y");
  EXPECT_EQ(decodeFailure<Size2D>(R"({"width": 1, "height": "2"})")->errorCase(), JsonDecodeErrorCase::typeMismatch);
}

TEST(CoreValuesTest, AspectRatioOfASizeNeverDividesByZeroOrLess) {
  EXPECT_DOUBLE_EQ((Size2D{1920, 1080}.aspectRatio()), 16.0 / 9.0);
  EXPECT_EQ((Size2D{1920, 0}.aspectRatio()), 0);
  EXPECT_EQ((Size2D{1920, -1}.aspectRatio()), 0);
}

TEST(CoreValuesTest, ClipTimeRangeMakeSanitises) {
  struct Case {
    double start, end, expectedStart, expectedEnd;
  };
  const Case cases[] = {
      {-1, 5, 0, 5}, {3, 1, 3, 3}, {kNaN, 2, 0, 2}, {2, kInfinity, 2, 2}, {kInfinity, 4, 0, 4}, {1, kNaN, 1, 1},
      {-3, -1, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.start << " " << c.end);
    EXPECT_EQ(ClipTimeRange::make({.startTime = c.start, .endTime = c.end}),
              (ClipTimeRange{c.expectedStart, c.expectedEnd}));
  }
}

TEST(CoreValuesTest, DecodedClipTimeRangeIsStoredAsRead) {
  const auto range = decodeJson<ClipTimeRange>(R"({"startTime": 5, "endTime": -2})");
  EXPECT_EQ(range, (ClipTimeRange{5, -2}));
  EXPECT_EQ(range.duration(), -7);
  EXPECT_EQ(decodeFailure<ClipTimeRange>(R"({"startTime": 5})")->path(), "endTime");
}

TEST(CoreValuesTest, AspectPresetsListTheFiveShapesWithMatchingLabelsAndRatios) {
  const auto presets = allCases<AspectPreset>();
  ASSERT_EQ(presets.size(), 5u);
  const char* labels[] = {"16:9", "9:16", "1:1", "4:3", "3:4"};
  for (std::size_t i = 0; i < presets.size(); ++i) {
    SCOPED_TRACE(labels[i]);
    EXPECT_EQ(ratioLabel(presets[i]), labels[i]);
    const std::string_view label = labels[i];
    const auto colon = label.find(':');
    const double width = std::stod(std::string(label.substr(0, colon)));
    const double height = std::stod(std::string(label.substr(colon + 1)));
    EXPECT_DOUBLE_EQ(aspectRatio(presets[i]), width / height);
    EXPECT_EQ(fromRaw<AspectPreset>(rawValue(presets[i])), presets[i]);
  }
  EXPECT_EQ(title(AspectPreset::vertical9x16), "Vertical");
}

}  // namespace core_values_test
}  // namespace zividadaz
