#include "engine/timeline/tracks/SpeedTrack.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include "tests/support/JsonDecoding.h"

namespace zividadaz {
namespace speed_track_test {

using testing::decodeFailure;
using testing::roundTrip;

SpeedRegion region(double start, double end, PlaybackSpeed speed = PlaybackSpeed::x2) {
  return SpeedRegion::make({.id = Uuid::random(), .startTime = start, .endTime = end, .speed = speed});
}

std::vector<Uuid> ids(const SpeedTrack& track) {
  std::vector<Uuid> result;
  for (const auto& r : track.regions) result.push_back(r.id);
  return result;
}

TEST(SpeedTrackTest, MakeAndAddSortByStartThenId) {
  const SpeedRegion lowId{*Uuid::parse("10000000-0000-4000-8000-000000000000"), 2, 3, PlaybackSpeed::x2};
  const SpeedRegion highId{*Uuid::parse("F0000000-0000-4000-8000-000000000000"), 2, 5, PlaybackSpeed::x05};
  const SpeedRegion late = region(7, 8);
  SpeedTrack track = SpeedTrack::make({late, highId, lowId});
  EXPECT_EQ(ids(track), (std::vector{lowId.id, highId.id, late.id}));

  const SpeedRegion first = region(0.5, 1);
  track.add(first);
  EXPECT_EQ(ids(track), (std::vector{first.id, lowId.id, highId.id, late.id}));

  // Equal in both keys: the sort is stable.
  SpeedRegion twin = lowId;
  twin.speed = PlaybackSpeed::x15;
  track.add(twin);
  EXPECT_EQ(track.regions[1], lowId);
  EXPECT_EQ(track.regions[2], twin);
}

TEST(SpeedTrackTest, UpdateBoundsResorts) {
  const SpeedRegion a = region(1, 2);
  const SpeedRegion b = region(3, 4);
  SpeedTrack track = SpeedTrack::make({a, b});
  track.updateBounds(a.id, 5, std::nullopt);
  EXPECT_EQ(ids(track), (std::vector{b.id, a.id}));
}

TEST(SpeedTrackTest, SetSpeedAndDeleteByIdLeaveTheOrder) {
  const SpeedRegion a = region(3, 4);
  const SpeedRegion b = region(1, 2);
  SpeedRegion twin = region(5, 6);
  twin.id = a.id;
  SpeedTrack track{{a, b, twin}};

  const SpeedTrack before = track;
  track.setSpeed(Uuid::random(), PlaybackSpeed::x025);
  track.deleteRegion(Uuid::random());
  track.updateBounds(Uuid::random(), 0, 0);
  EXPECT_EQ(track, before);

  track.setSpeed(a.id, PlaybackSpeed::x025);
  EXPECT_EQ(ids(track), (std::vector{a.id, b.id, a.id}));
  EXPECT_EQ(track.regions[0].speed, PlaybackSpeed::x025);
  EXPECT_EQ(track.regions[2].speed, PlaybackSpeed::x2);

  track.deleteRegion(a.id);
  EXPECT_EQ(ids(track), (std::vector{b.id}));
}

TEST(SpeedTrackTest, JsonKeepsTheStoredOrder) {
  const SpeedTrack stored{{region(4, 5, PlaybackSpeed::x175), region(1, 2, PlaybackSpeed::x125)}};
  EXPECT_EQ(roundTrip(stored), stored);
  EXPECT_EQ(std::hash<SpeedTrack>{}(roundTrip(stored)), std::hash<SpeedTrack>{}(stored));
  EXPECT_EQ(decodeFailure<SpeedTrack>("{}")->errorCase(), JsonDecodeErrorCase::keyNotFound);
  const auto badSpeed = decodeFailure<SpeedTrack>(
      R"({"regions": [{"id": "10000000-0000-4000-8000-000000000000", "startTime": 0, "endTime": 1, "speed": 3}]})");
  EXPECT_EQ(badSpeed->path(), "regions[0].speed");
}

}  // namespace speed_track_test
}  // namespace zividadaz
