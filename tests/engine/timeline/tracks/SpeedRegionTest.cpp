#include "engine/timeline/tracks/SpeedRegion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "engine/timeline/tracks/PlaybackSpeed.h"
#include "tests/support/JsonDecoding.h"

namespace zividadaz {
namespace speed_region_test {

using testing::decodeFailure;
using testing::decodeJson;
using testing::roundTrip;

const Uuid kLowId = *Uuid::parse("0A000000-0000-4000-8000-000000000000");
const Uuid kHighId = *Uuid::parse("B0000000-0000-4000-8000-000000000000");

TEST(SpeedRegionTest, PlaybackSpeedsAreTheSevenExactRawValues) {
  const double raws[] = {0.25, 0.5, 0.75, 1.25, 1.5, 1.75, 2.0};
  const auto speeds = allPlaybackSpeeds();
  ASSERT_EQ(speeds.size(), std::size(raws));
  for (std::size_t i = 0; i < speeds.size(); ++i) {
    SCOPED_TRACE(raws[i]);
    EXPECT_EQ(multiplier(speeds[i]), raws[i]);
    EXPECT_EQ(playbackSpeedFromRaw(raws[i]), speeds[i]);
  }
  EXPECT_EQ(speeds.front(), PlaybackSpeed::x025);
  EXPECT_EQ(speeds.back(), PlaybackSpeed::x2);
  for (const double other : {1.0, 0.0, 0.2500001, -2.0, std::nan("")}) {
    EXPECT_EQ(playbackSpeedFromRaw(other), std::nullopt) << other;
  }
}

TEST(SpeedRegionTest, MakeKeepsTheStartFiniteAndTheEndAfterIt) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    double start, end, expectedStart, expectedEnd;
  };
  const Case cases[] = {
      {2, 4, 2, 4},   {-1, 5, 0, 5},   {std::nan(""), 3, 0, 3}, {inf, 5, 0, 5},
      {2, 1, 2, 2},   {2, inf, 2, 2},  {2, std::nan(""), 2, 2}, {-3, -1, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.start << " " << c.end);
    const SpeedRegion region =
        SpeedRegion::make({.id = kLowId, .startTime = c.start, .endTime = c.end, .speed = PlaybackSpeed::x15});
    EXPECT_EQ(region, (SpeedRegion{kLowId, c.expectedStart, c.expectedEnd, PlaybackSpeed::x15}));
  }
}

TEST(SpeedRegionTest, JsonWritesTheSpeedAsANumberAndReadsValuesAsStored) {
  const SpeedRegion region{kHighId, -2, 3, PlaybackSpeed::x075};
  const Json json = region;
  EXPECT_EQ(json, (Json{{"id", "B0000000-0000-4000-8000-000000000000"},
                        {"startTime", -2.0},
                        {"endTime", 3.0},
                        {"speed", 0.75}}));
  EXPECT_EQ(roundTrip(region), region);
  const auto integral =
      decodeJson<SpeedRegion>(R"({"id": "b0000000-0000-4000-8000-000000000000", "startTime": 4, "endTime": 1,
                                  "speed": 2})");
  EXPECT_EQ(integral, (SpeedRegion{kHighId, 4, 1, PlaybackSpeed::x2}));
}

TEST(SpeedRegionTest, DecodingFailsOnAnySpeedOutsideTheSevenOrAMissingKey) {
  const testing::DecodeFailureCase cases[] = {
      {R"({"id": "B0000000-0000-4000-8000-000000000000", "startTime": 0, "endTime": 1, "speed": 1})",
       JsonDecodeErrorCase::dataCorrupted, "speed"},
      {R"({"id": "B0000000-0000-4000-8000-000000000000", "startTime": 0, "endTime": 1, "speed": 1.0})",
       JsonDecodeErrorCase::dataCorrupted, "speed"},
      {R"({"id": "B0000000-0000-4000-8000-000000000000", "startTime": 0, "endTime": 1, "speed": "2"})",
       JsonDecodeErrorCase::typeMismatch, "speed"},
      {R"({"id": "B0000000-0000-4000-8000-000000000000", "startTime": 0, "endTime": 1, "speed": null})",
       JsonDecodeErrorCase::valueNotFound, "speed"},
      {R"({"id": "B0000000-0000-4000-8000-000000000000", "startTime": 0, "speed": 2})",
       JsonDecodeErrorCase::keyNotFound, "endTime"},
      {R"({"startTime": 0, "endTime": 1, "speed": 2})", JsonDecodeErrorCase::keyNotFound, "id"},
  };
  testing::expectDecodeFailures<SpeedRegion>(cases);
}

TEST(SpeedRegionTest, RegionOrderIsStartThenIdText) {
  const SpeedRegion early{kHighId, 1, 2, PlaybackSpeed::x2};
  const SpeedRegion lowId{kLowId, 3, 4, PlaybackSpeed::x2};
  const SpeedRegion highId{kHighId, 3, 4, PlaybackSpeed::x2};
  const SpeedRegion notANumber{kLowId, std::nan(""), 4, PlaybackSpeed::x2};
  EXPECT_TRUE(precedesInRegionOrder(early, lowId));
  EXPECT_TRUE(precedesInRegionOrder(lowId, highId));
  EXPECT_FALSE(precedesInRegionOrder(highId, lowId));
  EXPECT_FALSE(precedesInRegionOrder(highId, highId));
  EXPECT_TRUE(precedesInRegionOrder(highId, notANumber));
  EXPECT_FALSE(precedesInRegionOrder(notANumber, early));
  // Text order and byte order agree: the lower-case reading of an id does not change it.
  EXPECT_LT(kLowId.toString(), kHighId.toString());
}

TEST(SpeedRegionTest, EqualityAndHashCoverEveryField) {
  const SpeedRegion base{kLowId, 0, 1, PlaybackSpeed::x05};
  EXPECT_EQ(std::hash<SpeedRegion>{}((SpeedRegion{kLowId, -0.0, 1, PlaybackSpeed::x05})),
            std::hash<SpeedRegion>{}(base));
  const SpeedRegion otherSpeed{kLowId, 0, 1, PlaybackSpeed::x025};
  EXPECT_NE(otherSpeed, base);
  EXPECT_NE(std::hash<SpeedRegion>{}(otherSpeed), std::hash<SpeedRegion>{}(base));
}

}  // namespace speed_region_test
}  // namespace zividadaz
