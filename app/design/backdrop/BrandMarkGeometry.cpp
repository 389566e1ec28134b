#include "app/design/backdrop/BrandMarkGeometry.h"

#include <algorithm>
#include <cmath>

namespace zividadaz::app {

BrandMarkGeometry BrandMarkGeometry::forSize(double size) {
  constexpr double kMinimum = 48;
  const double s = std::isfinite(size) ? std::max(size, kMinimum) : kMinimum;
  BrandMarkGeometry g;
  g.height = s;
  g.width = 1.02 * s;
  g.core = 0.76 * s;
  g.lens = 0.68 * g.core;
  g.dot = 0.24 * g.core;
  g.dotRight = 0.24 * g.width;
  g.dotUp = 0.2 * g.core;
  // The plate's shadow: blur radius 0.22 s (three sigmas of 0.11 s) moved 0.14 s down.
  g.shadowMargin = std::ceil(0.33 * s + 0.14 * s) + 2;
  return g;
}

}  // namespace zividadaz::app
