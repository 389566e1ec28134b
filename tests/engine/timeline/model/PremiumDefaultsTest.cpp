#include "engine/timeline/model/PremiumDefaults.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/support/storage/JsonWriter.h"

namespace zividadaz {
namespace premium_defaults_test {

// The look of a fresh recording, written field by field from the product's table of new-project
// values (every field, also those equal to the read defaults), not from the code that builds it.
TimelineModel newProjectTable() {
  TimelineModel t;
  t.videoTrack = VideoTrack{};
  t.trimRange.reset();
  t.cropTrack = CropTrack{CropRegion{.x = 0, .y = 0, .width = 1, .height = 1}};
  t.speedTrack = SpeedTrack{};
  t.zoomTrack = ZoomTrack{};
  t.cursorTrack = CursorTrack{CursorStyle{
      .sizeMultiplier = 1.6,
      .smoothing = CursorSmoothingPreset::medium,
      .hideWhenIdle = true,
      .clickHighlightStyle = ClickHighlightStyle::ring,
      .idleHideAfterSeconds = 1.2,
      .bodyStyle = CursorBodyStyle::pointer,
      .shakeReduction = 0.35,
      .glyphStabilizationSeconds = 0.18,
      .endBehavior = CursorEndBehavior::natural,
      .endLoopDurationSeconds = 0.45,
      .hideDuringZoomSegments = false,
      .glyphSelectionMode = CursorGlyphSelectionMode::automatic,
      .selectedGlyph = CursorGlyphKind::arrow,
      .clickHighlightDurationSeconds = 0.28,
      .clickHighlightIntensity = 0.95,
      .trailStyle = CursorTrailStyle::subtle,
      .trailLengthSeconds = 0.45,
      .trailIntensity = 0.65,
      .idleFadeDurationSeconds = 0.28,
  }};
  t.framingTrack = FramingTrack{FramingStyle{
      .padding = 52,
      .cornerRadius = 22,
      .shadow = ShadowStyle{.opacity = 0.28, .blurRadius = 34, .offsetX = 0, .offsetY = 12},
      .background = BackgroundStyle::gradient("#0f172a", "#334155"),
  }};
  t.watermarkTrack = WatermarkTrack{WatermarkStyle{
      .enabled = false,
      .kind = WatermarkKind::text,
      .text = "Zividadaz",
      .imagePath = std::nullopt,
      .opacity = 0.28,
      .widthFraction = 0.18,
      .marginFraction = 0.035,
      .anchor = WatermarkAnchor::bottomRight,
      .shadowEnabled = true,
  }};
  t.cameraPiPTrack = CameraPiPTrack{CameraPiPStyle{
      .enabled = false,
      .anchor = CameraPiPAnchor::bottomRight,
      .widthFraction = 0.22,
      .marginFraction = 0.04,
      .cornerRadiusFraction = 0.07,
      .shadowOpacity = 0.28,
      .borderOpacity = 0.22,
      .borderWidth = 2,
      .shape = CameraPiPShape::roundedRect,
      .layoutMode = CameraPiPLayoutMode::focusAware,
      .focusReactionStrength = 0.85,
      .backgroundTreatment = CameraPiPBackgroundTreatment::plate,
  }};
  t.motionBlurStyle = MotionBlurStyle{.intensity = 0.18};
  t.typingTrack = TypingTrack{TypingStyle{
      .enabled = true,
      .burstGapSeconds = 0.42,
      .holdDurationSeconds = 0.9,
      .fadeDurationSeconds = 0.4,
      .keyPopDurationSeconds = 0.24,
      .maxVisibleChips = 10,
  }};
  t.annotationTrack = AnnotationTrack{};
  t.extraAudioTrack = ExtraAudioTrack{};
  t.audioMix = AudioMixState{};
  return t;
}

// Every leaf of `expected` equals the same leaf of `actual`, and neither has a member the other
// lacks; a difference names its key path.
void expectSameLeaves(const Json& actual, const Json& expected, const std::string& path) {
  if (expected.is_object() && actual.is_object()) {
    for (const auto& [key, value] : expected.items()) {
      if (!actual.contains(key)) {
        ADD_FAILURE() << path << "." << key << " is missing";
        continue;
      }
      expectSameLeaves(actual[key], value, path + "." + key);
    }
    for (const auto& [key, value] : actual.items()) {
      if (!expected.contains(key)) ADD_FAILURE() << path << "." << key << " is not expected: " << value.dump();
    }
    return;
  }
  EXPECT_EQ(actual, expected) << "at " << path;
}

TEST(PremiumDefaultsTest, NewProjectTimelineIsTheWholeTable) {
  const TimelineModel fresh = PremiumDefaults::timelineModel();
  const TimelineModel table = newProjectTable();
  expectSameLeaves(Json(fresh), Json(table), "timeline");
  // Also what the JSON form does not show; the leaves above name any difference it does.
  EXPECT_TRUE(fresh == table);
  EXPECT_FALSE(Json(fresh).contains("trimRange"));
}

}  // namespace premium_defaults_test
}  // namespace zividadaz
