#include "engine/graphics/BoxBlur.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace zividadaz::graphics {
namespace {

// Radii of three boxes whose repeated average has the variance of a Gaussian of `sigma`.
std::array<int, 3> boxRadii(double sigma) {
  constexpr int kPasses = 3;
  const double ideal = std::sqrt(12 * sigma * sigma / kPasses + 1);
  int lower = static_cast<int>(std::floor(ideal));
  if (lower % 2 == 0) --lower;
  const int upper = lower + 2;
  const double m = (12 * sigma * sigma - kPasses * lower * lower - 4 * kPasses * lower - 3 * kPasses) / (-4.0 * lower - 4);
  const long lowerCount = std::lround(m);
  std::array<int, 3> radii{};
  for (int i = 0; i < kPasses; ++i) radii[static_cast<std::size_t>(i)] = ((i < lowerCount ? lower : upper) - 1) / 2;
  return radii;
}

using Pixel = std::array<std::uint8_t, 4>;

// One box pass over `count` pixels of `source`, written `step` pixels apart from `target`.
void boxPass(const Pixel* source, std::uint8_t* target, int count, std::ptrdiff_t stepBytes, int radius,
             BlurEdges edges) {
  const auto width = static_cast<std::uint32_t>(2 * radius + 1);
  const std::uint32_t half = width / 2;
  std::array<std::uint32_t, 4> sum{};
  auto add = [&](int index, std::uint32_t sign) {
    if (index < 0 || index >= count) {
      if (edges == BlurEdges::transparent) return;
      index = std::clamp(index, 0, count - 1);
    }
    const Pixel& p = source[index];
    for (std::size_t c = 0; c < 4; ++c) sum[c] += sign * p[c];
  };
  // The window of pixel -1, then slide it one pixel at a time.
  for (int j = -radius - 1; j < radius; ++j) add(j, 1);
  for (int i = 0; i < count; ++i) {
    add(i + radius, 1);
    add(i - radius - 1, static_cast<std::uint32_t>(-1));
    std::uint8_t* out = target + i * stepBytes;
    for (std::size_t c = 0; c < 4; ++c) out[c] = static_cast<std::uint8_t>((sum[c] + half) / width);
  }
}

}  // namespace

void boxBlurPremultiplied(BgraView image, double sigmaX, double sigmaY, BlurEdges edges) {
  if (image.empty()) return;
  const bool across = std::isfinite(sigmaX) && sigmaX >= 0.5;
  const bool down = std::isfinite(sigmaY) && sigmaY >= 0.5;
  if (!across && !down) return;
  // Per thread: the key-press panel blurs on every frame, and once warm this allocates nothing.
  thread_local std::vector<Pixel> line;
  const auto longest = static_cast<std::size_t>(std::max(image.width, image.height));
  if (line.size() < longest) line.resize(longest);
  for (int pass = 0; pass < 3; ++pass) {
    if (across) {
      const int radius = boxRadii(sigmaX)[static_cast<std::size_t>(pass)];
      for (int y = 0; y < image.height; ++y) {
        std::uint8_t* row = image.row(y);
        std::memcpy(line.data(), row, static_cast<std::size_t>(image.width) * 4);
        boxPass(line.data(), row, image.width, 4, radius, edges);
      }
    }
    if (down) {
      const int radius = boxRadii(sigmaY)[static_cast<std::size_t>(pass)];
      for (int x = 0; x < image.width; ++x) {
        for (int y = 0; y < image.height; ++y) std::memcpy(&line[static_cast<std::size_t>(y)], image.row(y) + 4 * x, 4);
        boxPass(line.data(), image.row(0) + 4 * x, image.height, image.stride, radius, edges);
      }
    }
  }
}

}  // namespace zividadaz::graphics
