#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/support/storage/JsonErrors.h"
#include "engine/timeline/model/PremiumDefaults.h"
#include "engine/timeline/model/TimelineNumberCheck.h"
#include "tests/engine/timeline/tracks/VideoTrackFixtures.h"
#include "tests/support/TestUuids.h"

namespace zividadaz {
namespace timeline_number_check_test {

using testing::uuidNumbered;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// A timeline in which every list and every optional that holds numbers has an entry.
TimelineModel timelineWithEveryNumber() {
  TimelineModel timeline = PremiumDefaults::timelineModel();
  const TimelineClip clip = testing::makeClip(1, 0, {0, 10}, {2, 12}, uuidNumbered(9));
  timeline.videoTrack.clips = {clip};
  timeline.videoTrack.takeGroups = {
      {uuidNumbered(9), clip.id, {{uuidNumbered(10), "screen", {2, 12}, "Take 1"}}, uuidNumbered(10), std::nullopt}};
  timeline.trimRange = ClipTimeRange{1, 9};
  timeline.speedTrack.regions = {{uuidNumbered(2), 1, 2, PlaybackSpeed::x2}};
  timeline.zoomTrack.segments = {ZoomSegment::make({.id = uuidNumbered(3),
                                                    .startTime = 1,
                                                    .endTime = 3,
                                                    .focus = {0.4, 0.6},
                                                    .scale = 2,
                                                    .enabled = true,
                                                    .mode = ZoomMode::auto_,
                                                    .transitionStyle = ZoomTransitionStyle::smooth})};
  timeline.annotationTrack = AnnotationTrack::make({AnnotationRegion::make({
      .id = uuidNumbered(4),
      .startTime = 1,
      .endTime = 2,
      .type = AnnotationType::text,
      .content = "Hi",
      .imagePath = std::nullopt,
      .position = {0.1, 0.1},
      .size = {0.3, 0.2},
      .style = AnnotationStyle::make({
          .textColorHex = "#FFFFFF",
          .fillColorHex = "#000000",
          .strokeColorHex = "#FF0000",
          .fontSize = 24,
          .fontWeight = AnnotationFontWeight::bold,
          .textAlignment = AnnotationTextAlignment::center,
          .borderRadius = 4,
          .strokeWidth = 2,
          .shadowOpacity = 0.5,
      }),
      .zIndex = 0,
      .figure = std::nullopt,
  })});
  timeline.extraAudioTrack = ExtraAudioTrack::make({ExtraAudioRegion::make(
      {.id = uuidNumbered(5), .startTime = 0, .endTime = 4, .filePath = "music.m4a", .volume = 0.8})});
  timeline.audioMix.setStyle(AudioTrackStyle::make({.gainDB = -3,
                                                    .muted = false,
                                                    .fadeInSeconds = 0.5,
                                                    .fadeOutSeconds = 1,
                                                    .noiseReductionLevel = NoiseReductionLevel::low}),
                             AudioTrackRole::microphone);
  return timeline;
}

TEST(TimelineNumberCheckTest, AFiniteTimelinePasses) {
  EXPECT_TRUE(holdsOnlyFiniteNumbers(TimelineModel{}));
  EXPECT_TRUE(holdsOnlyFiniteNumbers(timelineWithEveryNumber()));
  EXPECT_EQ(firstNonFiniteNumberPath(timelineWithEveryNumber()), std::nullopt);
}

// The walk must see every number the edits document would write: put a bad value into each
// number of the written form in turn, read it back, and the walk and the writer must agree on
// whether it survived the readers.
TEST(TimelineNumberCheckTest, FindsEveryNumberTheDocumentWrites) {
  const Json written = timelineWithEveryNumber();
  const Json flat = written.flatten();
  for (auto it = flat.begin(); it != flat.end(); ++it) {
    if (!it.value().is_number_float()) continue;
    for (const double bad : {kNaN, kInf, -kInf}) {
      SCOPED_TRACE(it.key() + " = " + std::to_string(bad));
      Json changed = written;
      changed[Json::json_pointer(it.key())] = bad;
      TimelineModel read;
      try {
        read = JsonNode(changed).read<TimelineModel>();
      } catch (const JsonDecodeError&) {
        continue;  // a speed, say, has no such value
      }
      EXPECT_EQ(holdsOnlyFiniteNumbers(read), !firstNonFiniteNumberPath(read).has_value());
    }
  }
}

TEST(TimelineNumberCheckTest, NamesThePathOfTheBadNumber) {
  TimelineModel timeline = timelineWithEveryNumber();
  timeline.zoomTrack.segments[0].scale = kNaN;  // written directly, past the segment's clamp
  EXPECT_FALSE(holdsOnlyFiniteNumbers(timeline));
  EXPECT_EQ(firstNonFiniteNumberPath(timeline), "zoomTrack.segments[0].scale");

  timeline = timelineWithEveryNumber();
  timeline.videoTrack.takeGroups[0].takes[0].sourceRange.endTime = -kInf;
  EXPECT_FALSE(holdsOnlyFiniteNumbers(timeline));
  EXPECT_EQ(firstNonFiniteNumberPath(timeline), "videoTrack.takeGroups[0].takes[0].sourceRange.endTime");
}

}  // namespace timeline_number_check_test
}  // namespace zividadaz
