#pragma once

#include <cstddef>
#include <functional>

#include "engine/support/values/Hasher.h"
#include "engine/support/storage/JsonReader.h"
#include "engine/support/storage/JsonWriter.h"
#include "engine/support/values/Vec2.h"

namespace zividadaz {

// Where the virtual camera looks at one instant and how far it is zoomed in.
struct CameraTransform {
  // In the coordinates of the zoom segments' focus points (normalised 0..1, y up, for recordings
  // saved by the recorder); (0, 0) when no zoom is active.
  Vec2 center;
  // Zoom factor; 1 shows the whole frame.
  double scale = 1;

  // The identity camera: center (0, 0), scale 1.
  static constexpr CameraTransform identity() { return {}; }

  // Raises a scale below 1 to 1 (a NaN scale becomes 1); the center is stored unchanged.
  static CameraTransform make(Vec2 center, double scale) { return {center, scale >= 1 ? scale : 1}; }

  friend bool operator==(const CameraTransform&, const CameraTransform&) = default;

  // {"center": {"x", "y"}, "scale"}: both required, read without clamping.
  static CameraTransform fromJson(const JsonNode& node);
};

void to_json(Json& json, const CameraTransform& camera);

}  // namespace zividadaz

template <>
struct std::hash<zividadaz::CameraTransform> {
  std::size_t operator()(const zividadaz::CameraTransform& camera) const noexcept {
    return zividadaz::Hasher().add(camera.center.x).add(camera.center.y).add(camera.scale).value();
  }
};
