#include "engine/timeline/PremiumDefaults.h"

namespace zividadaz {

TimelineModel PremiumDefaults::timelineModel() {
  TimelineModel timeline;
  timeline.videoTrack = VideoTrack::make({}, {});
  timeline.cropTrack = CropTrack{CropRegion::make(0, 0, 1, 1)};
  timeline.speedTrack = SpeedTrack::make({});
  timeline.zoomTrack = ZoomTrack::make({});
  timeline.cursorTrack = CursorTrack{CursorStyle::make(
      /*sizeMultiplier=*/1.6, CursorSmoothingPreset::medium, /*hideWhenIdle=*/true, ClickHighlightStyle::ring,
      /*idleHideAfterSeconds=*/1.2, CursorBodyStyle::pointer, /*shakeReduction=*/0.35,
      /*glyphStabilizationSeconds=*/0.18, CursorEndBehavior::natural, /*endLoopDurationSeconds=*/0.45,
      /*hideDuringZoomSegments=*/false, CursorGlyphSelectionMode::automatic, CursorGlyphKind::arrow,
      /*clickHighlightDurationSeconds=*/0.28, /*clickHighlightIntensity=*/0.95, CursorTrailStyle::subtle,
      /*trailLengthSeconds=*/0.45, /*trailIntensity=*/0.65, /*idleFadeDurationSeconds=*/0.28)};
  timeline.framingTrack = FramingTrack{FramingStyle::make(
      /*padding=*/52, /*cornerRadius=*/22, ShadowStyle::make(/*opacity=*/0.28, /*blurRadius=*/34, 0, 12),
      BackgroundStyle::gradient("#0f172a", "#334155"))};
  timeline.watermarkTrack = WatermarkTrack{WatermarkStyle::defaultStyle()};
  timeline.cameraPiPTrack = CameraPiPTrack{CameraPiPStyle::make(
      /*enabled=*/false, CameraPiPAnchor::bottomRight, /*widthFraction=*/0.22, /*marginFraction=*/0.04,
      /*cornerRadiusFraction=*/0.07, /*shadowOpacity=*/0.28, /*borderOpacity=*/0.22, /*borderWidth=*/2,
      CameraPiPShape::roundedRect, CameraPiPLayoutMode::focusAware, /*focusReactionStrength=*/0.85,
      CameraPiPBackgroundTreatment::plate)};
  timeline.motionBlurStyle = MotionBlurStyle::make(0.18);
  timeline.typingTrack = TypingTrack{TypingStyle::make(/*enabled=*/true, /*burstGapSeconds=*/0.42,
                                                       /*holdDurationSeconds=*/0.9, /*fadeDurationSeconds=*/0.4,
                                                       /*keyPopDurationSeconds=*/0.24, /*maxVisibleChips=*/10)};
  timeline.annotationTrack = AnnotationTrack::make({});
  timeline.extraAudioTrack = ExtraAudioTrack::make({});
  return timeline;
}

}  // namespace zividadaz
