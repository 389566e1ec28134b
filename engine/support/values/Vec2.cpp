#include "engine/support/values/Vec2.h"

namespace zividadaz {

Vec2 Vec2::fromJson(const JsonNode& node) { return {node.required<double>("x"), node.required<double>("y")}; }

Size2D Size2D::fromJson(const JsonNode& node) {
  return {node.required<double>("width"), node.required<double>("height")};
}

void to_json(Json& json, const Vec2& value) { json = Json{{"x", value.x}, {"y", value.y}}; }

void to_json(Json& json, const Size2D& value) { json = Json{{"width", value.width}, {"height", value.height}}; }

}  // namespace zividadaz
