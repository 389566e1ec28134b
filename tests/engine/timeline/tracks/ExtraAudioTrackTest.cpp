#include "engine/timeline/tracks/ExtraAudioTrack.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/support/JsonDecoding.h"
#include "tests/support/TestUuids.h"

namespace zividadaz {
namespace extra_audio_track_test {

using testing::decodeJson;
using testing::expectDecodeFailures;
using testing::roundTrip;
using testing::uuidNumbered;

ExtraAudioRegion music(double start, double end, Uuid id = uuidNumbered(1)) {
  return ExtraAudioRegion::make(
      {.id = id, .startTime = start, .endTime = end, .filePath = "Audio/music-bed.m4a", .volume = 1});
}

TEST(ExtraAudioTrackTest, MakeSanitisesTimesPathAndVolume) {
  const auto region = ExtraAudioRegion::make(
      {.id = uuidNumbered(1), .startTime = -2, .endTime = 1, .filePath = "Audio/music-bed.m4a\n", .volume = 3});
  EXPECT_EQ(region, (ExtraAudioRegion{uuidNumbered(1), 0, 1, "Audio/music-bed.m4a", 2}));

  const auto backwards = music(4, 3);
  EXPECT_EQ(backwards.startTime, 4);
  EXPECT_EQ(backwards.endTime, 4);
  EXPECT_EQ(backwards.duration(), 0);

  EXPECT_EQ(
      ExtraAudioRegion::make({.id = uuidNumbered(1), .startTime = 0, .endTime = 1, .filePath = " \t\n", .volume = 1})
          .filePath,
      "");

  struct Case {
    double volume, expected;
  };
  const Case volumes[] = {
      {std::nan(""), 1}, {std::numeric_limits<double>::infinity(), 1}, {-0.5, 0}, {2, 2}, {0.4, 0.4}};
  for (const auto& c : volumes) {
    SCOPED_TRACE(c.volume);
    EXPECT_EQ(ExtraAudioRegion::make(
                  {.id = uuidNumbered(1), .startTime = 0, .endTime = 1, .filePath = "a.m4a", .volume = c.volume})
                  .volume,
              c.expected);
  }
}

TEST(ExtraAudioTrackTest, TrackSortsByStartThenIdText) {
  const auto late = music(5, 6, uuidNumbered(1));
  const auto earlyB = music(1, 2, uuidNumbered(0xB0));
  const auto earlyA = music(1, 9, uuidNumbered(0x0A));
  EXPECT_EQ(ExtraAudioTrack::make({late, earlyB, earlyA}).regions, (std::vector{earlyA, earlyB, late}));

  ExtraAudioRegion broken = music(0, 1, uuidNumbered(7));
  broken.startTime = std::nan("");
  const auto sorted = ExtraAudioTrack::make({broken, late, earlyA}).regions;
  ASSERT_EQ(sorted.size(), 3u);
  EXPECT_EQ(sorted[0], earlyA);
  EXPECT_EQ(sorted[1], late);
  EXPECT_EQ(sorted[2].id, broken.id);
}

TEST(ExtraAudioTrackTest, JsonKeepsStoredValuesAndOrder) {
  const ExtraAudioTrack track{{music(5, 6, uuidNumbered(1)), music(1, 2, uuidNumbered(2))}};
  EXPECT_EQ(Json(track.regions[0]), parseJsonText(R"({"id": "00000000-0000-0000-0000-000000000001",
      "startTime": 5, "endTime": 6, "filePath": "Audio/music-bed.m4a", "volume": 1})"));
  EXPECT_EQ(roundTrip(track), track);

  const auto loud = decodeJson<ExtraAudioRegion>(R"({"id": "00000000-0000-0000-0000-00000000000a",
      "startTime": -1, "endTime": 1, "filePath": " x ", "volume": 5})");
  EXPECT_EQ(loud, (ExtraAudioRegion{uuidNumbered(0x0A), -1, 1, " x ", 5}));
}

TEST(ExtraAudioTrackTest, MalformedRegionsFailTheTrackWithTheirPath) {
  expectDecodeFailures<ExtraAudioTrack>({
      {"{}", JsonDecodeErrorCase::keyNotFound, "regions"},
      {R"({"regions": [{"id": "00000000-0000-0000-0000-000000000001", "startTime": 0, "endTime": 1,
                        "filePath": "a.m4a"}]})",
       JsonDecodeErrorCase::keyNotFound, "regions[0].volume"},
      {R"({"regions": [{"id": "not an id", "startTime": 0, "endTime": 1, "filePath": "a.m4a", "volume": 1}]})",
       JsonDecodeErrorCase::dataCorrupted, "regions[0].id"},
      {R"({"regions": [{"id": "00000000-0000-0000-0000-000000000001", "startTime": "0", "endTime": 1,
                        "filePath": "a.m4a", "volume": 1}]})",
       JsonDecodeErrorCase::typeMismatch, "regions[0].startTime"},
  });
}

TEST(ExtraAudioTrackTest, EqualTracksHashAlike) {
  const std::hash<ExtraAudioTrack> hash;
  const ExtraAudioTrack a{{music(0, 1), music(2, 3, uuidNumbered(2))}};
  ExtraAudioTrack b = a;
  EXPECT_EQ(hash(a), hash(b));
  b.regions[1].volume = 0.5;
  EXPECT_NE(a, b);
  EXPECT_NE(hash(a), hash(b));
}

}  // namespace extra_audio_track_test
}  // namespace zividadaz
