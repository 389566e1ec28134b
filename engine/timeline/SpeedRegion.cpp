#include "engine/timeline/SpeedRegion.h"

#include <cmath>

namespace zividadaz {

SpeedRegion SpeedRegion::make(Uuid id, double startTime, double endTime, PlaybackSpeed speed) {
  const double start = std::isfinite(startTime) && startTime >= 0 ? startTime : 0;
  const double end = std::isfinite(endTime) && endTime >= start ? endTime : start;
  return {id, start, end, speed};
}

SpeedRegion SpeedRegion::fromJson(const JsonNode& node) {
  SpeedRegion region;
  region.id = node.required<Uuid>("id");
  region.startTime = node.required<double>("startTime");
  region.endTime = node.required<double>("endTime");
  const JsonNode speed = node.child("speed");
  region.speed = readPlaybackSpeed(speed);
  return region;
}

bool precedesInRegionOrder(const SpeedRegion& a, const SpeedRegion& b) {
  const bool aNaN = std::isnan(a.startTime);
  const bool bNaN = std::isnan(b.startTime);
  if (aNaN != bNaN) return bNaN;
  if (!aNaN && a.startTime != b.startTime) return a.startTime < b.startTime;
  return a.id < b.id;
}

void to_json(Json& json, const SpeedRegion& region) {
  json = Json{{"id", region.id}, {"startTime", region.startTime}, {"endTime", region.endTime}, {"speed", region.speed}};
}

}  // namespace zividadaz
