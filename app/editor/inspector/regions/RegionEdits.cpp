// The region modules' edits: speed regions, zoom segments, annotations and extra audio.
#include "app/editor/inspector/regions/RegionEdits.h"

#include <algorithm>
#include <limits>
#include <utility>


namespace zividadaz::app {
namespace {

using Rebuild = EditorSessionModel::PreviewRebuild;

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
  const auto found =
      std::find_if(regions.begin(), regions.end(), [&](const Region& candidate) { return candidate.id == region.id; });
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

const ZoomSegment* segmentWithID(const std::vector<ZoomSegment>& segments, const Uuid& id) {
  const auto found =
      std::find_if(segments.begin(), segments.end(), [&](const ZoomSegment& segment) { return segment.id == id; });
  return found != segments.end() ? &*found : nullptr;
}

}  // namespace

void RegionEdits::addSpeedRegion(double startTime, double endTime, PlaybackSpeed speed) {
  const SpeedRegion region = SpeedRegion::make({Uuid::random(), startTime, endTime, speed});
  road_.mutateTimeline([&](TimelineModel& timeline) { timeline.speedTrack.add(region); }, Rebuild::rebuild);
}

void RegionEdits::setSpeedRegionBounds(const Uuid& regionID, std::optional<double> start, std::optional<double> end) {
  road_.mutateTimeline(
      [&](TimelineModel& timeline) {
        timeline.speedTrack.updateBounds(regionID, finiteBound(start), finiteBound(end));
      },
      Rebuild::rebuild);
}

void RegionEdits::setSpeedRegionSpeed(const Uuid& regionID, PlaybackSpeed speed) {
  road_.mutateTimeline([&](TimelineModel& timeline) { timeline.speedTrack.setSpeed(regionID, speed); },
                       Rebuild::rebuild);
}

void RegionEdits::deleteSpeedRegion(const Uuid& regionID) {
  road_.mutateTimeline([&](TimelineModel& timeline) { timeline.speedTrack.deleteRegion(regionID); }, Rebuild::rebuild);
}

// --- Zoom segments ---

void RegionEdits::setZoomSegmentTransitionStyle(const Uuid& segmentID, ZoomTransitionStyle style) {
  road_.mutateTimeline([&](TimelineModel& timeline) { timeline.zoomTrack.setTransitionStyle(segmentID, style); },
                       Rebuild::rebuild);
}

void RegionEdits::setZoomSegmentEnabled(const Uuid& segmentID, bool enabled) {
  road_.mutateTimeline([&](TimelineModel& timeline) { timeline.zoomTrack.setEnabled(segmentID, enabled); },
                       Rebuild::rebuild);
}

void RegionEdits::updateZoomSegmentBounds(const Uuid& segmentID, std::optional<double> start,
                                          std::optional<double> end) {
  road_.mutateTimeline(
      [&](TimelineModel& timeline) {
        timeline.zoomTrack.updateBounds(segmentID, finiteBound(start), finiteBound(end));
      },
      Rebuild::rebuild);
}

void RegionEdits::setZoomSegmentStartToPlayhead(const Uuid& segmentID) {
  const ZoomSegment* segment = segmentWithID(road_.zoomSegments(), segmentID);
  if (segment == nullptr) return;
  const double start = std::min(std::max(road_.previewPlayhead(), 0.0),
                                std::max(segment->endTime - EditorSessionModel::kMinimumTrimDuration, 0.0));
  updateZoomSegmentBounds(segmentID, start, std::nullopt);
}

void RegionEdits::setZoomSegmentEndToPlayhead(const Uuid& segmentID) {
  const ZoomSegment* segment = segmentWithID(road_.zoomSegments(), segmentID);
  if (segment == nullptr) return;
  const double lower = segment->startTime + EditorSessionModel::kMinimumTrimDuration;
  const double end = std::min(std::max(road_.previewPlayhead(), lower), std::max(road_.previewDuration(), lower));
  updateZoomSegmentBounds(segmentID, std::nullopt, end);
}

void RegionEdits::setZoomSegmentMode(const Uuid& segmentID, ZoomMode mode) {
  road_.perform(
      "setZoomSegmentMode", [&](EditorSession& session) { session.setZoomMode(segmentID, mode); }, Rebuild::rebuild);
}

void RegionEdits::deleteZoomSegment(const Uuid& segmentID) {
  road_.perform(
      "deleteZoomSegment", [&](EditorSession& session) { session.deleteZoomSegment(segmentID); }, Rebuild::rebuild);
}

void RegionEdits::generateAutoZooms() {
  const double movieSeconds = road_.movieSeconds();
  road_.perform(
      "generateAutoZooms", [&](EditorSession& session) { session.addAutomaticZooms(movieSeconds); },
      Rebuild::rebuild);
}

void RegionEdits::addAnnotation(AnnotationType type, double startTime, double endTime, std::string content) {
  std::int64_t zIndex = 0;
  if (!road_.annotationRegions().empty()) {
    zIndex = std::max_element(road_.annotationRegions().begin(), road_.annotationRegions().end(),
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
  if (type == AnnotationType::figure)
    figure = AnnotationFigureData{AnnotationFigureShape::arrow, AnnotationArrowDirection::right};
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
  road_.mutateTimeline([&](TimelineModel& timeline) { appendRegion(timeline.annotationTrack, region); },
                       Rebuild::rebuild);
}

void RegionEdits::updateAnnotation(const AnnotationRegion& region) {
  road_.mutateTimeline([&](TimelineModel& timeline) { replaceRegion(timeline.annotationTrack, region); },
                       Rebuild::rebuild);
}

void RegionEdits::deleteAnnotation(const Uuid& id) {
  road_.mutateTimeline([&](TimelineModel& timeline) { eraseRegions(timeline.annotationTrack, id); }, Rebuild::rebuild);
}

void RegionEdits::addExtraAudioRegion(std::string_view filePath, double startTime, double endTime, double volume) {
  const ExtraAudioRegion region = ExtraAudioRegion::make({Uuid::random(), startTime, endTime, filePath, volume});
  road_.mutateTimeline([&](TimelineModel& timeline) { appendRegion(timeline.extraAudioTrack, region); },
                       Rebuild::rebuild);
}

void RegionEdits::updateExtraAudioRegion(const ExtraAudioRegion& region) {
  road_.mutateTimeline([&](TimelineModel& timeline) { replaceRegion(timeline.extraAudioTrack, region); },
                       Rebuild::rebuild);
}

void RegionEdits::deleteExtraAudioRegion(const Uuid& id) {
  road_.mutateTimeline([&](TimelineModel& timeline) { eraseRegions(timeline.extraAudioTrack, id); }, Rebuild::rebuild);
}

}  // namespace zividadaz::app
