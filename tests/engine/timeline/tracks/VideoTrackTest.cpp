#include "engine/timeline/tracks/VideoTrack.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "tests/engine/timeline/tracks/VideoTrackFixtures.h"

namespace zividadaz {
namespace video_track_test {

using testing::fixedId;
using testing::makeClip;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Runs `edit` on `track`, which must fail; the track must then hold exactly what it held before.
std::optional<VideoTrackEditError> failureOf(VideoTrack& track, const std::function<void(VideoTrack&)>& edit) {
  const VideoTrack before = track;
  try {
    edit(track);
  } catch (const VideoTrackEditError& error) {
    EXPECT_EQ(track, before) << "a failed edit changed the track";
    return error;
  }
  ADD_FAILURE() << "the edit succeeded";
  return std::nullopt;
}

TEST(VideoTrackTest, FrameStepFallsBackToOneSecondOrSixtiethForOddRates) {
  struct Case {
    double fps;
    double step;
  };
  const Case cases[] = {
      {30, 1.0 / 30}, {4, 0.25}, {1, 1}, {0, 1}, {-5, 1}, {0.5, 1}, {kInfinity, 1.0 / 60}, {-kInfinity, 1.0 / 60},
      {kNaN, 1.0 / 60},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fps);
    EXPECT_EQ(VideoTrack::frameStep(c.fps), c.step);
  }
}

TEST(VideoTrackTest, SnappingRoundsHalvesToEvenFramesAndBadTimesToZero) {
  struct Case {
    double time;
    double fps;
    double snapped;
  };
  const Case cases[] = {
      {0.125, 4, 0}, {0.375, 4, 0.5}, {0.625, 4, 0.5}, {3.1, 4, 3},    {3.2, 4, 3.25},
      {-1, 4, 0},    {kNaN, 4, 0},    {kInfinity, 4, 0}, {2.4, 0, 2},   {2.6, kNaN, 2.6},
      // Steps so fine, or times so late, that time / step leaves the doubles: the time is kept.
      {2.6, 1e308, 2.6}, {2.6, std::numeric_limits<double>::max(), 2.6}, {1e307, 1.0 / 60, 1e307},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.time << " at " << c.fps << " fps");
    EXPECT_DOUBLE_EQ(VideoTrack::snappedTime(c.time, c.fps), c.snapped);
  }
}

TEST(VideoTrackTest, SplitCutsAClipIntoTwoSlicesOfTheSameSource) {
  const Uuid group = fixedId(90);
  auto track = VideoTrack::make({makeClip(1, 0, {2, 5}, {10, 13}, group)}, {});

  track.splitClip(fixedId(1), 3.5, 4);

  ASSERT_EQ(track.clips.size(), 2u);
  EXPECT_EQ(track.clips[0], makeClip(1, 0, {2, 3.5}, {10, 11.5}, group));
  const TimelineClip& right = track.clips[1];
  EXPECT_NE(right.id, fixedId(1));
  EXPECT_FALSE(right.id.isNil());
  EXPECT_EQ(right.sourceID, "screen");
  EXPECT_EQ(right.timelineRange, (ClipTimeRange{3.5, 5}));
  EXPECT_EQ(right.sourceRange, (ClipTimeRange{11.5, 13}));
  EXPECT_EQ(right.lane, 0);
  EXPECT_EQ(right.takeGroupID, group);
}

TEST(VideoTrackTest, SplitRightSliceTakesItsSourceEndFromItsLengthAndAClampedLane) {
  // Source longer than the timeline stretch, on a lane only a direct write can give.
  auto track = VideoTrack::make({makeClip(1, -1, {0, 4}, {10, 20})}, {});

  track.splitClip(fixedId(1), 1, 4);

  ASSERT_EQ(track.clips.size(), 2u);
  EXPECT_EQ(track.clips[0], makeClip(1, -1, {0, 1}, {10, 11}));
  EXPECT_EQ(track.clips[1].lane, 0);
  EXPECT_EQ(track.clips[1].sourceRange, (ClipTimeRange{11, 14}));
}

