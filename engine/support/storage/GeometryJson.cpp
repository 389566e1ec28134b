#include "engine/support/storage/GeometryJson.h"

#include <utility>

#include "engine/support/storage/JsonReader.h"

namespace zividadaz {
namespace {

// One [a, b] pair of the rectangle's form.
std::pair<double, double> readPair(const JsonNode& node) {
  const JsonNode first = node.element(0);
  const JsonNode second = node.element(1);
  return {first.number(), second.number()};
}

}  // namespace

Vec2 fromJson(const JsonNode& node, std::type_identity<Vec2>) {
  return {node.required<double>("x"), node.required<double>("y")};
}

Size2D fromJson(const JsonNode& node, std::type_identity<Size2D>) {
  return {node.required<double>("width"), node.required<double>("height")};
}

Rect2D fromJson(const JsonNode& node, std::type_identity<Rect2D>) {
  const JsonNode origin = node.element(0);
  const JsonNode size = node.element(1);
  const auto [x, y] = readPair(origin);
  const auto [width, height] = readPair(size);
  return {x, y, width, height};
}

void to_json(Json& json, const Vec2& value) { json = Json{{"x", value.x}, {"y", value.y}}; }

void to_json(Json& json, const Size2D& value) { json = Json{{"width", value.width}, {"height", value.height}}; }

void to_json(Json& json, const Rect2D& rect) {
  json = Json::array({Json::array({rect.x, rect.y}), Json::array({rect.width, rect.height})});
}

}  // namespace zividadaz
