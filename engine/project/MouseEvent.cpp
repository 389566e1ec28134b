#include "engine/project/MouseEvent.h"

namespace zividadaz {

MouseEvent MouseEvent::fromJson(const JsonNode& node) {
  return {node.required<double>("timestamp"), node.required<Vec2>("location"), node.required<MouseEventKind>("kind"),
          node.optional<std::int64_t>("button")};
}

void to_json(Json& json, const MouseEvent& event) {
  json = Json{{"timestamp", event.timestamp}, {"location", event.location}, {"kind", event.kind}};
  if (event.button) json["button"] = *event.button;
}

}  // namespace zividadaz
