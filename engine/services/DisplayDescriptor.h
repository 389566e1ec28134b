#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/support/values/Hasher.h"
#include "engine/support/storage/JsonReader.h"
#include "engine/support/storage/JsonWriter.h"

namespace zividadaz {

// One active display as the caller saw it. Plain field writes and JSON keep every value as it
// stands; only `make` clamps.
struct DisplayDescriptor {
  // The caller's identifier; the validation compares it trimmed of Unicode white space and
  // newlines at both ends.
  std::string id;
  std::int64_t pixelWidth = 0;
  std::int64_t pixelHeight = 0;
  // Backing pixels per point; never clamped.
  double scaleFactor = 1.0;
  bool isPrimary = false;

  // Replaces a negative width or height by 0.
  static DisplayDescriptor make(DisplayDescriptor fields);

  // A scale of at least 1.5; a NaN scale is not retina.
  bool isRetina() const noexcept { return scaleFactor >= 1.5; }

  friend bool operator==(const DisplayDescriptor&, const DisplayDescriptor&) = default;

  // Strict: every key required.
  static DisplayDescriptor fromJson(const JsonNode& node);
};

void to_json(Json& json, const DisplayDescriptor& display);

}  // namespace zividadaz

template <>
struct std::hash<zividadaz::DisplayDescriptor> {
  std::size_t operator()(const zividadaz::DisplayDescriptor& display) const noexcept {
    return zividadaz::Hasher()
        .add(std::string_view(display.id))
        .add(display.pixelWidth)
        .add(display.pixelHeight)
        .add(display.scaleFactor)
        .add(display.isPrimary)
        .value();
  }
};
