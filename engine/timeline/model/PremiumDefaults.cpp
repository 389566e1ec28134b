#include "engine/timeline/model/PremiumDefaults.h"

namespace zividadaz {

CursorStyle PremiumDefaults::cursorStyle() {
  return CursorStyle::make({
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
  });
}

FramingStyle PremiumDefaults::framingStyle() {
  return FramingStyle::make(
      {.padding = 52,
       .cornerRadius = 22,
       .shadow = ShadowStyle::make(
           {.opacity = 0.28, .blurRadius = 34, .offsetX = 0, .offsetY = 12}),
       .background = BackgroundStyle::gradient("#0f172a", "#334155")});
}

TimelineModel PremiumDefaults::timelineModel() {
  TimelineModel timeline;
  timeline.videoTrack = VideoTrack::make({}, {});
  timeline.cropTrack =
      CropTrack{CropRegion::make({.x = 0, .y = 0, .width = 1, .height = 1})};
  timeline.speedTrack = SpeedTrack::make({});
  timeline.zoomTrack = ZoomTrack::make({});
  timeline.cursorTrack = CursorTrack{cursorStyle()};
  timeline.framingTrack = FramingTrack{framingStyle()};
  timeline.watermarkTrack = WatermarkTrack{WatermarkStyle::defaultStyle()};
  timeline.cameraPiPTrack = CameraPiPTrack{CameraPiPStyle::make({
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
  })};
  timeline.motionBlurStyle = MotionBlurStyle::make(0.18);
  timeline.typingTrack =
      TypingTrack{TypingStyle::make({.enabled = true,
                                     .burstGapSeconds = 0.42,
                                     .holdDurationSeconds = 0.9,
                                     .fadeDurationSeconds = 0.4,
                                     .keyPopDurationSeconds = 0.24,
                                     .maxVisibleChips = 10})};
  timeline.annotationTrack = AnnotationTrack::make({});
  timeline.extraAudioTrack = ExtraAudioTrack::make({});
  return timeline;
}

} // namespace zividadaz
