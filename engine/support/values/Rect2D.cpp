#include "engine/support/values/Rect2D.h"

#include <utility>

namespace zividadaz {
namespace {

// One [a, b] pair of the rectangle's form.
std::pair<double, double> readPair(const JsonNode& node) {
  const JsonNode first = node.element(0);
  const JsonNode second = node.element(1);
  return {first.number(), second.number()};
}

}  // namespace

Rect2D Rect2D::fromJson(const JsonNode& node) {
  const JsonNode origin = node.element(0);
  const JsonNode size = node.element(1);
  const auto [x, y] = readPair(origin);
  const auto [width, height] = readPair(size);
  return {x, y, width, height};
}

void to_json(Json& json, const Rect2D& rect) {
  json = Json::array({Json::array({rect.x, rect.y}), Json::array({rect.width, rect.height})});
}

}  // namespace zividadaz
