#include "engine/project/CursorStateEvent.h"

#include <cmath>

#include "engine/support/text/Base64.h"

namespace zividadaz {

bool CursorAppearance::isFinite() const noexcept {
  return !identifier.empty() && !pngData.empty() && std::isfinite(hotSpot.x) && std::isfinite(hotSpot.y) &&
         std::isfinite(pixelSize.x) && std::isfinite(pixelSize.y) && pixelSize.x > 0 && pixelSize.y > 0;
}

CursorAppearance CursorAppearance::fromJson(const JsonNode& node) {
  std::string identifier = node.required<std::string>("identifier");
  const JsonNode png = node.child("pngData");
  auto bytes = decodeBase64(png.stringView());
  if (!bytes) png.failDataCorrupted(kInvalidBase64Message);
  return {std::move(identifier), SharedBytes(std::move(*bytes)), node.required<Vec2>("hotSpot"),
          node.required<Vec2>("pixelSize")};
}

CursorStateEvent CursorStateEvent::fromJson(const JsonNode& node) {
  return {node.required<double>("timestamp"), node.required<Vec2>("location"), node.required<bool>("visible"),
          node.required<CursorAppearance>("appearance")};
}

void to_json(Json& json, const CursorAppearance& appearance) {
  json = Json{{"identifier", appearance.identifier},
              {"pngData", encodeBase64(appearance.pngData.span())},
              {"hotSpot", appearance.hotSpot},
              {"pixelSize", appearance.pixelSize}};
}

void to_json(Json& json, const CursorStateEvent& event) {
  json = Json{{"timestamp", event.timestamp},
              {"location", event.location},
              {"visible", event.visible},
              {"appearance", event.appearance}};
}

}  // namespace zividadaz
