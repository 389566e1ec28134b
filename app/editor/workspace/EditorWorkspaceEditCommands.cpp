// The workspace's timeline edits: every one is a clamp, one change of the session and a refresh.
#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <utility>

#include "app/editor/workspace/EditorWorkspaceModel.h"
#include "app/editor/inspector/framing/FramingBackgroundCatalog.h"
#include "app/support/MainThread.h"
#include "engine/support/values/Numeric.h"
#include "engine/support/text/TextTrimming.h"
#include "engine/session/PlaybackTrim.h"

namespace zividadaz::app {
namespace {

using Rebuild = EditorWorkspaceModel::PreviewRebuild;

// At least `lower`; a NaN becomes `fallback`. +∞ stays, to be refused by the caller.
double atLeastOr(double value, double lower, double fallback) { return std::isnan(value) ? fallback : clampLower(value, lower); }

// A bound the track would store as +∞ is left as it is; the track's own rules turn NaN and −∞
// into its limits.
std::optional<double> finiteBound(std::optional<double> bound) {
  if (bound && *bound == std::numeric_limits<double>::infinity()) return std::nullopt;
  return bound;
}

// Region lists change by rebuilding their track, which puts the regions back into its order.
template <class Track, class Region>
void appendRegion(Track& track, const Region& region) {
  auto regions = track.regions;
  regions.push_back(region);
  track = Track::make(std::move(regions));
}

// The first region with the same id is replaced; without one the track stays as it is.
template <class Track, class Region>
void replaceRegion(Track& track, const Region& region) {
  auto regions = track.regions;
  const auto found = std::find_if(regions.begin(), regions.end(),
                                  [&](const Region& candidate) { return candidate.id == region.id; });
  if (found == regions.end()) return;
  *found = region;
  track = Track::make(std::move(regions));
}

template <class Track>
void eraseRegions(Track& track, const Uuid& id) {
  auto regions = track.regions;
  std::erase_if(regions, [&](const auto& region) { return region.id == id; });
  track = Track::make(std::move(regions));
}

// A range that cuts nothing off is stored as no trim at all.
std::optional<ClipTimeRange> storedTrim(const ClipTimeRange& range, double duration) {
  return PlaybackTrim::isActive(range, duration) ? std::optional(range) : std::nullopt;
}

const ZoomSegment* segmentWithID(const std::vector<ZoomSegment>& segments, const Uuid& id) {
  const auto found =
      std::find_if(segments.begin(), segments.end(), [&](const ZoomSegment& segment) { return segment.id == id; });
  return found != segments.end() ? &*found : nullptr;
}

bool isFinite(const CropRegion& region) {
  return std::isfinite(region.x) && std::isfinite(region.y) && std::isfinite(region.width) &&
         std::isfinite(region.height);
}

}  // namespace

template <class Operation>
void EditorWorkspaceModel::guarded(const char* context, Operation&& operation) {
  try {
    std::forward<Operation>(operation)();
  } catch (const std::exception& failure) {
    failureLog_.log(context, failure);
  }
}

void EditorWorkspaceModel::mutateTimeline(const std::function<void(TimelineModel&)>& change, PreviewRebuild rebuild) {
  assertMainThread(kOwner);
  guarded("mutateTimeline", [&] { session_->mutateTimeline(change); });
  refreshDerivedState(rebuild);
}

void EditorWorkspaceModel::editNumber(double value, double& (*field)(TimelineModel&)) {
  if (!std::isfinite(value)) {
    assertMainThread(kOwner);
    refreshDerivedState(Rebuild::rebuild);
    return;
  }
  mutateTimeline([&](TimelineModel& timeline) { field(timeline) = value; }, Rebuild::rebuild);
}

// --- Crop ---

void EditorWorkspaceModel::setCropRegion(const CropRegion& region) {
  if (!isFinite(region)) {
    assertMainThread(kOwner);
    refreshDerivedState(Rebuild::rebuild);
    return;
  }
  mutateTimeline([&](TimelineModel& timeline) { timeline.cropTrack.region = region; }, Rebuild::rebuild);
}

void EditorWorkspaceModel::setCropX(double x) {
  setCropRegion(CropRegion::make({x, cropRegion_.y, cropRegion_.width, cropRegion_.height}));
}
void EditorWorkspaceModel::setCropY(double y) {
  setCropRegion(CropRegion::make({cropRegion_.x, y, cropRegion_.width, cropRegion_.height}));
}
void EditorWorkspaceModel::setCropWidth(double width) {
  setCropRegion(CropRegion::make({cropRegion_.x, cropRegion_.y, width, cropRegion_.height}));
}
void EditorWorkspaceModel::setCropHeight(double height) {
  setCropRegion(CropRegion::make({cropRegion_.x, cropRegion_.y, cropRegion_.width, height}));
}

// --- Speed regions ---

void EditorWorkspaceModel::addSpeedRegion(double startTime, double endTime, PlaybackSpeed speed) {
  const SpeedRegion region = SpeedRegion::make({Uuid::random(), startTime, endTime, speed});
  mutateTimeline([&](TimelineModel& timeline) { timeline.speedTrack.add(region); }, Rebuild::rebuild);
}

void EditorWorkspaceModel::setSpeedRegionBounds(const Uuid& regionID, std::optional<double> start,
                                                std::optional<double> end) {
  mutateTimeline(
      [&](TimelineModel& timeline) { timeline.speedTrack.updateBounds(regionID, finiteBound(start), finiteBound(end)); },
      Rebuild::rebuild);
}

void EditorWorkspaceModel::setSpeedRegionSpeed(const Uuid& regionID, PlaybackSpeed speed) {
  mutateTimeline([&](TimelineModel& timeline) { timeline.speedTrack.setSpeed(regionID, speed); }, Rebuild::rebuild);
}

void EditorWorkspaceModel::deleteSpeedRegion(const Uuid& regionID) {
  mutateTimeline([&](TimelineModel& timeline) { timeline.speedTrack.deleteRegion(regionID); }, Rebuild::rebuild);
}

// --- Zoom segments ---

void EditorWorkspaceModel::setZoomSegmentTransitionStyle(const Uuid& segmentID, ZoomTransitionStyle style) {
  mutateTimeline([&](TimelineModel& timeline) { timeline.zoomTrack.setTransitionStyle(segmentID, style); },
                 Rebuild::rebuild);
}

void EditorWorkspaceModel::setZoomSegmentEnabled(const Uuid& segmentID, bool enabled) {
  mutateTimeline([&](TimelineModel& timeline) { timeline.zoomTrack.setEnabled(segmentID, enabled); },
                 Rebuild::rebuild);
}

void EditorWorkspaceModel::updateZoomSegmentBounds(const Uuid& segmentID, std::optional<double> start,
                                                   std::optional<double> end) {
  mutateTimeline(
      [&](TimelineModel& timeline) { timeline.zoomTrack.updateBounds(segmentID, finiteBound(start), finiteBound(end)); },
      Rebuild::rebuild);
}

void EditorWorkspaceModel::setZoomSegmentStartToPlayhead(const Uuid& segmentID) {
  assertMainThread(kOwner);
  const ZoomSegment* segment = segmentWithID(zoomSegments_, segmentID);
  if (segment == nullptr) return;
  const double start =
      std::min(std::max(previewPlayhead_, 0.0), std::max(segment->endTime - kMinimumTrimDuration, 0.0));
  updateZoomSegmentBounds(segmentID, start, std::nullopt);
}

void EditorWorkspaceModel::setZoomSegmentEndToPlayhead(const Uuid& segmentID) {
  assertMainThread(kOwner);
  const ZoomSegment* segment = segmentWithID(zoomSegments_, segmentID);
  if (segment == nullptr) return;
  const double lower = segment->startTime + kMinimumTrimDuration;
  const double end = std::min(std::max(previewPlayhead_, lower), std::max(previewDuration_, lower));
  updateZoomSegmentBounds(segmentID, std::nullopt, end);
}

void EditorWorkspaceModel::setZoomSegmentMode(const Uuid& segmentID, ZoomMode mode) {
  assertMainThread(kOwner);
  guarded("setZoomSegmentMode",
          [&] { session_->perform([&](EditorSession& session) { session.setZoomMode(segmentID, mode); }); });
  refreshDerivedState(Rebuild::rebuild);
}

void EditorWorkspaceModel::deleteZoomSegment(const Uuid& segmentID) {
  assertMainThread(kOwner);
  guarded("deleteZoomSegment",
          [&] { session_->perform([&](EditorSession& session) { session.deleteZoomSegment(segmentID); }); });
  refreshDerivedState(Rebuild::rebuild);
}

// --- Cursor ---

#define ZIVIDADAZ_FIELD(path) [](TimelineModel& timeline) -> double& { return timeline.path; }

void EditorWorkspaceModel::setCursorSizeMultiplier(double value) {
  editNumber(CursorStyle::kSizeMultiplierRange.clamp(value), ZIVIDADAZ_FIELD(cursorTrack.style.sizeMultiplier));
}
void EditorWorkspaceModel::setCursorSmoothing(CursorSmoothingPreset smoothing) {
  mutateTimeline([&](TimelineModel& timeline) { timeline.cursorTrack.style.smoothing = smoothing; }, Rebuild::rebuild);
}
void EditorWorkspaceModel::setCursorHideWhenIdle(bool hide) {
  mutateTimeline([&](TimelineModel& timeline) { timeline.cursorTrack.style.hideWhenIdle = hide; }, Rebuild::rebuild);
}
void EditorWorkspaceModel::setCursorBodyStyle(CursorBodyStyle style) {
  mutateTimeline([&](TimelineModel& timeline) { timeline.cursorTrack.style.bodyStyle = style; }, Rebuild::rebuild);
}
void EditorWorkspaceModel::setCursorShakeReduction(double value) {
  editNumber(CursorStyle::kShakeReductionRange.clamp(value), ZIVIDADAZ_FIELD(cursorTrack.style.shakeReduction));
}
void EditorWorkspaceModel::setCursorGlyphStabilization(double seconds) {
  editNumber(CursorStyle::kGlyphStabilizationSecondsRange.clamp(seconds), ZIVIDADAZ_FIELD(cursorTrack.style.glyphStabilizationSeconds));
}
void EditorWorkspaceModel::setCursorClickHighlight(ClickHighlightStyle style) {
  mutateTimeline([&](TimelineModel& timeline) { timeline.cursorTrack.style.clickHighlightStyle = style; },
                 Rebuild::rebuild);
}
void EditorWorkspaceModel::setCursorGlyphSelectionMode(CursorGlyphSelectionMode mode) {
  mutateTimeline([&](TimelineModel& timeline) { timeline.cursorTrack.style.glyphSelectionMode = mode; },
                 Rebuild::rebuild);
}
void EditorWorkspaceModel::setCursorSelectedGlyph(CursorGlyphKind glyph) {
  mutateTimeline([&](TimelineModel& timeline) { timeline.cursorTrack.style.selectedGlyph = glyph; }, Rebuild::rebuild);
}
void EditorWorkspaceModel::setCursorClickHighlightDuration(double seconds) {
  editNumber(CursorStyle::kClickHighlightDurationSecondsRange.clamp(seconds), ZIVIDADAZ_FIELD(cursorTrack.style.clickHighlightDurationSeconds));
}
void EditorWorkspaceModel::setCursorClickHighlightIntensity(double value) {
  editNumber(CursorStyle::kClickHighlightIntensityRange.clamp(value), ZIVIDADAZ_FIELD(cursorTrack.style.clickHighlightIntensity));
}
void EditorWorkspaceModel::setCursorTrailStyle(CursorTrailStyle style) {
  mutateTimeline([&](TimelineModel& timeline) { timeline.cursorTrack.style.trailStyle = style; }, Rebuild::rebuild);
}
void EditorWorkspaceModel::setCursorTrailLength(double seconds) {
  editNumber(CursorStyle::kTrailLengthSecondsRange.clamp(seconds), ZIVIDADAZ_FIELD(cursorTrack.style.trailLengthSeconds));
}
void EditorWorkspaceModel::setCursorTrailIntensity(double value) {
  editNumber(CursorStyle::kTrailIntensityRange.clamp(value), ZIVIDADAZ_FIELD(cursorTrack.style.trailIntensity));
}
void EditorWorkspaceModel::setCursorEndBehavior(CursorEndBehavior behavior) {
  mutateTimeline([&](TimelineModel& timeline) { timeline.cursorTrack.style.endBehavior = behavior; }, Rebuild::rebuild);
}
void EditorWorkspaceModel::setCursorEndLoopDuration(double seconds) {
  editNumber(CursorStyle::kEndLoopDurationSecondsRange.clamp(seconds), ZIVIDADAZ_FIELD(cursorTrack.style.endLoopDurationSeconds));
}
void EditorWorkspaceModel::setCursorHideDuringZoomSegments(bool hide) {
  mutateTimeline([&](TimelineModel& timeline) { timeline.cursorTrack.style.hideDuringZoomSegments = hide; },
                 Rebuild::rebuild);
}
void EditorWorkspaceModel::setCursorIdleHideAfter(double seconds) {
  editNumber(atLeastOr(seconds, CursorStyle::kLeastIdleHideAfterSeconds, CursorStyle::kLeastIdleHideAfterSeconds),
             ZIVIDADAZ_FIELD(cursorTrack.style.idleHideAfterSeconds));
}
void EditorWorkspaceModel::setCursorIdleFadeDuration(double seconds) {
  editNumber(CursorStyle::kIdleFadeDurationSecondsRange.clamp(seconds), ZIVIDADAZ_FIELD(cursorTrack.style.idleFadeDurationSeconds));
}

// --- Key-press chips ---

void EditorWorkspaceModel::setTypingEnabled(bool enabled) {
  mutateTimeline([&](TimelineModel& timeline) { timeline.typingTrack.style.enabled = enabled; }, Rebuild::rebuild);
}
void EditorWorkspaceModel::setTypingBurstGap(double seconds) {
  editNumber(clampValue(seconds, 0.08, 1.2), ZIVIDADAZ_FIELD(typingTrack.style.burstGapSeconds));
}
void EditorWorkspaceModel::setTypingHoldDuration(double seconds) {
  editNumber(clampValue(seconds, 0.1, 3), ZIVIDADAZ_FIELD(typingTrack.style.holdDurationSeconds));
}
void EditorWorkspaceModel::setTypingFadeDuration(double seconds) {
  editNumber(clampValue(seconds, 0.08, 1.4), ZIVIDADAZ_FIELD(typingTrack.style.fadeDurationSeconds));
}
void EditorWorkspaceModel::setTypingMaxVisibleChips(int count) {
  const int chips = std::clamp(count, 1, 16);
  mutateTimeline([&](TimelineModel& timeline) { timeline.typingTrack.style.maxVisibleChips = chips; },
                 Rebuild::rebuild);
}

// --- Framing ---

void EditorWorkspaceModel::setFramingPadding(double value) {
  editNumber(atLeastOr(value, 0, 0), ZIVIDADAZ_FIELD(framingTrack.style.padding));
}
void EditorWorkspaceModel::setFramingCornerRadius(double value) {
  editNumber(atLeastOr(value, 0, 0), ZIVIDADAZ_FIELD(framingTrack.style.cornerRadius));
}
void EditorWorkspaceModel::setFramingShadowOpacity(double value) {
  editNumber(clampValue(value, 0, 1), ZIVIDADAZ_FIELD(framingTrack.style.shadow.opacity));
}
void EditorWorkspaceModel::setFramingShadowBlur(double value) {
  editNumber(atLeastOr(value, 0, 0), ZIVIDADAZ_FIELD(framingTrack.style.shadow.blurRadius));
}
void EditorWorkspaceModel::setFramingBackground(const BackgroundStyle& background) {
  mutateTimeline([&](TimelineModel& timeline) { timeline.framingTrack.style.background = background; },
                 Rebuild::rebuild);
}

void EditorWorkspaceModel::refreshFramingBackgroundAssets() {
  assertMainThread(kOwner);
  publish(framingBackgroundAssets_, FramingBackgroundCatalog::allAssets(packageURL_),
          &EditorWorkspaceModel::framingBackgroundAssetsChanged);
}

// --- Watermark ---

void EditorWorkspaceModel::setWatermarkEnabled(bool enabled) {
  mutateTimeline([&](TimelineModel& timeline) { timeline.watermarkTrack.style.enabled = enabled; }, Rebuild::rebuild);
}
void EditorWorkspaceModel::setWatermarkKind(WatermarkKind kind) {
  mutateTimeline([&](TimelineModel& timeline) { timeline.watermarkTrack.style.kind = kind; }, Rebuild::rebuild);
}
void EditorWorkspaceModel::setWatermarkText(const QString& text) { setWatermarkText(text.toStdString()); }
void EditorWorkspaceModel::setWatermarkText(std::string_view text) {
  std::string trimmed = trimmingWhitespaceAndNewlines(text);
  mutateTimeline([&](TimelineModel& timeline) { timeline.watermarkTrack.style.text = std::move(trimmed); },
                 Rebuild::rebuild);
}
void EditorWorkspaceModel::setWatermarkImagePath(std::optional<std::string_view> path) {
  std::optional<std::string> stored;
  if (path) {
    std::string trimmed = trimmingWhitespaceAndNewlines(*path);
    if (!trimmed.empty()) stored = std::move(trimmed);
  }
  mutateTimeline([&](TimelineModel& timeline) { timeline.watermarkTrack.style.imagePath = std::move(stored); },
                 Rebuild::rebuild);
}
void EditorWorkspaceModel::setWatermarkOpacity(double value) {
  editNumber(clampValue(value, 0, 1), ZIVIDADAZ_FIELD(watermarkTrack.style.opacity));
}
void EditorWorkspaceModel::setWatermarkWidthFraction(double value) {
  editNumber(clampValue(value, 0.08, 0.5), ZIVIDADAZ_FIELD(watermarkTrack.style.widthFraction));
}
void EditorWorkspaceModel::setWatermarkMarginFraction(double value) {
  editNumber(clampValue(value, 0, 0.2), ZIVIDADAZ_FIELD(watermarkTrack.style.marginFraction));
}
void EditorWorkspaceModel::setWatermarkAnchor(WatermarkAnchor anchor) {
  mutateTimeline([&](TimelineModel& timeline) { timeline.watermarkTrack.style.anchor = anchor; }, Rebuild::rebuild);
}
void EditorWorkspaceModel::setWatermarkShadowEnabled(bool enabled) {
  mutateTimeline([&](TimelineModel& timeline) { timeline.watermarkTrack.style.shadowEnabled = enabled; },
                 Rebuild::rebuild);
}

// --- Camera picture-in-picture ---

void EditorWorkspaceModel::setCameraPiPEnabled(bool enabled) {
  mutateTimeline([&](TimelineModel& timeline) { timeline.cameraPiPTrack.style.enabled = enabled; }, Rebuild::rebuild);
}
void EditorWorkspaceModel::setCameraPiPAnchor(CameraPiPAnchor anchor) {
  mutateTimeline([&](TimelineModel& timeline) { timeline.cameraPiPTrack.style.anchor = anchor; }, Rebuild::rebuild);
}
void EditorWorkspaceModel::setCameraPiPWidthFraction(double value) {
  editNumber(clampValue(value, 0.1, 0.45), ZIVIDADAZ_FIELD(cameraPiPTrack.style.widthFraction));
}
void EditorWorkspaceModel::setCameraPiPMarginFraction(double value) {
  editNumber(clampValue(value, 0.01, 0.2), ZIVIDADAZ_FIELD(cameraPiPTrack.style.marginFraction));
}
void EditorWorkspaceModel::setCameraPiPShape(CameraPiPShape shape) {
  mutateTimeline([&](TimelineModel& timeline) { timeline.cameraPiPTrack.style.shape = shape; }, Rebuild::rebuild);
}
void EditorWorkspaceModel::setCameraPiPLayoutMode(CameraPiPLayoutMode mode) {
  mutateTimeline([&](TimelineModel& timeline) { timeline.cameraPiPTrack.style.layoutMode = mode; }, Rebuild::rebuild);
}
void EditorWorkspaceModel::setCameraPiPFocusReactionStrength(double value) {
  editNumber(clampValue(value, 0, 1), ZIVIDADAZ_FIELD(cameraPiPTrack.style.focusReactionStrength));
}
void EditorWorkspaceModel::setCameraPiPBackgroundTreatment(CameraPiPBackgroundTreatment treatment) {
  mutateTimeline([&](TimelineModel& timeline) { timeline.cameraPiPTrack.style.backgroundTreatment = treatment; },
                 Rebuild::rebuild);
}

// --- Motion blur ---

void EditorWorkspaceModel::setMotionBlurIntensity(double value) {
  editNumber(clampValue(value, 0, 0.65), ZIVIDADAZ_FIELD(motionBlurStyle.intensity));
}

#undef ZIVIDADAZ_FIELD

// --- Annotations and extra audio ---

void EditorWorkspaceModel::addAnnotation(AnnotationType type, double startTime, double endTime, std::string content) {
  std::int64_t zIndex = 0;
  if (!annotationRegions_.empty()) {
    zIndex = std::max_element(annotationRegions_.begin(), annotationRegions_.end(),
                              [](const AnnotationRegion& a, const AnnotationRegion& b) { return a.zIndex < b.zIndex; })
                 ->zIndex +
             1;
  }
  const AnnotationStyle style = AnnotationStyle::make({.textColorHex = "#FFFFFF",
                                                       .fillColorHex = "#2563EB",
                                                       .strokeColorHex = "#FFFFFF",
                                                       .fontSize = 32,
                                                       .fontWeight = AnnotationFontWeight::bold,
                                                       .textAlignment = AnnotationTextAlignment::center,
                                                       .borderRadius = 12,
                                                       .strokeWidth = 4,
                                                       .shadowOpacity = 0.18});
  std::optional<AnnotationFigureData> figure;
  if (type == AnnotationType::figure) figure = AnnotationFigureData{AnnotationFigureShape::arrow, AnnotationArrowDirection::right};
  AnnotationRegion region = AnnotationRegion::make({.id = Uuid::random(),
                                                    .startTime = startTime,
                                                    .endTime = endTime,
                                                    .type = type,
                                                    .content = std::move(content),
                                                    .imagePath = std::nullopt,
                                                    .position = {0.35, 0.35},
                                                    .size = {0.3, 0.2},
                                                    .style = style,
                                                    .zIndex = zIndex,
                                                    .figure = figure});
  mutateTimeline([&](TimelineModel& timeline) { appendRegion(timeline.annotationTrack, region); }, Rebuild::rebuild);
}

void EditorWorkspaceModel::updateAnnotation(const AnnotationRegion& region) {
  mutateTimeline([&](TimelineModel& timeline) { replaceRegion(timeline.annotationTrack, region); }, Rebuild::rebuild);
}

void EditorWorkspaceModel::deleteAnnotation(const Uuid& id) {
  mutateTimeline([&](TimelineModel& timeline) { eraseRegions(timeline.annotationTrack, id); }, Rebuild::rebuild);
}

void EditorWorkspaceModel::addExtraAudioRegion(std::string_view filePath, double startTime, double endTime,
                                               double volume) {
  const ExtraAudioRegion region = ExtraAudioRegion::make({Uuid::random(), startTime, endTime, filePath, volume});
  mutateTimeline([&](TimelineModel& timeline) { appendRegion(timeline.extraAudioTrack, region); }, Rebuild::rebuild);
}

void EditorWorkspaceModel::updateExtraAudioRegion(const ExtraAudioRegion& region) {
  mutateTimeline([&](TimelineModel& timeline) { replaceRegion(timeline.extraAudioTrack, region); }, Rebuild::rebuild);
}

void EditorWorkspaceModel::deleteExtraAudioRegion(const Uuid& id) {
  mutateTimeline([&](TimelineModel& timeline) { eraseRegions(timeline.extraAudioTrack, id); }, Rebuild::rebuild);
}

// --- Trim ---

void EditorWorkspaceModel::setTrimStart(double seconds) {
  const ClipTimeRange range =
      PlaybackTrim::clampedRange(seconds, trimRange_.endTime, previewDuration_, kMinimumTrimDuration);
  const std::optional<ClipTimeRange> stored = storedTrim(range, previewDuration_);
  mutateTimeline([&](TimelineModel& timeline) { timeline.trimRange = stored; }, Rebuild::keep);
}

void EditorWorkspaceModel::setTrimEnd(double seconds) {
  const ClipTimeRange range =
      PlaybackTrim::clampedRange(trimRange_.startTime, seconds, previewDuration_, kMinimumTrimDuration);
  const std::optional<ClipTimeRange> stored = storedTrim(range, previewDuration_);
  mutateTimeline([&](TimelineModel& timeline) { timeline.trimRange = stored; }, Rebuild::keep);
}

}  // namespace zividadaz::app
