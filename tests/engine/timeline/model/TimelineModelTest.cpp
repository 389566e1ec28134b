#include "engine/timeline/model/TimelineModel.h"

#include <gtest/gtest.h>

#include "engine/timeline/model/PremiumDefaults.h"
#include "tests/support/JsonDecoding.h"

namespace zividadaz {
namespace timeline_model_test {

using testing::decodeFailure;
using testing::decodeJson;
using testing::roundTrip;

TEST(TimelineModelTest, EmptyObjectReadsAsTheDefaultTimeline) {
  const auto timeline = decodeJson<TimelineModel>("{}");
  EXPECT_EQ(timeline, TimelineModel{});
  EXPECT_TRUE(timeline.videoTrack.clips.empty());
  EXPECT_TRUE(timeline.videoTrack.takeGroups.empty());
  EXPECT_FALSE(timeline.trimRange.has_value());
  EXPECT_EQ(timeline.cropTrack.region, (CropRegion{0, 0, 1, 1}));
  EXPECT_TRUE(timeline.speedTrack.regions.empty());
  EXPECT_TRUE(timeline.zoomTrack.segments.empty());
  EXPECT_TRUE(timeline.annotationTrack.regions.empty());
  EXPECT_TRUE(timeline.extraAudioTrack.regions.empty());
  EXPECT_TRUE(timeline.audioMix.trackStyles.empty());
  EXPECT_EQ(timeline.cursorTrack.style.sizeMultiplier, 1.4);
  EXPECT_EQ(timeline.cursorTrack.style.shakeReduction, 0);
  EXPECT_EQ(timeline.framingTrack.style.padding, 48);
  EXPECT_EQ(timeline.framingTrack.style.cornerRadius, 24);
  EXPECT_EQ(timeline.framingTrack.style.background, BackgroundStyle::gradient("#111827", "#334155"));
  EXPECT_EQ(timeline.cameraPiPTrack.style.widthFraction, 0.24);
  EXPECT_EQ(timeline.cameraPiPTrack.style.layoutMode, CameraPiPLayoutMode::fixed);
  EXPECT_EQ(timeline.motionBlurStyle.intensity, 0.18);
  EXPECT_EQ(timeline.typingTrack.style.maxVisibleChips, 10);
  EXPECT_EQ(timeline.watermarkTrack.style.text, "Zividadaz");
  EXPECT_FALSE(timeline.watermarkTrack.style.enabled);

  // Null counts as missing at the top level.
  EXPECT_EQ(decodeJson<TimelineModel>(R"({"trimRange": null, "cursorTrack": null})"), TimelineModel{});
}

TEST(TimelineModelTest, NewProjectDefaultsDifferFromReadDefaultsAndBothRoundTrip) {
  const TimelineModel fresh = PremiumDefaults::timelineModel();
  EXPECT_EQ(fresh, PremiumDefaults::timelineModel());
  EXPECT_NE(fresh, TimelineModel{});
  EXPECT_EQ(fresh.cursorTrack.style.sizeMultiplier, 1.6);
  EXPECT_EQ(fresh.cursorTrack.style.shakeReduction, 0.35);
  EXPECT_EQ(fresh.cursorTrack.style.glyphStabilizationSeconds, 0.18);
  EXPECT_EQ(fresh.framingTrack.style.padding, 52);
  EXPECT_EQ(fresh.framingTrack.style.cornerRadius, 22);
  EXPECT_EQ(fresh.framingTrack.style.shadow,
            ShadowStyle::make({.opacity = 0.28, .blurRadius = 34, .offsetX = 0, .offsetY = 12}));
  EXPECT_EQ(fresh.framingTrack.style.background, BackgroundStyle::gradient("#0f172a", "#334155"));
  EXPECT_EQ(fresh.cameraPiPTrack.style.widthFraction, 0.22);
  EXPECT_EQ(fresh.cameraPiPTrack.style.borderOpacity, 0.22);
  EXPECT_EQ(fresh.cameraPiPTrack.style.layoutMode, CameraPiPLayoutMode::focusAware);
  EXPECT_EQ(fresh.cameraPiPTrack.style.focusReactionStrength, 0.85);
  EXPECT_EQ(fresh.cameraPiPTrack.style.backgroundTreatment, CameraPiPBackgroundTreatment::plate);
  EXPECT_EQ(fresh.watermarkTrack.style, WatermarkStyle::defaultStyle());

  EXPECT_EQ(roundTrip(fresh), fresh);
  EXPECT_EQ(roundTrip(TimelineModel{}), TimelineModel{});
  EXPECT_EQ(std::hash<TimelineModel>{}(roundTrip(fresh)), std::hash<TimelineModel>{}(fresh));
}

TEST(TimelineModelTest, TrimRangeIsWrittenOnlyWhenPresent) {
  TimelineModel timeline;
  Json written = timeline;
  EXPECT_FALSE(written.contains("trimRange"));
  EXPECT_EQ(written.size(), 13u);

  timeline.trimRange = ClipTimeRange{1.5, 4};
  written = timeline;
  EXPECT_EQ(written["trimRange"], (Json{{"startTime", 1.5}, {"endTime", 4.0}}));
  EXPECT_EQ(roundTrip(timeline).trimRange, (ClipTimeRange{1.5, 4}));
  EXPECT_NE(timeline, TimelineModel{});
}

TEST(TimelineModelTest, PresentKeysAreReadByTheirTypesWithoutFurtherChecks) {
  // Stored as read: an unclamped blur intensity, zoom segments out of order, a zero-width crop.
  const auto timeline = decodeJson<TimelineModel>(R"({
    "motionBlurStyle": {"intensity": 0.9},
    "cropTrack": {"region": {"x": 2, "y": 0, "width": 0, "height": 1}},
    "zoomTrack": {"segments": [{"startTime": 5, "endTime": 6}, {"startTime": 1, "endTime": 2}]},
    "cursorTrack": {"style": {}},
    "unknownKey": 12
  })");
  EXPECT_EQ(timeline.motionBlurStyle.intensity, 0.9);
  EXPECT_EQ(timeline.cropTrack.region.x, 2);
  EXPECT_EQ(timeline.cropTrack.region.width, 0);
  ASSERT_EQ(timeline.zoomTrack.segments.size(), 2u);
  EXPECT_EQ(timeline.zoomTrack.segments[0].startTime, 5);
  EXPECT_EQ(timeline.cursorTrack.style, CursorStyle::readDefaults());
}

TEST(TimelineModelTest, AFailureBelowTheTopLevelFailsTheWholeTimeline) {
  struct Case {
    const char* text;
    JsonDecodeErrorCase errorCase;
    const char* path;
  };
  const Case cases[] = {
      {R"({"cursorTrack": {}})", JsonDecodeErrorCase::keyNotFound, "cursorTrack.style"},
      {R"({"framingTrack": {"style": {"padding": 4, "shadow": {"opacity": 0, "blurRadius": 0, "offsetX": 0,
          "offsetY": 0}, "background": {"solid": {"colorHex": "#000000"}}}}})",
       JsonDecodeErrorCase::keyNotFound, "framingTrack.style.cornerRadius"},
      {R"({"motionBlurStyle": {}})", JsonDecodeErrorCase::keyNotFound, "motionBlurStyle.intensity"},
      {R"({"trimRange": {"startTime": 1}})", JsonDecodeErrorCase::keyNotFound, "trimRange.endTime"},
      {R"({"videoTrack": {"clips": []}, "cropTrack": {"region": {"x": 0}}})", JsonDecodeErrorCase::keyNotFound,
       "videoTrack.takeGroups"},
      {R"({"videoTrack": {"clips": [], "takeGroups": []}, "cropTrack": {"region": {"x": 0}}})",
       JsonDecodeErrorCase::keyNotFound, "cropTrack.region.y"},
      {R"({"zoomTrack": {"segments": [{"mode": "zoomy"}]}})", JsonDecodeErrorCase::dataCorrupted,
       "zoomTrack.segments[0].mode"},
      {R"({"speedTrack": 3})", JsonDecodeErrorCase::typeMismatch, "speedTrack"},
      {R"([])", JsonDecodeErrorCase::typeMismatch, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto error = decodeFailure<TimelineModel>(c.text);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->errorCase(), c.errorCase) << error->what();
    EXPECT_EQ(error->path(), c.path);
  }
}

