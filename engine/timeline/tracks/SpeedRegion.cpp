#include "engine/timeline/tracks/SpeedRegion.h"

#include <cmath>

namespace zividadaz {

SpeedRegion SpeedRegion::make(SpeedRegion fields) {
  const double start = std::isfinite(fields.startTime) && fields.startTime >= 0 ? fields.startTime : 0;
  const double end = std::isfinite(fields.endTime) && fields.endTime >= start ? fields.endTime : start;
  return {fields.id, start, end, fields.speed};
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
