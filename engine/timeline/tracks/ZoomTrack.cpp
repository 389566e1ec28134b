#include "engine/timeline/tracks/ZoomTrack.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/timeline/tracks/TrackEditing.h"

namespace zividadaz {
namespace {

// Start order with NaN placed last, so the comparator stays a strict weak order (a plain `<`
// is not one once a NaN start is written into a field, and the sort would be undefined).
bool startsBefore(const ZoomSegment& a, const ZoomSegment& b) {
  if (std::isnan(a.startTime)) return false;
  return std::isnan(b.startTime) || a.startTime < b.startTime;
}

void sortByStart(std::vector<ZoomSegment>& segments) { std::stable_sort(segments.begin(), segments.end(), startsBefore); }

}  // namespace

ZoomTrack ZoomTrack::make(std::vector<ZoomSegment> segments) {
  sortByStart(segments);
  return {std::move(segments)};
}

void ZoomTrack::add(const ZoomSegment& segment) {
  segments.push_back(segment);
  sortByStart(segments);
}

void ZoomTrack::updateBounds(const Uuid& segmentID, std::optional<double> start, std::optional<double> end) {
  ZoomSegment* segment = TrackEditing::findFirst(segments, segmentID);
  if (segment == nullptr) return;
  TrackEditing::applyBounds(*segment, start, end);
  sortByStart(segments);
}

void ZoomTrack::setEnabled(const Uuid& segmentID, bool enabled) {
  if (ZoomSegment* segment = TrackEditing::findFirst(segments, segmentID)) segment->enabled = enabled;
}

void ZoomTrack::setMode(const Uuid& segmentID, ZoomMode mode) {
  if (ZoomSegment* segment = TrackEditing::findFirst(segments, segmentID)) segment->mode = mode;
}

void ZoomTrack::setTransitionStyle(const Uuid& segmentID, ZoomTransitionStyle style) {
  if (ZoomSegment* segment = TrackEditing::findFirst(segments, segmentID)) segment->transitionStyle = style;
}

void ZoomTrack::deleteSegment(const Uuid& segmentID) {
  std::erase_if(segments, [&](const ZoomSegment& s) { return s.id == segmentID; });
}

ZoomTrack ZoomTrack::fromJson(const JsonNode& node) { return {node.required<std::vector<ZoomSegment>>("segments")}; }

void to_json(Json& json, const ZoomTrack& track) { json = Json{{"segments", track.segments}}; }

}  // namespace zividadaz

std::size_t std::hash<zividadaz::ZoomTrack>::operator()(const zividadaz::ZoomTrack& track) const noexcept {
  return zividadaz::TrackEditing::hashList(track.segments);
}