TEST(TimelineModelTest, EqualityAndHashFollowEveryField) {
  TimelineModel a;
  TimelineModel b;
  a.zoomTrack.segments = {ZoomSegment::make({.id = Uuid::random(),
                                             .startTime = 1,
                                             .endTime = 2,
                                             .focus = {0.5, 0.5},
                                             .scale = 2,
                                             .enabled = true,
                                             .mode = ZoomMode::auto_,
                                             .transitionStyle = ZoomTransitionStyle::smooth}),
                          ZoomSegment::make({.id = Uuid::random(),
                                             .startTime = 3,
                                             .endTime = 4,
                                             .focus = {0.5, 0.5},
                                             .scale = 2,
                                             .enabled = true,
                                             .mode = ZoomMode::auto_,
                                             .transitionStyle = ZoomTransitionStyle::smooth})};
  b.zoomTrack.segments = {a.zoomTrack.segments[1], a.zoomTrack.segments[0]};
  EXPECT_NE(a, b);  // order matters
  b.zoomTrack.segments = a.zoomTrack.segments;
  EXPECT_EQ(a, b);
  EXPECT_EQ(std::hash<TimelineModel>{}(a), std::hash<TimelineModel>{}(b));
  b.trimRange = ClipTimeRange{0, 0};
  EXPECT_NE(a, b);
}

}  // namespace timeline_model_test
}  // namespace zividadaz
