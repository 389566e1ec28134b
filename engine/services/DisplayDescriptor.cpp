#include "engine/services/DisplayDescriptor.h"

#include <algorithm>
#include <utility>

namespace zividadaz {

DisplayDescriptor DisplayDescriptor::make(std::string id, std::int64_t pixelWidth, std::int64_t pixelHeight,
                                          double scaleFactor, bool isPrimary) {
  return {std::move(id), std::max<std::int64_t>(pixelWidth, 0), std::max<std::int64_t>(pixelHeight, 0), scaleFactor,
          isPrimary};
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
