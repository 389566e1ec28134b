#include "engine/timeline/tracks/ClipTimeRange.h"

#include <gtest/gtest.h>

#include <limits>

#include "tests/engine/timeline/tracks/VideoTrackFixtures.h"

namespace zividadaz {
namespace clip_time_range_test {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

TEST(ClipTimeRangeTest, MakeGivesAFiniteForwardRangeFromZero) {
  struct Case {
    double start;
    double end;
    ClipTimeRange expected;
  };
  const Case cases[] = {
      {2, 5, {2, 5}},       {-1, 5, {0, 5}},        {3, 1, {3, 3}},    {kNaN, 4, {0, 4}},
      {-kInfinity, 4, {0, 4}}, {2, kInfinity, {2, 2}}, {2, kNaN, {2, 2}}, {-3, -1, {0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "(" << c.start << ", " << c.end << ")");
    EXPECT_EQ(ClipTimeRange::make({.startTime = c.start, .endTime = c.end}), c.expected);
  }
}

TEST(ClipTimeRangeTest, DecodingStoresABackwardRangeUnchanged) {
  const Json json = parseJsonText(R"({"startTime": 5, "endTime": 1})");
  const auto range = JsonNode(json).read<ClipTimeRange>();
  EXPECT_EQ(range, (ClipTimeRange{5, 1}));
  EXPECT_EQ(range.duration(), -4);
}

}  // namespace clip_time_range_test
}  // namespace zividadaz
