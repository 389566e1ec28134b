#include "app/editor/inspector/looks/CursorEdits.h"

#include <cmath>

#include "app/editor/session/EditNumbers.h"
#include "engine/support/values/Numeric.h"

namespace zividadaz::app {
namespace {

// At least `lower`; a NaN becomes `fallback`. +∞ stays, to be refused by the edit road.
double atLeastOr(double value, double lower, double fallback) {
  return std::isnan(value) ? fallback : clampLower(value, lower);
}

using Rebuild = EditorSessionModel::PreviewRebuild;

}  // namespace

void CursorEdits::setCursorSizeMultiplier(double value) {
  road_.editNumber(CursorStyle::kSizeMultiplierRange.clamp(value),
                   ZIVIDADAZ_TIMELINE_FIELD(cursorTrack.style.sizeMultiplier));
}
void CursorEdits::setCursorSmoothing(CursorSmoothingPreset smoothing) {
  road_.mutateTimeline([&](TimelineModel& timeline) { timeline.cursorTrack.style.smoothing = smoothing; },
                       Rebuild::rebuild);
}
void CursorEdits::setCursorHideWhenIdle(bool hide) {
  road_.mutateTimeline([&](TimelineModel& timeline) { timeline.cursorTrack.style.hideWhenIdle = hide; },
                       Rebuild::rebuild);
}
void CursorEdits::setCursorBodyStyle(CursorBodyStyle style) {
  road_.mutateTimeline([&](TimelineModel& timeline) { timeline.cursorTrack.style.bodyStyle = style; },
                       Rebuild::rebuild);
}
void CursorEdits::setCursorShakeReduction(double value) {
  road_.editNumber(CursorStyle::kShakeReductionRange.clamp(value),
                   ZIVIDADAZ_TIMELINE_FIELD(cursorTrack.style.shakeReduction));
}
void CursorEdits::setCursorGlyphStabilization(double seconds) {
  road_.editNumber(CursorStyle::kGlyphStabilizationSecondsRange.clamp(seconds),
                   ZIVIDADAZ_TIMELINE_FIELD(cursorTrack.style.glyphStabilizationSeconds));
}
void CursorEdits::setCursorClickHighlight(ClickHighlightStyle style) {
  road_.mutateTimeline([&](TimelineModel& timeline) { timeline.cursorTrack.style.clickHighlightStyle = style; },
                       Rebuild::rebuild);
}
void CursorEdits::setCursorGlyphSelectionMode(CursorGlyphSelectionMode mode) {
  road_.mutateTimeline([&](TimelineModel& timeline) { timeline.cursorTrack.style.glyphSelectionMode = mode; },
                       Rebuild::rebuild);
}
void CursorEdits::setCursorSelectedGlyph(CursorGlyphKind glyph) {
  road_.mutateTimeline([&](TimelineModel& timeline) { timeline.cursorTrack.style.selectedGlyph = glyph; },
                       Rebuild::rebuild);
}
void CursorEdits::setCursorClickHighlightDuration(double seconds) {
  road_.editNumber(CursorStyle::kClickHighlightDurationSecondsRange.clamp(seconds),
                   ZIVIDADAZ_TIMELINE_FIELD(cursorTrack.style.clickHighlightDurationSeconds));
}
void CursorEdits::setCursorClickHighlightIntensity(double value) {
  road_.editNumber(CursorStyle::kClickHighlightIntensityRange.clamp(value),
                   ZIVIDADAZ_TIMELINE_FIELD(cursorTrack.style.clickHighlightIntensity));
}
void CursorEdits::setCursorTrailStyle(CursorTrailStyle style) {
  road_.mutateTimeline([&](TimelineModel& timeline) { timeline.cursorTrack.style.trailStyle = style; },
                       Rebuild::rebuild);
}
void CursorEdits::setCursorTrailLength(double seconds) {
  road_.editNumber(CursorStyle::kTrailLengthSecondsRange.clamp(seconds),
                   ZIVIDADAZ_TIMELINE_FIELD(cursorTrack.style.trailLengthSeconds));
}
void CursorEdits::setCursorTrailIntensity(double value) {
  road_.editNumber(CursorStyle::kTrailIntensityRange.clamp(value),
                   ZIVIDADAZ_TIMELINE_FIELD(cursorTrack.style.trailIntensity));
}
void CursorEdits::setCursorEndBehavior(CursorEndBehavior behavior) {
  road_.mutateTimeline([&](TimelineModel& timeline) { timeline.cursorTrack.style.endBehavior = behavior; },
                       Rebuild::rebuild);
}
void CursorEdits::setCursorEndLoopDuration(double seconds) {
  road_.editNumber(CursorStyle::kEndLoopDurationSecondsRange.clamp(seconds),
                   ZIVIDADAZ_TIMELINE_FIELD(cursorTrack.style.endLoopDurationSeconds));
}
void CursorEdits::setCursorHideDuringZoomSegments(bool hide) {
  road_.mutateTimeline([&](TimelineModel& timeline) { timeline.cursorTrack.style.hideDuringZoomSegments = hide; },
                       Rebuild::rebuild);
}
void CursorEdits::setCursorIdleHideAfter(double seconds) {
  road_.editNumber(atLeastOr(seconds, CursorStyle::kLeastIdleHideAfterSeconds, CursorStyle::kLeastIdleHideAfterSeconds),
                   ZIVIDADAZ_TIMELINE_FIELD(cursorTrack.style.idleHideAfterSeconds));
}
void CursorEdits::setCursorIdleFadeDuration(double seconds) {
  road_.editNumber(CursorStyle::kIdleFadeDurationSecondsRange.clamp(seconds),
                   ZIVIDADAZ_TIMELINE_FIELD(cursorTrack.style.idleFadeDurationSeconds));
}

}  // namespace zividadaz::app
