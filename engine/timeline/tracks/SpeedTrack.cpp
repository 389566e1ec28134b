#include "engine/timeline/tracks/SpeedTrack.h"

#include <algorithm>
#include <utility>

#include "engine/timeline/tracks/TrackEditing.h"

namespace zividadaz {
namespace {

void sortInRegionOrder(std::vector<SpeedRegion>& regions) {
  std::stable_sort(regions.begin(), regions.end(), precedesInRegionOrder);
}

}  // namespace

SpeedTrack SpeedTrack::make(std::vector<SpeedRegion> regions) {
  sortInRegionOrder(regions);
  return {std::move(regions)};
}

void SpeedTrack::add(const SpeedRegion& region) {
  regions.push_back(region);
  sortInRegionOrder(regions);
}

void SpeedTrack::updateBounds(const Uuid& regionID, std::optional<double> start, std::optional<double> end) {
  SpeedRegion* region = TrackEditing::findFirst(regions, regionID);
  if (region == nullptr) return;
  TrackEditing::applyBounds(*region, start, end);
  sortInRegionOrder(regions);
}

void SpeedTrack::setSpeed(const Uuid& regionID, PlaybackSpeed speed) {
  if (SpeedRegion* region = TrackEditing::findFirst(regions, regionID)) region->speed = speed;
}

void SpeedTrack::deleteRegion(const Uuid& regionID) {
  std::erase_if(regions, [&](const SpeedRegion& r) { return r.id == regionID; });
}

SpeedTrack SpeedTrack::fromJson(const JsonNode& node) { return {node.required<std::vector<SpeedRegion>>("regions")}; }

void to_json(Json& json, const SpeedTrack& track) { json = Json{{"regions", track.regions}}; }

}  // namespace zividadaz

std::size_t std::hash<zividadaz::SpeedTrack>::operator()(const zividadaz::SpeedTrack& track) const noexcept {
  return zividadaz::TrackEditing::hashList(track.regions);
}
