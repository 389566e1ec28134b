#include "engine/planning/RenderViewport.h"

namespace zividadaz {

RenderViewport RenderViewport::fromJson(const JsonNode& node) {
  return {node.required<Size2D>("size"), node.required<double>("fps")};
}

void to_json(Json& json, const RenderViewport& viewport) {
  json = Json{{"size", viewport.size}, {"fps", viewport.fps}};
}

}  // namespace zividadaz
