#include "engine/timeline/model/TimelineNumberCheck.h"

#include <cmath>
#include <initializer_list>

#include "engine/support/storage/JsonErrors.h"
#include "engine/support/storage/JsonWriter.h"

namespace zividadaz {
namespace {

bool finite(std::initializer_list<double> values) noexcept {
  for (const double value : values) {
    if (!std::isfinite(value)) return false;
  }
  return true;
}

bool finite(const Vec2& v) noexcept { return finite({v.x, v.y}); }
bool finite(const Size2D& s) noexcept { return finite({s.width, s.height}); }
bool finite(const ClipTimeRange& r) noexcept { return finite({r.startTime, r.endTime}); }

bool finite(const VideoTrack& track) noexcept {
  for (const TimelineClip& clip : track.clips) {
    if (!finite(clip.sourceRange) || !finite(clip.timelineRange)) return false;
  }
  for (const TakeGroup& group : track.takeGroups) {
    for (const ClipTake& take : group.takes) {
      if (!finite(take.sourceRange)) return false;
    }
  }
  return true;
}

bool finite(const CursorStyle& s) noexcept {
  return finite({s.sizeMultiplier, s.idleHideAfterSeconds, s.shakeReduction, s.glyphStabilizationSeconds,
                 s.endLoopDurationSeconds, s.clickHighlightDurationSeconds, s.clickHighlightIntensity,
                 s.trailLengthSeconds, s.trailIntensity, s.idleFadeDurationSeconds});
}

bool finite(const FramingStyle& s) noexcept {
  // The background's cases hold only texts and a wallpaper name.
  return finite({s.padding, s.cornerRadius, s.shadow.opacity, s.shadow.blurRadius, s.shadow.offsetX, s.shadow.offsetY});
}

bool finite(const CameraPiPStyle& s) noexcept {
  return finite({s.widthFraction, s.marginFraction, s.cornerRadiusFraction, s.shadowOpacity, s.borderOpacity,
                 s.borderWidth, s.focusReactionStrength});
}

bool finite(const TypingStyle& s) noexcept {
  return finite({s.burstGapSeconds, s.holdDurationSeconds, s.fadeDurationSeconds, s.keyPopDurationSeconds});
}

bool finite(const AnnotationRegion& r) noexcept {
  return finite({r.startTime, r.endTime}) && finite(r.position) && finite(r.size) &&
         finite({r.style.fontSize, r.style.borderRadius, r.style.strokeWidth, r.style.shadowOpacity});
}

bool finite(const AudioMixState& mix) noexcept {
  for (const auto& [role, style] : mix.trackStyles) {
    if (!finite({style.gainDB, style.fadeInSeconds, style.fadeOutSeconds})) return false;
  }
  return true;
}

}  // namespace

bool holdsOnlyFiniteNumbers(const TimelineModel& t) noexcept {
  if (!finite(t.videoTrack)) return false;
  if (t.trimRange && !finite(*t.trimRange)) return false;
  const CropRegion& crop = t.cropTrack.region;
  if (!finite({crop.x, crop.y, crop.width, crop.height})) return false;
  for (const SpeedRegion& region : t.speedTrack.regions) {
    if (!finite({region.startTime, region.endTime})) return false;
  }
  for (const ZoomSegment& segment : t.zoomTrack.segments) {
    if (!finite({segment.startTime, segment.endTime, segment.scale}) || !finite(segment.focus)) return false;
  }
  if (!finite(t.cursorTrack.style) || !finite(t.framingTrack.style) || !finite(t.cameraPiPTrack.style)) return false;
  const WatermarkStyle& watermark = t.watermarkTrack.style;
  if (!finite({watermark.opacity, watermark.widthFraction, watermark.marginFraction})) return false;
  if (!finite({t.motionBlurStyle.intensity}) || !finite(t.typingTrack.style)) return false;
  for (const AnnotationRegion& region : t.annotationTrack.regions) {
    if (!finite(region)) return false;
  }
  for (const ExtraAudioRegion& region : t.extraAudioTrack.regions) {
    if (!finite({region.startTime, region.endTime, region.volume})) return false;
  }
  return finite(t.audioMix);
}

std::optional<std::string> firstNonFiniteNumberPath(const TimelineModel& timeline) {
  try {
    requireFiniteNumbers(Json(timeline));
  } catch (const JsonEncodeError& error) {
    return error.path();
  }
  return std::nullopt;
}

}  // namespace zividadaz
