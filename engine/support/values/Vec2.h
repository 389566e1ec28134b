#pragma once

#include <cstddef>
#include <functional>

#include "engine/support/values/Hasher.h"

namespace zividadaz {

// A 2-D point or vector. Whether it is normalised (0 to 1 across the frame) or in pixels is
// decided by the field that holds it; nothing here clamps.
struct Vec2 {
  double x = 0;
  double y = 0;

  static constexpr Vec2 zero() { return {0, 0}; }

  // Both components compare as doubles: a NaN component makes a value unequal to itself.
  friend constexpr bool operator==(const Vec2&, const Vec2&) = default;
};

// A 2-D size.
struct Size2D {
  double width = 0;
  double height = 0;

  // width / height when the height is greater than 0, else 0.
  constexpr double aspectRatio() const { return height > 0 ? width / height : 0; }

  friend constexpr bool operator==(const Size2D&, const Size2D&) = default;
};

}  // namespace zividadaz

template <>
struct std::hash<zividadaz::Vec2> {
  std::size_t operator()(const zividadaz::Vec2& v) const noexcept {
    return zividadaz::Hasher().add(v.x).add(v.y).value();
  }
};

template <>
struct std::hash<zividadaz::Size2D> {
  std::size_t operator()(const zividadaz::Size2D& s) const noexcept {
    return zividadaz::Hasher().add(s.width).add(s.height).value();
  }
};
