#include "engine/render/compositor/PreviewPictureSize.h"

#include <algorithm>
#include <cmath>

namespace zividadaz::render {

PreviewPictureSize PreviewPictureSize::fitted(double aspect, int canvasWidth, int canvasHeight, int viewportWidth,
                                              int viewportHeight) noexcept {
  const double ratio = std::isfinite(aspect) && aspect > 0 ? aspect : 16.0 / 9.0;
  const double boxWidth = std::max(1, std::min(canvasWidth, viewportWidth));
  const double boxHeight = std::max(1, std::min(canvasHeight, viewportHeight));
  double width = boxWidth;
  double height = width / ratio;
  if (height > boxHeight) {
    height = boxHeight;
    width = height * ratio;
  }
  // A product that lands a rounding error below a whole number is that number.
  const auto side = [](double pixels) { return std::max(1, static_cast<int>(std::floor(pixels + 1e-6))); };
  return {side(width), side(height)};
}

}  // namespace zividadaz::render
