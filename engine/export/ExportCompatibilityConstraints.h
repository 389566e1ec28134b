#pragma once

#include <cstddef>
#include <functional>

#include "engine/support/values/Hasher.h"
#include "engine/support/storage/JsonReader.h"
#include "engine/support/storage/JsonWriter.h"

namespace zividadaz {

// What a preset needs of the machine, and whether the validator may replace the codec or the
// resolution instead of refusing the preset.
struct ExportCompatibilityConstraints {
  bool requires4KCapability = false;
  bool requiresHEVCCapability = false;
  bool allowCodecFallback = true;
  bool allowResolutionFallback = true;

  friend bool operator==(const ExportCompatibilityConstraints&, const ExportCompatibilityConstraints&) = default;

  // All four keys required booleans.
  static ExportCompatibilityConstraints fromJson(const JsonNode& node) {
    return {node.required<bool>("requires4KCapability"), node.required<bool>("requiresHEVCCapability"),
            node.required<bool>("allowCodecFallback"), node.required<bool>("allowResolutionFallback")};
  }
};

inline void to_json(Json& json, const ExportCompatibilityConstraints& c) {
  json = Json{{"requires4KCapability", c.requires4KCapability},
              {"requiresHEVCCapability", c.requiresHEVCCapability},
              {"allowCodecFallback", c.allowCodecFallback},
              {"allowResolutionFallback", c.allowResolutionFallback}};
}

}  // namespace zividadaz

template <>
struct std::hash<zividadaz::ExportCompatibilityConstraints> {
  std::size_t operator()(const zividadaz::ExportCompatibilityConstraints& c) const noexcept {
    return zividadaz::Hasher()
        .add(c.requires4KCapability)
        .add(c.requiresHEVCCapability)
        .add(c.allowCodecFallback)
        .add(c.allowResolutionFallback)
        .value();
  }
};
