#pragma once

#include <cstdint>

#include "engine/graphics/CairoHandles.h"
#include "engine/graphics/VectorPath.h"

namespace zividadaz::testing {

// A path filled white on black with the non-zero winding rule into an 8-bit coverage image, so a
// test can ask whether a point of the outline is covered.
class PathRaster {
 public:
  // Draws `path` scaled by `pixelsPerUnit` about the origin into a width x height image.
  PathRaster(const graphics::VectorPath& path, double pixelsPerUnit, int width, int height);

  // Coverage 0 to 255 of the pixel holding the path point (x, y).
  std::uint8_t coverageAt(double x, double y) const;

 private:
  graphics::CairoSurfacePtr surface_;
  double pixelsPerUnit_;
};

}  // namespace zividadaz::testing
