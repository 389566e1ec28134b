#include "engine/timeline/tracks/ExtraAudioTrack.h"

#include <algorithm>

#include "engine/support/values/Hasher.h"
#include "engine/support/values/Numeric.h"
#include "engine/support/text/TextTrimming.h"
#include "engine/timeline/tracks/ClipTimeRange.h"
#include "engine/timeline/tracks/RegionOrder.h"

namespace zividadaz {

ExtraAudioRegion ExtraAudioRegion::make(Fields fields) {
  const ClipTimeRange range = ClipTimeRange::make({.startTime = fields.startTime, .endTime = fields.endTime});
  return {fields.id, range.startTime, range.endTime, trimmingWhitespaceAndNewlines(fields.filePath),
          clampValue(finiteOr(fields.volume, 1), 0, 2)};
}

ExtraAudioRegion ExtraAudioRegion::fromJson(const JsonNode& node) {
  return {node.required<Uuid>("id"), node.required<double>("startTime"), node.required<double>("endTime"),
          node.required<std::string>("filePath"), node.required<double>("volume")};
}

ExtraAudioTrack ExtraAudioTrack::make(std::vector<ExtraAudioRegion> regions) {
  std::stable_sort(regions.begin(), regions.end(), startThenIdBefore<ExtraAudioRegion>);
  return {std::move(regions)};
}

ExtraAudioTrack ExtraAudioTrack::fromJson(const JsonNode& node) {
  return {node.required<std::vector<ExtraAudioRegion>>("regions")};
}

void to_json(Json& json, const ExtraAudioRegion& region) {
  json = Json{{"id", region.id},
              {"startTime", region.startTime},
              {"endTime", region.endTime},
              {"filePath", region.filePath},
              {"volume", region.volume}};
}

void to_json(Json& json, const ExtraAudioTrack& track) { json = Json{{"regions", track.regions}}; }

}  // namespace zividadaz

std::size_t std::hash<zividadaz::ExtraAudioRegion>::operator()(const zividadaz::ExtraAudioRegion& r) const noexcept {
  return zividadaz::Hasher().addHashable(r.id).add(r.startTime).add(r.endTime).add(r.filePath).add(r.volume).value();
}

std::size_t std::hash<zividadaz::ExtraAudioTrack>::operator()(const zividadaz::ExtraAudioTrack& track) const noexcept {
  zividadaz::Hasher hasher;
  hasher.add(static_cast<std::uint64_t>(track.regions.size()));
  for (const auto& region : track.regions) hasher.addHashable(region);
  return hasher.value();
}
