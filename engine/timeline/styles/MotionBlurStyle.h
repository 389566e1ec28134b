#pragma once

#include <cstddef>
#include <functional>

#include "engine/support/values/Hasher.h"
#include "engine/support/storage/JsonReader.h"
#include "engine/support/storage/JsonWriter.h"
#include "engine/support/values/Numeric.h"
#include "engine/support/values/Constants.h"

namespace zividadaz {

// The strength of the motion blur: the fraction of one frame interval over which the blur
// samples spread around the frame time; 0 means no blur. Held directly by the timeline.
struct MotionBlurStyle {
  double intensity = 0;

  // Clamps into [minimumMotionBlurIntensity, maximumMotionBlurIntensity], that is [0, 0.65].
  static MotionBlurStyle make(double intensity) {
    return {clampValue(intensity, ZividadazConstants::minimumMotionBlurIntensity,
                       ZividadazConstants::maximumMotionBlurIntensity)};
  }

  // Intensity 0.18: a new project's and that of a timeline read without "motionBlurStyle".
  static MotionBlurStyle defaultStyle() { return make(0.18); }

  friend bool operator==(const MotionBlurStyle&, const MotionBlurStyle&) = default;

  // {"intensity"}, required and read without clamping.
  static MotionBlurStyle fromJson(const JsonNode& node) { return {node.required<double>("intensity")}; }
};

inline void to_json(Json& json, const MotionBlurStyle& style) { json = Json{{"intensity", style.intensity}}; }

}  // namespace zividadaz

template <>
struct std::hash<zividadaz::MotionBlurStyle> {
  std::size_t operator()(const zividadaz::MotionBlurStyle& style) const noexcept {
    return zividadaz::Hasher().add(style.intensity).value();
  }
};
