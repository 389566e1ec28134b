#include "engine/planning/CameraTransform.h"

namespace zividadaz {

CameraTransform CameraTransform::fromJson(const JsonNode& node) {
  return {node.required<Vec2>("center"), node.required<double>("scale")};
}

void to_json(Json& json, const CameraTransform& camera) {
  json = Json{{"center", camera.center}, {"scale", camera.scale}};
}

}  // namespace zividadaz
