#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>

#include "engine/support/values/Hasher.h"
#include "engine/support/storage/JsonReader.h"
#include "engine/support/storage/JsonWriter.h"

namespace zividadaz {

// Output frame size in pixels. `make` keeps each side at 2 or more; field writes and JSON
// reading store values unchanged (a decoded 0 x 0 stays 0 x 0).
struct ExportResolution {
  std::int64_t width = 1920;
  std::int64_t height = 1080;

  // Raises each side to at least 2.
  static constexpr ExportResolution make(ExportResolution fields) {
    return {std::max<std::int64_t>(fields.width, 2), std::max<std::int64_t>(fields.height, 2)};
  }

  friend bool operator==(const ExportResolution&, const ExportResolution&) = default;

  // {"width", "height"}, both required integers.
  static ExportResolution fromJson(const JsonNode& node) {
    return {node.required<std::int64_t>("width"), node.required<std::int64_t>("height")};
  }
};

inline void to_json(Json& json, const ExportResolution& resolution) {
  json = Json{{"width", resolution.width}, {"height", resolution.height}};
}

}  // namespace zividadaz

template <>
struct std::hash<zividadaz::ExportResolution> {
  std::size_t operator()(const zividadaz::ExportResolution& r) const noexcept {
    return zividadaz::Hasher().add(r.width).add(r.height).value();
  }
};
