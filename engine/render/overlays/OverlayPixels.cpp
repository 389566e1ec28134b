#include "engine/render/overlays/OverlayPixels.h"

#include <algorithm>
#include <cmath>

namespace zividadaz {

graphics::PixelRect overlayOutputPixels(const FrameLayout& layout, const Rect2D& rect) {
  // Beyond this an overlay is not worth a buffer (and the sides would not fit an int).
  constexpr double kLargestSide = 16384;
  const graphics::AxisMap x = layout.outputXFromFramed();
  const graphics::AxisMap row = layout.outputRowFromFramed();
  const double x0 = std::round(x.apply(rect.minX()));
  const double x1 = std::round(x.apply(rect.maxX()));
  const double r0 = std::round(row.apply(rect.maxY()));
  const double r1 = std::round(row.apply(rect.minY()));
  const double left = std::min(x0, x1);
  const double top = std::min(r0, r1);
  const double width = std::abs(x1 - x0);
  const double height = std::abs(r1 - r0);
  if (!(width >= 1 && height >= 1 && width <= kLargestSide && height <= kLargestSide) ||
      !(std::abs(left) < 1e9 && std::abs(top) < 1e9)) {
    return {};
  }
  return {static_cast<int>(left), static_cast<int>(top), static_cast<int>(width), static_cast<int>(height)};
}

graphics::PixelRect pixelIntersection(graphics::PixelRect a, graphics::PixelRect b) {
  const int x0 = std::max(a.x, b.x);
  const int y0 = std::max(a.y, b.y);
  const int x1 = std::min(a.x + a.width, b.x + b.width);
  const int y1 = std::min(a.y + a.height, b.y + b.height);
  if (x1 <= x0 || y1 <= y0) return {};
  return {x0, y0, x1 - x0, y1 - y0};
}

graphics::PixelRect framedOutputPixels(const FrameLayout& layout) {
  return pixelIntersection(overlayOutputPixels(layout, layout.framed), {0, 0, layout.outputWidth, layout.outputHeight});
}

}  // namespace zividadaz
