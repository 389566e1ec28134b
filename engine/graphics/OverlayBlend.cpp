#include "engine/graphics/OverlayBlend.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace zividadaz::graphics {

void drawOver(BgraView target, int x, int y, ConstBgraView overlay) noexcept {
  if (target.empty() || overlay.empty()) return;
  const int x0 = std::max(0, x);
  const int x1 = std::min(target.width, x + overlay.width);
  const int y0 = std::max(0, y);
  const int y1 = std::min(target.height, y + overlay.height);
  for (int row = y0; row < y1; ++row) {
    const std::uint8_t* src = overlay.row(row - y) + 4 * (x0 - x);
    std::uint8_t* dst = target.row(row) + 4 * x0;
    for (int i = 0; i < x1 - x0; ++i, src += 4, dst += 4) {
      const unsigned alpha = src[3];
      if (alpha == 0) continue;
      if (alpha == 255) {
        std::memcpy(dst, src, 4);
        continue;
      }
      const unsigned keep = 255 - alpha;
      for (int c = 0; c < 4; ++c) {
        // x / 255 rounded, as the other blend loops do.
        const unsigned t = dst[c] * keep + 128;
        dst[c] = static_cast<std::uint8_t>(std::min(255u, src[c] + ((t + (t >> 8)) >> 8)));
      }
    }
  }
}

void silhouette(ConstBgraView from, BgraView to, double alphaFactor) noexcept {
  const double factor = alphaFactor > 0 ? std::min(alphaFactor, 1.0) : 0;
  const auto scale = static_cast<unsigned>(std::lround(factor * 256));
  const int width = std::min(from.width, to.width);
  for (int y = 0; y < std::min(from.height, to.height); ++y) {
    const std::uint8_t* source = from.row(y);
    std::uint8_t* target = to.row(y);
    for (int x = 0; x < width; ++x) {
      target[4 * x] = target[4 * x + 1] = target[4 * x + 2] = 0;
      target[4 * x + 3] = static_cast<std::uint8_t>((source[4 * x + 3] * scale + 128) >> 8);
    }
  }
}

BgraView subview(BgraView view, PixelRect area) noexcept {
  const int x0 = std::max(0, area.x);
  const int y0 = std::max(0, area.y);
  const int x1 = std::min(view.width, area.x + area.width);
  const int y1 = std::min(view.height, area.y + area.height);
  if (view.empty() || x1 <= x0 || y1 <= y0) return {};
  return {view.row(y0) + 4 * x0, x1 - x0, y1 - y0, view.stride};
}

}  // namespace zividadaz::graphics
