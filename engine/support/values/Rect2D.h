#pragma once

#include <cmath>
#include <cstddef>
#include <functional>

#include "engine/support/values/Hasher.h"

namespace zividadaz {

// An axis-aligned rectangle of doubles: the origin is its minimum corner and the size is taken as
// not negative. Whether y grows upwards or downwards is decided by the space that holds it.
struct Rect2D {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;

  constexpr double minX() const { return x; }
  constexpr double minY() const { return y; }
  constexpr double maxX() const { return x + width; }
  constexpr double maxY() const { return y + height; }
  constexpr double midX() const { return x + width / 2; }
  constexpr double midY() const { return y + height / 2; }

  // The same area with a negative width or height made positive by moving the origin to the
  // other edge; a non-finite size is left as it is.
  Rect2D standardized() const {
    Rect2D rect = *this;
    if (std::isfinite(rect.width) && rect.width < 0) {
      rect.x += rect.width;
      rect.width = -rect.width;
    }
    if (std::isfinite(rect.height) && rect.height < 0) {
      rect.y += rect.height;
      rect.height = -rect.height;
    }
    return rect;
  }

  friend constexpr bool operator==(const Rect2D&, const Rect2D&) = default;
};

}  // namespace zividadaz

template <>
struct std::hash<zividadaz::Rect2D> {
  std::size_t operator()(const zividadaz::Rect2D& r) const noexcept {
    return zividadaz::Hasher().add(r.x).add(r.y).add(r.width).add(r.height).value();
  }
};
