#include "app/design/BoxBlur.h"

#include <QImage>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace zividadaz::app {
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

// One box pass over `count` contiguous pixels of `source`, written `stride` apart into `target`.
void boxPass(const QRgb* source, QRgb* target, int count, std::ptrdiff_t stride, int radius) {
  const int width = 2 * radius + 1;
  const std::uint32_t half = static_cast<std::uint32_t>(width) / 2;
  std::array<std::uint32_t, 4> sum{};
  auto add = [&](QRgb pixel, int sign) {
    const auto s = static_cast<std::uint32_t>(sign);
    sum[0] += s * qAlpha(pixel);
    sum[1] += s * qRed(pixel);
    sum[2] += s * qGreen(pixel);
    sum[3] += s * qBlue(pixel);
  };
  for (int i = 0; i < std::min(radius, count); ++i) add(source[i], 1);
  for (int i = 0; i < count; ++i) {
    if (const int in = i + radius; in < count) add(source[in], 1);
    if (const int out = i - radius - 1; out >= 0) add(source[out], -1);
    const auto w = static_cast<std::uint32_t>(width);
    target[i * stride] = qRgba(static_cast<int>((sum[1] + half) / w), static_cast<int>((sum[2] + half) / w),
                               static_cast<int>((sum[3] + half) / w), static_cast<int>((sum[0] + half) / w));
  }
}

}  // namespace

void boxBlurPremultiplied(QImage& image, double sigma) {
  if (!std::isfinite(sigma) || sigma < 0.5 || image.isNull()) return;
  if (image.format() != QImage::Format_ARGB32_Premultiplied) {
    image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  }
  const int width = image.width();
  const int height = image.height();
  const std::ptrdiff_t stride = image.bytesPerLine() / 4;
  auto* pixels = reinterpret_cast<QRgb*>(image.bits());
  std::vector<QRgb> line(static_cast<std::size_t>(std::max(width, height)));
  for (const int radius : boxRadii(sigma)) {
    for (int y = 0; y < height; ++y) {
      QRgb* row = pixels + y * stride;
      std::copy(row, row + width, line.begin());
      boxPass(line.data(), row, width, 1, radius);
    }
    for (int x = 0; x < width; ++x) {
      for (int y = 0; y < height; ++y) line[static_cast<std::size_t>(y)] = pixels[y * stride + x];
      boxPass(line.data(), pixels + x, height, stride, radius);
    }
  }
}

}  // namespace zividadaz::app
