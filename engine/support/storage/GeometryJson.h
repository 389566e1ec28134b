#pragma once

#include <type_traits>

#include <nlohmann/json.hpp>

#include "engine/support/values/Rect2D.h"
#include "engine/support/values/Vec2.h"

namespace zividadaz {

using Json = nlohmann::json;
class JsonNode;

// The JSON forms of the geometry values: `JsonNode::read` reads them and nlohmann writes them
// (through ADL on to_json).

// {"x", "y"}, both required numbers.
Vec2 fromJson(const JsonNode& node, std::type_identity<Vec2>);
// {"width", "height"}, both required numbers.
Size2D fromJson(const JsonNode& node, std::type_identity<Size2D>);
// [[x, y], [width, height]]: two arrays of two required numbers each.
Rect2D fromJson(const JsonNode& node, std::type_identity<Rect2D>);

void to_json(Json& json, const Vec2& value);
void to_json(Json& json, const Size2D& value);
void to_json(Json& json, const Rect2D& rect);

}  // namespace zividadaz
