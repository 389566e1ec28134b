#include "engine/graphics/GradientFill.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace zividadaz::graphics {
namespace {

RgbaColor mix(const RgbaColor& a, const RgbaColor& b, double t) {
  return {a.red + (b.red - a.red) * t, a.green + (b.green - a.green) * t, a.blue + (b.blue - a.blue) * t,
          a.alpha + (b.alpha - a.alpha) * t};
}

void put(std::uint8_t* pixel, std::uint32_t bgra) { std::memcpy(pixel, &bgra, 4); }

}  // namespace

void fillSolid(BgraView target, const RgbaColor& colour) {
  const std::uint32_t bgra = colour.premultipliedBgra();
  for (int y = 0; y < target.height; ++y) {
    std::uint8_t* row = target.row(y);
    for (int x = 0; x < target.width; ++x) put(row + 4 * x, bgra);
  }
}

void fillLinearGradient(BgraView target, const PlaneMapping& mapping, Vec2 from, const RgbaColor& start, Vec2 to,
                        const RgbaColor& end) {
  const double dx = to.x - from.x;
  const double dy = to.y - from.y;
  const double lengthSquared = dx * dx + dy * dy;
  if (!(lengthSquared > 0) || !std::isfinite(lengthSquared)) {
    fillSolid(target, start);
    return;
  }
  for (int y = 0; y < target.height; ++y) {
    std::uint8_t* row = target.row(y);
    const double py = mapping.y.apply(y + 0.5) - from.y;
    for (int x = 0; x < target.width; ++x) {
      const double px = mapping.x.apply(x + 0.5) - from.x;
      const double t = std::clamp((px * dx + py * dy) / lengthSquared, 0.0, 1.0);
      put(row + 4 * x, mix(start, end, t).premultipliedBgra());
    }
  }
}

void drawRadialGlow(BgraView target, const PlaneMapping& mapping, Vec2 centre, double radius, const RgbaColor& colour) {
  if (!(radius > 0)) return;
  for (int y = 0; y < target.height; ++y) {
    std::uint8_t* row = target.row(y);
    const double py = mapping.y.apply(y + 0.5) - centre.y;
    for (int x = 0; x < target.width; ++x) {
      const double px = mapping.x.apply(x + 0.5) - centre.x;
      const double t = std::sqrt(px * px + py * py) / radius;
      if (t >= 1) continue;
      RgbaColor glow = colour;
      glow.alpha = colour.alpha * (1 - t);
      const std::uint32_t over = glow.premultipliedBgra();
      const unsigned inverse = 255u - (over >> 24);
      std::uint8_t* p = row + 4 * x;
      for (int c = 0; c < 4; ++c) {
        const unsigned under = p[c] * inverse;
        p[c] = static_cast<std::uint8_t>(std::min(255u, ((over >> (8 * c)) & 0xFF) + (under + 127) / 255));
      }
    }
  }
}

}  // namespace zividadaz::graphics
