#include "engine/graphics/CoverageMask.h"

#include <algorithm>
#include <cmath>

namespace zividadaz::graphics {
namespace {

constexpr int kSubsamples = 8;  // per side, for pixels on a rounded corner

double overlap(double a0, double a1, double b0, double b1) { return std::max(0.0, std::min(a1, b1) - std::max(a0, b0)); }

int toIndex(double v) { return static_cast<int>(std::clamp(v, -1.0e9, 1.0e9)); }

}  // namespace

void CoverageMask::buildRoundedRect(double left, double top, double right, double bottom, double radiusX,
                                    double radiusY, int canvasWidth, int canvasHeight) {
  coverage_.clear();
  full_.clear();
  bounds_ = {};
  if (!(right > left) || !(bottom > top) || canvasWidth < 1 || canvasHeight < 1) return;
  const double rx = std::clamp(std::isnan(radiusX) ? 0 : radiusX, 0.0, (right - left) / 2);
  const double ry = std::clamp(std::isnan(radiusY) ? 0 : radiusY, 0.0, (bottom - top) / 2);
  const int x0 = std::clamp(toIndex(std::floor(left)), 0, canvasWidth);
  const int x1 = std::clamp(toIndex(std::ceil(right)), 0, canvasWidth);
  const int y0 = std::clamp(toIndex(std::floor(top)), 0, canvasHeight);
  const int y1 = std::clamp(toIndex(std::ceil(bottom)), 0, canvasHeight);
  if (x1 <= x0 || y1 <= y0) return;
  bounds_ = {x0, y0, x1 - x0, y1 - y0};
  coverage_.assign(static_cast<std::size_t>(bounds_.width) * static_cast<std::size_t>(bounds_.height), 0);
  full_.assign(static_cast<std::size_t>(bounds_.height), {});

  // A point is outside exactly when it lies in a corner box and outside that corner's ellipse.
  const double innerLeft = left + rx;
  const double innerRight = right - rx;
  const double innerTop = top + ry;
  const double innerBottom = bottom - ry;
  auto inside = [&](double px, double py) {
    if (px < left || px >= right || py < top || py >= bottom) return false;
    const double dx = px < innerLeft ? innerLeft - px : (px > innerRight ? px - innerRight : 0);
    const double dy = py < innerTop ? innerTop - py : (py > innerBottom ? py - innerBottom : 0);
    if (dx == 0 || dy == 0) return true;
    const double nx = dx / rx;
    const double ny = dy / ry;
    return nx * nx + ny * ny <= 1;
  };
  for (int y = y0; y < y1; ++y) {
    std::uint8_t* out = coverage_.data() + static_cast<std::size_t>(y - y0) * static_cast<std::size_t>(bounds_.width);
    const double coverY = overlap(y, y + 1.0, top, bottom);
    const bool cornerRows = y < innerTop || y + 1 > innerBottom;
    Span span{x1, x1};
    for (int x = x0; x < x1; ++x) {
      double cover;
      if (cornerRows && (x < innerLeft || x + 1 > innerRight)) {
        int hits = 0;
        for (int sy = 0; sy < kSubsamples; ++sy) {
          for (int sx = 0; sx < kSubsamples; ++sx) {
            hits += inside(x + (sx + 0.5) / kSubsamples, y + (sy + 0.5) / kSubsamples) ? 1 : 0;
          }
        }
        cover = static_cast<double>(hits) / (kSubsamples * kSubsamples);
      } else {
        cover = overlap(x, x + 1.0, left, right) * coverY;
      }
      const auto value = static_cast<std::uint8_t>(std::lround(std::clamp(cover, 0.0, 1.0) * 255));
      out[x - x0] = value;
      if (value == 255) {
        if (span.begin == x1) span.begin = x;
        span.end = x + 1;
      }
    }
    if (span.begin == x1) span = {x0, x0};
    full_[static_cast<std::size_t>(y - y0)] = span;
  }
}

}  // namespace zividadaz::graphics
