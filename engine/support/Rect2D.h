#pragma once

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

  friend constexpr bool operator==(const Rect2D&, const Rect2D&) = default;
};

}  // namespace zividadaz
