#include "engine/services/DisplayDescriptor.h"

#include <algorithm>

namespace zividadaz {

DisplayDescriptor DisplayDescriptor::make(DisplayDescriptor fields) {
  fields.pixelWidth = std::max<std::int64_t>(fields.pixelWidth, 0);
  fields.pixelHeight = std::max<std::int64_t>(fields.pixelHeight, 0);
  return fields;
}

DisplayDescriptor DisplayDescriptor::fromJson(const JsonNode& node) {
  return {
      node.required<std::string>("id"),         node.required<std::int64_t>("pixelWidth"),
      node.required<std::int64_t>("pixelHeight"), node.required<double>("scaleFactor"),
      node.required<bool>("isPrimary"),
  };
}

void to_json(Json& json, const DisplayDescriptor& display) {
  json = Json{
      {"id", display.id},
      {"pixelWidth", display.pixelWidth},
      {"pixelHeight", display.pixelHeight},
      {"scaleFactor", display.scaleFactor},
      {"isPrimary", display.isPrimary},
  };
}

}  // namespace zividadaz
