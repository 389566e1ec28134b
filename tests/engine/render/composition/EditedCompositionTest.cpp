#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/render/composition/EditedComposition.h"
#include "engine/render/composition/MediaComposition.h"
#include "engine/render/composition/TemporalFrameSampler.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/TestClip.h"
#include "tests/support/TestUuids.h"

namespace zividadaz {
namespace edited_composition_test {

using testing::TemporaryFolder;
using testing::uuidNumbered;
using testing::writeTestClip;

SpeedRegion region(std::uint8_t id, double start, double end, PlaybackSpeed speed) {
  return {.id = uuidNumbered(id), .startTime = start, .endTime = end, .speed = speed};
}

// (source start, source end, edited start, edited duration) of each segment.
struct Expected {
  double sourceStart;
  double sourceEnd;
  double editedStart;
  double editedDuration;
};

void expectSegments(const std::vector<CompositionSegment>& segments, const std::vector<Expected>& expected) {
  ASSERT_EQ(segments.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(segments[i].sourceRange.startTime, expected[i].sourceStart, 1e-12);
    EXPECT_NEAR(segments[i].sourceRange.endTime, expected[i].sourceEnd, 1e-12);
    EXPECT_NEAR(segments[i].editedStartTime, expected[i].editedStart, 1e-12);
    EXPECT_NEAR(segments[i].editedDuration, expected[i].editedDuration, 1e-12);
    EXPECT_NEAR(segments[i].speed, (expected[i].sourceEnd - expected[i].sourceStart) / expected[i].editedDuration,
                1e-12);
  }
}

std::vector<CompositionSegment> segmentsOf(double duration, const std::vector<SpeedRegion>& regions) {
  return compositionSegments(TimelineTimeMapper(SourceSeconds(duration), regions));
}

TEST(CompositionSegmentsTest, SpeedRegionsRetimeTheSource) {
  expectSegments(segmentsOf(10, {}), {{0, 10, 0, 10}});
  expectSegments(segmentsOf(10, {region(1, 2, 4, PlaybackSpeed::x2)}), {{0, 2, 0, 2}, {2, 4, 2, 1}, {4, 10, 3, 6}});
  // An overlap goes to the region that sorts first; the second starts where the first ends.
  expectSegments(segmentsOf(10, {region(1, 1, 5, PlaybackSpeed::x2), region(2, 3, 7, PlaybackSpeed::x05)}),
                 {{0, 1, 0, 1}, {1, 5, 1, 2}, {5, 7, 3, 4}, {7, 10, 7, 3}});
  // Equal starts: the smaller id wins, whatever the list order.
  expectSegments(segmentsOf(10, {region(9, 2, 6, PlaybackSpeed::x05), region(3, 2, 4, PlaybackSpeed::x2)}),
                 {{0, 2, 0, 2}, {2, 4, 2, 1}, {4, 6, 3, 4}, {6, 10, 7, 4}});
  // Touching regions of one speed stay two segments with no gap between them; a region past the
  // end is cut at it; one starting there, an empty one and one before the cursor give nothing.
  expectSegments(segmentsOf(10, {region(1, 0, 2, PlaybackSpeed::x025), region(2, 2, 3, PlaybackSpeed::x025),
                                 region(3, 1, 2, PlaybackSpeed::x2), region(4, 5, 5, PlaybackSpeed::x2),
                                 region(5, 8, 12, PlaybackSpeed::x2), region(6, 10, 11, PlaybackSpeed::x2)}),
                 {{0, 2, 0, 8}, {2, 3, 8, 4}, {3, 8, 12, 5}, {8, 10, 17, 1}});
}

TEST(CompositionSegmentsTest, NoSourceGivesNoSegments) {
  for (const double duration : {0.0, -3.0, std::numeric_limits<double>::quiet_NaN()}) {
    SCOPED_TRACE(duration);
    EXPECT_TRUE(segmentsOf(duration, {region(1, 0, 1, PlaybackSpeed::x2)}).empty());
  }
}

media::MediaSourceInfo sourceOf(double duration) {
  media::MediaSourceInfo source;
  source.file = "/recording/screen.mov";
  source.durationSeconds = duration;
  return source;
}

TEST(EditedCompositionTest, LaysTheWorkingSourceOnTheEditedTimeLine) {
  const std::vector<SpeedRegion> regions{region(1, 2, 4, PlaybackSpeed::x2)};
  const MediaComposition whole = MediaComposition::wholeSource(sourceOf(10));
  const MediaComposition edited = makeEditedComposition(whole, TimelineTimeMapper(SourceSeconds(10), regions));
  expectSegments(edited.segments, {{0, 2, 0, 2}, {2, 4, 2, 1}, {4, 10, 3, 6}});
  EXPECT_DOUBLE_EQ(edited.durationSeconds, 9);
  EXPECT_EQ(edited.source.file, whole.source.file);

  // On a trimmed recording the regions are in trimmed time; the segments name source seconds.
  const MediaComposition trimmed = makeTrimmedComposition(sourceOf(12), {1, 9});
  const MediaComposition retimed = makeEditedComposition(trimmed, TimelineTimeMapper(SourceSeconds(8), regions));
  expectSegments(retimed.segments, {{1, 3, 0, 2}, {3, 5, 2, 1}, {5, 9, 3, 4}});
  EXPECT_DOUBLE_EQ(retimed.durationSeconds, 7);
}

TEST(EditedCompositionTest, CompositionTimesMapToTheSourceLikeTheMapper) {
  const std::vector<SpeedRegion> regions{region(1, 1, 5, PlaybackSpeed::x2), region(2, 3, 7, PlaybackSpeed::x05)};
  const TimelineTimeMapper mapper(SourceSeconds(10), regions);
  const MediaComposition edited = makeEditedComposition(MediaComposition::wholeSource(sourceOf(10)), mapper);
  for (double t = -0.5; t <= mapper.editedDuration().seconds() + 0.5; t += 0.125) {
    SCOPED_TRACE(t);
    EXPECT_NEAR(edited.sourcePosition(t).sourceSeconds, mapper.sourceTime(EditedSeconds(t)).seconds(), 1e-12);
  }
  const MediaComposition::SourcePosition atBoundary = edited.sourcePosition(1.0);
  EXPECT_EQ(atBoundary.segment, &edited.segments[0]);  // the earlier segment at a shared end
}

TEST(MediaCompositionTest, TrimmedAndWholeCompositions) {
  const MediaComposition trimmed = makeTrimmedComposition(sourceOf(10), {2.0, 5.5});
  expectSegments(trimmed.segments, {{2.0, 5.5, 0, 3.5}});
  EXPECT_DOUBLE_EQ(trimmed.durationSeconds, 3.5);
  EXPECT_DOUBLE_EQ(trimmed.sourcePosition(0).sourceSeconds, 2.0);
  EXPECT_DOUBLE_EQ(trimmed.sourcePosition(9).sourceSeconds, 5.5);
  EXPECT_TRUE(makeTrimmedComposition(sourceOf(10), {4, 4}).segments.empty());

  const MediaComposition unknownLength = MediaComposition::wholeSource(sourceOf(0));
  EXPECT_TRUE(unknownLength.segments.empty());
  EXPECT_DOUBLE_EQ(unknownLength.sourcePosition(3.25).sourceSeconds, 3.25);
  EXPECT_DOUBLE_EQ(unknownLength.sourcePosition(-1).sourceSeconds, 0);

  // A picture that starts before its segment shows from the segment's start.
  const CompositionSegment& first = trimmed.segments.front();
  EXPECT_DOUBLE_EQ(compositionTime(first, 1.98), 0);
  EXPECT_DOUBLE_EQ(compositionTime(first, 3.0), 1.0);
  EXPECT_DOUBLE_EQ(compositionTime(first, 7.0), 3.5);
}

// The index pattern of the frame a sampler shows at composition time `seconds`.
int indexAt(TemporalFrameSampler& sampler, double seconds) {
  const auto sample = sampler.sample(seconds);
  if (sample == nullptr) return -1;
  return testing::readBgraFrameIndex(sample->image.data(), sample->image.stride(), sample->image.width());
}

TEST(MediaCompositionFramesTest, TrimmedAndRetimedCompositionsShowTheRightFrames) {
  TemporaryFolder folder;
  writeTestClip(folder / "clip.mp4", {.framesPerSecond = 30, .durationSeconds = 10, .withAudio = true});
  const media::MediaSourceInfo info = media::probeMediaSource(folder / "clip.mp4");

  const MediaComposition trimmed = makeTrimmedComposition(info, {2.0, 5.5});
  EXPECT_DOUBLE_EQ(trimmed.durationSeconds, 3.5);
  const auto trimmedSampler = makeTemporalFrameSampler(trimmed, 30);
  EXPECT_EQ(indexAt(*trimmedSampler, 0), 60);
  EXPECT_EQ(indexAt(*trimmedSampler, 1.0), 90);
  EXPECT_EQ(indexAt(*trimmedSampler, 3.49), 164);

  // Trim 1–9 s, then 2.0× over 2–4 s of the trimmed time (source 3–5 s).
  const MediaComposition working = makeTrimmedComposition(info, {1, 9});
  const std::vector<SpeedRegion> regions{region(1, 2, 4, PlaybackSpeed::x2)};
  const MediaComposition edited = makeEditedComposition(working, TimelineTimeMapper(SourceSeconds(8), regions));
  const auto sampler = makeTemporalFrameSampler(edited, 30);
  struct Case {
    double seconds;
    int index;
  };
  const Case cases[] = {{0, 30}, {1.0, 60}, {2.0, 90}, {2.5, 120}, {3.0, 150}, {4.0, 180}, {6.9, 267}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    EXPECT_EQ(indexAt(*sampler, c.seconds), c.index);
  }
}

}  // namespace edited_composition_test
}  // namespace zividadaz