TEST(VideoTrackTest, SplitWithinOneFrameOfAnEdgeFails) {
  for (const double time : {2.25, 4.75, 2.3, 2.0, 5.0, 1.0, 7.0, -1.0, kNaN}) {
    SCOPED_TRACE(time);
    auto track = VideoTrack::make({makeClip(1, 0, {2, 5}, {10, 13})}, {});
    EXPECT_EQ(failureOf(track, [&](VideoTrack& t) { t.splitClip(fixedId(1), time, 4); }),
              VideoTrackEditError::splitTimeOutOfRange());
  }
}

TEST(VideoTrackTest, TrimsSnapTheTargetAndKeepAtLeastOneFrame) {
  enum class Edge { in, out };
  struct Case {
    const char* name;
    Edge edge;
    ClipTimeRange timeline;
    ClipTimeRange source;
    double target;
    ClipTimeRange expectedTimeline;
    ClipTimeRange expectedSource;
  };
  const Case cases[] = {
      {"in to a snapped time", Edge::in, {2, 5}, {10, 13}, 3.1, {3, 5}, {11, 13}},
      {"in past the end stops a frame short", Edge::in, {2, 5}, {10, 13}, 9, {4.75, 5}, {12.75, 13}},
      {"in before the start keeps it", Edge::in, {2, 5}, {10, 13}, 1, {2, 5}, {10, 13}},
      {"in to a negative time keeps the start", Edge::in, {2, 5}, {10, 13}, -3, {2, 5}, {10, 13}},
      {"in on a clip shorter than a frame grows it", Edge::in, {2, 2.1}, {10, 10.1}, 2.05, {1.85, 2.1}, {9.85, 10.1}},
      {"out to a snapped time", Edge::out, {2, 5}, {10, 13}, 4.3, {2, 4.25}, {10, 12.25}},
      {"out before the start stops a frame after it", Edge::out, {2, 5}, {10, 13}, 1, {2, 2.25}, {10, 10.25}},
      {"out past the end keeps it", Edge::out, {2, 5}, {10, 13}, 9, {2, 5}, {10, 13}},
      {"out on a clip shorter than a frame grows it", Edge::out, {2, 2.1}, {10, 10.1}, 0, {2, 2.25}, {10, 10.25}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto track = VideoTrack::make({makeClip(1, 0, c.timeline, c.source)}, {});
    if (c.edge == Edge::in) {
      track.trimClipIn(fixedId(1), c.target, 4);
    } else {
      track.trimClipOut(fixedId(1), c.target, 4);
    }
    ASSERT_EQ(track.clips.size(), 1u);
    EXPECT_DOUBLE_EQ(track.clips[0].timelineRange.startTime, c.expectedTimeline.startTime);
    EXPECT_DOUBLE_EQ(track.clips[0].timelineRange.endTime, c.expectedTimeline.endTime);
    EXPECT_DOUBLE_EQ(track.clips[0].sourceRange.startTime, c.expectedSource.startTime);
    EXPECT_DOUBLE_EQ(track.clips[0].sourceRange.endTime, c.expectedSource.endTime);
  }
}

TEST(VideoTrackTest, RippleDeleteMovesLaterClipsOfEveryLaneLeft) {
  auto track = VideoTrack::make(
      {
          makeClip(1, 0, {0, 2}),
          makeClip(2, 0, {2, 5}),
          makeClip(3, 1, {6, 8}, {20, 22}),
          makeClip(4, 2, {1, 3}),  // straddles the deleted stretch: stays
      },
      {});

  track.rippleDelete(fixedId(2), 4);

  EXPECT_EQ(track.clips, (std::vector<TimelineClip>{
                             makeClip(1, 0, {0, 2}),
                             makeClip(3, 1, {3, 5}, {20, 22}),
                             makeClip(4, 2, {1, 3}),
                         }));
}

TEST(VideoTrackTest, RippleDeleteSnapsEachEdgeOfAMovedClipSeparately) {
  auto track = VideoTrack::make({makeClip(1, 0, {0, 3}), makeClip(2, 0, {5.1, 6.2}, {40, 41.1})}, {});

  track.rippleDelete(fixedId(1), 4);

  EXPECT_EQ(track.clips, (std::vector<TimelineClip>{makeClip(2, 0, {2, 3.25}, {40, 41.1})}));
}

TEST(VideoTrackTest, RippleDeleteThatWouldOverlapFailsAndKeepsClipsAndTakeGroups) {
  const TakeGroup group{fixedId(90), fixedId(2), {}, fixedId(91), std::nullopt};
  auto track = VideoTrack::make(
      {
          makeClip(1, 0, {0, 2}),
          makeClip(2, 0, {2, 5}),
          makeClip(3, 1, {6, 8}),
          makeClip(4, 1, {1, 4}),  // C would move onto it
      },
      {group});

  EXPECT_EQ(failureOf(track, [](VideoTrack& t) { t.rippleDelete(fixedId(2), 4); }),
            VideoTrackEditError::overlapDetected(1));
}

TEST(VideoTrackTest, RippleDeleteRemovesTheClipsTakeGroupsOnly) {
  const Uuid removedGroup = fixedId(90);
  const TakeGroup keptGroup{fixedId(92), fixedId(9), {}, fixedId(93), std::nullopt};
  auto track = VideoTrack::make(
      {makeClip(1, 0, {0, 4}, {0, 4}, removedGroup), makeClip(9, 1, {10, 11})},
      {
          TakeGroup{removedGroup, fixedId(1), {}, fixedId(91), std::nullopt},
          keptGroup,
          TakeGroup{fixedId(94), fixedId(1), {}, fixedId(95), std::nullopt},
      });
  track.splitClip(fixedId(1), 2, 4);
  const Uuid rightSlice = track.clips[1].id;

  track.rippleDelete(fixedId(1), 4);

  EXPECT_EQ(track.takeGroups, std::vector<TakeGroup>{keptGroup});
  ASSERT_EQ(track.clips.size(), 2u);
  EXPECT_EQ(track.clips[0].id, rightSlice);
  EXPECT_EQ(track.clips[0].timelineRange, (ClipTimeRange{0, 2}));
  EXPECT_EQ(track.clips[0].takeGroupID, removedGroup);
  EXPECT_EQ(track.clips[1].timelineRange, (ClipTimeRange{8, 9}));
}

TEST(VideoTrackTest, OverlapCheckToleratesATenthOfAMillisecond) {
  struct Case {
    double overlap;
    bool passes;
  };
  const Case cases[] = {{0, true}, {0.00005, true}, {0.0002, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.overlap);
    // Lane 0 holds the pair under test; the edit itself is a no-op trim on lane 3, so only the
    // check of every lane can fail it.
    auto track = VideoTrack::make(
        {makeClip(1, 0, {0, 2}), makeClip(2, 0, {2 - c.overlap, 4}), makeClip(3, 3, {10, 11})}, {});
    if (c.passes) {
      const VideoTrack before = track;
      track.trimClipOut(fixedId(3), 11, 4);
      EXPECT_EQ(track, before);
    } else {
      EXPECT_EQ(failureOf(track, [](VideoTrack& t) { t.trimClipOut(fixedId(3), 11, 4); }),
                VideoTrackEditError::overlapDetected(0));
    }
  }
}

// A track as decoded from a file: out of clip order, with an overlap on lane 2 and a group being
// previewed. Every clip-changing edit must fail on the overlap and leave all of it as it was,
// clip order and the preview included.
TEST(VideoTrackTest, EditFailingTheOverlapCheckChangesNothing) {
  const ClipTake take{fixedId(81), "retake", {20, 30}, "Take 2"};
  const VideoTrack decoded{
      {
          makeClip(5, 1, {0, 4}),
          makeClip(1, 0, {3, 4}),
          makeClip(6, 1, {5, 6}),
          makeClip(7, 2, {0, 3}),
          makeClip(8, 2, {2, 5}),
      },
      {TakeGroup{fixedId(90), fixedId(1), {take}, fixedId(80), take.id}},
  };
  const std::pair<const char*, std::function<void(VideoTrack&)>> edits[] = {
      {"split", [](VideoTrack& t) { t.splitClip(fixedId(5), 2, 4); }},
      {"trim in", [](VideoTrack& t) { t.trimClipIn(fixedId(5), 1, 4); }},
      {"trim out", [](VideoTrack& t) { t.trimClipOut(fixedId(5), 3, 4); }},
      {"ripple delete", [](VideoTrack& t) { t.rippleDelete(fixedId(6), 4); }},
      {"commit take", [](VideoTrack& t) { t.commitPreviewTake(fixedId(90)); }},
  };
  for (const auto& [name, edit] : edits) {
    SCOPED_TRACE(name);
    VideoTrack track = decoded;
    const auto error = failureOf(track, edit);
    EXPECT_EQ(error, VideoTrackEditError::overlapDetected(2));
    if (error) {
      EXPECT_STREQ(error->what(), "Clip overlap detected in lane 2.");
    }
  }
}

TEST(VideoTrackTest, EditsOfMissingClipsGroupsOrTakesFailAndChangeNothing) {
  const ClipTake take{fixedId(80), "screen", {10, 13}, "Take 1"};
  const VideoTrack fixture = VideoTrack::make(
      {makeClip(1, 0, {2, 5}, {10, 13})},
      {
          TakeGroup{fixedId(90), fixedId(1), {take}, take.id, take.id},
          TakeGroup{fixedId(91), fixedId(1), {take}, take.id, fixedId(99)},  // previews an unknown take
          TakeGroup{fixedId(92), fixedId(2), {take}, take.id, take.id},      // its clip is gone
      });
  const Uuid unknown = fixedId(200);
  struct Case {
    const char* name;
    std::function<void(VideoTrack&)> edit;
    VideoTrackEditError expected;
  };
  const Case cases[] = {
      {"split", [&](VideoTrack& t) { t.splitClip(unknown, 3.5, 4); }, VideoTrackEditError::clipNotFound()},
      {"trim in", [&](VideoTrack& t) { t.trimClipIn(unknown, 3, 4); }, VideoTrackEditError::clipNotFound()},
      {"trim out", [&](VideoTrack& t) { t.trimClipOut(unknown, 3, 4); }, VideoTrackEditError::clipNotFound()},
      {"ripple delete", [&](VideoTrack& t) { t.rippleDelete(unknown, 4); }, VideoTrackEditError::clipNotFound()},
      {"preview in unknown group", [&](VideoTrack& t) { t.previewTake(unknown, take.id); },
       VideoTrackEditError::takeGroupNotFound()},
      {"preview unknown take", [&](VideoTrack& t) { t.previewTake(fixedId(90), unknown); },
       VideoTrackEditError::takeNotFound()},
      {"revert unknown group", [&](VideoTrack& t) { t.revertPreviewTake(unknown); },
       VideoTrackEditError::takeGroupNotFound()},
      {"commit unknown group", [&](VideoTrack& t) { t.commitPreviewTake(unknown); },
       VideoTrackEditError::takeGroupNotFound()},
      {"commit unknown previewed take", [&](VideoTrack& t) { t.commitPreviewTake(fixedId(91)); },
       VideoTrackEditError::takeNotFound()},
      {"commit to a missing clip", [&](VideoTrack& t) { t.commitPreviewTake(fixedId(92)); },
       VideoTrackEditError::clipNotFound()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    VideoTrack track = fixture;
    EXPECT_EQ(failureOf(track, c.edit), c.expected);
  }
}

TEST(VideoTrackTest, TakesArePreviewedRevertedAndCommitted) {
  const ClipTake first{fixedId(80), "screen", {10, 13}, "Take 1"};
  const ClipTake second{fixedId(81), "retake", {20, 30}, "Take 2"};
  const Uuid groupID = fixedId(90);
  const TimelineClip clip = makeClip(1, 0, {2, 5}, {10, 13});
  auto track = VideoTrack::make({clip}, {TakeGroup{groupID, clip.id, {first, second}, first.id, std::nullopt}});
  const TakeGroup& group = track.takeGroups[0];

  const VideoTrack settled = track;
  track.commitPreviewTake(groupID);
  EXPECT_EQ(track, settled) << "a commit without a preview changes nothing";
  track.revertPreviewTake(groupID);
  EXPECT_EQ(track, settled) << "reverting without a preview is no error";

  track.previewTake(groupID, second.id);
  EXPECT_EQ(group.previewTakeID, second.id);
  EXPECT_EQ(group.activeTakeID(), second.id);
  track.previewTake(groupID, first.id);
  EXPECT_EQ(group.activeTakeID(), first.id) << "a second preview replaces the first";
  track.revertPreviewTake(groupID);
  EXPECT_EQ(track, settled);

  track.previewTake(groupID, second.id);
  EXPECT_EQ(track.clips, settled.clips) << "previewing leaves clips alone";
  track.commitPreviewTake(groupID);

  TimelineClip committed = makeClip(1, 0, {2, 5}, {20, 23}, groupID);
  committed.sourceID = "retake";
  EXPECT_EQ(track.clips, std::vector<TimelineClip>{committed});
  EXPECT_EQ(group.committedTakeID, second.id);
  EXPECT_EQ(group.previewTakeID, std::nullopt);
  EXPECT_EQ(group.activeTakeID(), second.id);
}

TEST(VideoTrackTest, MakeSortsClipsByLaneThenStartThenIdentifierText) {
  const TimelineClip sameKeyFirst = makeClip(4, 0, {1, 2}, {0, 1});
  const TimelineClip sameKeySecond = makeClip(4, 0, {1, 2}, {5, 6});
  const auto track = VideoTrack::make(
      {
          makeClip(1, 1, {0, 1}),
          makeClip(2, 0, {5, 6}),
          sameKeyFirst,
          makeClip(0xA0, 0, {1, 3}),
          makeClip(0x0B, 0, {1, 3}),
          sameKeySecond,
          makeClip(3, -1, {9, 10}),
      },
      {});

  EXPECT_EQ(track.clips, (std::vector<TimelineClip>{
                             makeClip(3, -1, {9, 10}),
                             sameKeyFirst,
                             sameKeySecond,
                             makeClip(0x0B, 0, {1, 3}),
                             makeClip(0xA0, 0, {1, 3}),
                             makeClip(2, 0, {5, 6}),
                             makeClip(1, 1, {0, 1}),
                         }));
}

TEST(VideoTrackTest, DecodedClipOrderStaysUntilTheNextClipEdit) {
  const VideoTrack stored{{makeClip(2, 1, {0, 1}), makeClip(1, 0, {4, 5}), makeClip(3, 0, {0, 1})}, {}};
  const Json json = stored;
  auto track = JsonNode(json).read<VideoTrack>();
  EXPECT_EQ(track, stored);

  track.trimClipOut(fixedId(2), 1, 4);

  EXPECT_EQ(track.clips, (std::vector<TimelineClip>{
                             makeClip(3, 0, {0, 1}),
                             makeClip(1, 0, {4, 5}),
                             makeClip(2, 1, {0, 1}),
                         }));
}

TEST(VideoTrackTest, ErrorsCarryTheirMessageAndCompareByCaseAndLane) {
  const std::pair<VideoTrackEditError, const char*> messages[] = {
      {VideoTrackEditError::overlapDetected(1), "Clip overlap detected in lane 1."},
      {VideoTrackEditError::overlapDetected(-12), "Clip overlap detected in lane -12."},
      {VideoTrackEditError::clipNotFound(), "Clip not found."},
      {VideoTrackEditError::splitTimeOutOfRange(), "Split time is outside clip bounds."},
      {VideoTrackEditError::takeGroupNotFound(), "Take group not found."},
      {VideoTrackEditError::takeNotFound(), "Take not found."},
  };
  for (const auto& [error, message] : messages) {
    EXPECT_STREQ(error.what(), message);
  }
  EXPECT_EQ(VideoTrackEditError::overlapDetected(3), VideoTrackEditError::overlapDetected(3));
  EXPECT_NE(VideoTrackEditError::overlapDetected(3), VideoTrackEditError::overlapDetected(4));
  EXPECT_NE(VideoTrackEditError::clipNotFound(), VideoTrackEditError::takeNotFound());
  EXPECT_EQ(VideoTrackEditError::overlapDetected(3).errorCase(), VideoTrackEditErrorCase::overlapDetected);
}

}  // namespace video_track_test
}  // namespace zividadaz
