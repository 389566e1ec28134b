#include "engine/timeline/tracks/ZoomSegment.h"

#include <optional>

namespace zividadaz {

ZoomSegment ZoomSegment::make(ZoomSegment fields) {
  if (fields.endTime <= fields.startTime) fields.endTime = fields.startTime;
  fields.scale = fields.scale >= 1 ? fields.scale : 1;
  return fields;
}

ZoomSegment ZoomSegment::fromJson(const JsonNode& node) {
  // Read in key order, so the first bad key is the one reported.
  const std::optional<Uuid> id = node.optional<Uuid>("id");
  const double startTime = node.valueOr<double>("startTime", 0);
  const double endTime = node.valueOr<double>("endTime", 0);
  const Vec2 focus = node.valueOr<Vec2>("focus", Vec2::zero());
  const double scale = node.valueOr<double>("scale", 1);
  const bool enabled = node.valueOr<bool>("enabled", true);
  const ZoomMode mode = node.valueOr<ZoomMode>("mode", ZoomMode::auto_);
  const ZoomTransitionStyle style = node.valueOr<ZoomTransitionStyle>("transitionStyle", ZoomTransitionStyle::smooth);
  return make({.id = id ? *id : Uuid::random(),
               .startTime = startTime,
               .endTime = endTime,
               .focus = focus,
               .scale = scale,
               .enabled = enabled,
               .mode = mode,
               .transitionStyle = style});
}

void to_json(Json& json, const ZoomSegment& segment) {
  json = Json{
      {"id", segment.id},
      {"startTime", segment.startTime},
      {"endTime", segment.endTime},
      {"focus", segment.focus},
      {"scale", segment.scale},
      {"enabled", segment.enabled},
      {"mode", segment.mode},
      {"transitionStyle", segment.transitionStyle},
  };
}

}  // namespace zividadaz

std::size_t std::hash<zividadaz::ZoomSegment>::operator()(const zividadaz::ZoomSegment& segment) const noexcept {
  return zividadaz::Hasher()
      .addHashable(segment.id)
      .add(segment.startTime)
      .add(segment.endTime)
      .addHashable(segment.focus)
      .add(segment.scale)
      .add(segment.enabled)
      .add(zividadaz::rawValue(segment.mode))
      .add(zividadaz::rawValue(segment.transitionStyle))
      .value();
}
