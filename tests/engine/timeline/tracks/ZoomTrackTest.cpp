#include "engine/timeline/tracks/ZoomTrack.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/support/storage/Files.h"
#include "tests/support/JsonDecoding.h"
#include "tests/support/TemporaryFolder.h"

namespace zividadaz {
namespace zoom_track_test {

using testing::decodeFailure;
using testing::decodeJson;
using testing::roundTrip;

ZoomSegment segment(double start, double end) {
  return ZoomSegment::make({.id = Uuid::random(),
                            .startTime = start,
                            .endTime = end,
                            .focus = Vec2{0.5, 0.5},
                            .scale = 2,
                            .enabled = true,
                            .mode = ZoomMode::auto_,
                            .transitionStyle = ZoomTransitionStyle::smooth});
}

std::vector<Uuid> ids(const ZoomTrack& track) {
  std::vector<Uuid> result;
  for (const auto& s : track.segments) result.push_back(s.id);
  return result;
}

TEST(ZoomTrackTest, SortsByStartKeepingTheOrderOfEqualStarts) {
  const ZoomSegment late = segment(5, 6);
  const ZoomSegment tieA = segment(2, 3);
  const ZoomSegment tieB = segment(2, 9);
  const ZoomSegment early = segment(0, 1);
  ZoomTrack track = ZoomTrack::make({late, tieA, tieB, early});
  EXPECT_EQ(ids(track), (std::vector{early.id, tieA.id, tieB.id, late.id}));

  const ZoomSegment tieC = segment(2, 2.5);
  track.add(tieC);
  EXPECT_EQ(ids(track), (std::vector{early.id, tieA.id, tieB.id, tieC.id, late.id}));
  const ZoomSegment first = segment(-1, 0);
  track.add(first);
  EXPECT_EQ(track.segments.front(), first);
}

TEST(ZoomTrackTest, UpdateBoundsResorts) {
  const ZoomSegment a = segment(1, 2);
  const ZoomSegment b = segment(4, 5);
  ZoomTrack track = ZoomTrack::make({a, b});
  track.updateBounds(b.id, 0.5, std::nullopt);
  EXPECT_EQ(ids(track), (std::vector{b.id, a.id}));
  const ZoomTrack before = track;
  track.updateBounds(Uuid::random(), 0, 0);
  EXPECT_EQ(track, before);
}

TEST(ZoomTrackTest, EditsChangeTheFirstMatchAndKeepTheOrder) {
  const ZoomSegment a = segment(3, 4);
  const ZoomSegment b = segment(1, 2);
  ZoomSegment twin = segment(5, 6);
  twin.id = a.id;
  // Stored out of order, as a decoded track may be: the setters must not sort.
  ZoomTrack track{{a, b, twin}};
  track.setEnabled(a.id, false);
  track.setMode(a.id, ZoomMode::manual);
  track.setTransitionStyle(a.id, ZoomTransitionStyle::gentle);
  EXPECT_EQ(ids(track), (std::vector{a.id, b.id, a.id}));
  EXPECT_FALSE(track.segments[0].enabled);
  EXPECT_EQ(track.segments[0].mode, ZoomMode::manual);
  EXPECT_EQ(track.segments[0].transitionStyle, ZoomTransitionStyle::gentle);
  EXPECT_EQ(track.segments[2], twin);

  const ZoomTrack before = track;
  track.setEnabled(Uuid::random(), false);
  track.deleteSegment(Uuid::random());
  EXPECT_EQ(track, before);

  track.deleteSegment(a.id);
  EXPECT_EQ(ids(track), (std::vector{b.id}));
}

TEST(ZoomTrackTest, DecodingKeepsTheStoredOrderUntilTheNextSort) {
  const ZoomTrack stored{{segment(4, 5), segment(1, 2)}};
  ZoomTrack decoded = roundTrip(stored);
  EXPECT_EQ(decoded, stored);
  decoded.add(segment(9, 10));
  EXPECT_EQ(decoded.segments[0].startTime, 1);
  EXPECT_EQ(decoded.segments[1].startTime, 4);
  EXPECT_EQ(std::hash<ZoomTrack>{}(roundTrip(stored)), std::hash<ZoomTrack>{}(stored));
}

TEST(ZoomTrackTest, OneBadSegmentFailsTheTrack) {
  const auto badMode = decodeFailure<ZoomTrack>(R"({"segments": [{}, {"mode": "zoomy"}]})");
  EXPECT_EQ(badMode->errorCase(), JsonDecodeErrorCase::dataCorrupted);
  EXPECT_EQ(badMode->path(), "segments[1].mode");
  EXPECT_EQ(decodeFailure<ZoomTrack>("{}")->errorCase(), JsonDecodeErrorCase::keyNotFound);
  EXPECT_EQ(decodeJson<ZoomTrack>(R"({"segments": []})"), ZoomTrack{});
}

TEST(ZoomTrackTest, NonFiniteValuesAreNotWrittenAndLeaveTheFileAlone) {
  const testing::TemporaryFolder folder;
  const auto path = folder / "edits.json";
  writeFileAtomically(path, "previous");
  for (const double bad : {std::nan(""), HUGE_VAL, -HUGE_VAL}) {
    ZoomTrack track{{segment(1, 2)}};
    track.segments[0].scale = bad;
    EXPECT_THROW(writeFileAtomically(path, writeJsonText(Json(track))), JsonEncodeError);
  }
  EXPECT_EQ(readFile(path), "previous");
}

}  // namespace zoom_track_test
}  // namespace zividadaz
