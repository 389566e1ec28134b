#include "app/design/chrome/AlphaGaussianBlur.h"

#include <QImage>
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <vector>

namespace zividadaz::app {
namespace {

std::vector<float> gaussianKernel(double sigma, int radius) {
  std::vector<float> kernel(static_cast<std::size_t>(2 * radius + 1));
  double sum = 0;
  for (int i = -radius; i <= radius; ++i) {
    const double weight = std::exp(-(i * i) / (2 * sigma * sigma));
    kernel[static_cast<std::size_t>(i + radius)] = static_cast<float>(weight);
    sum += weight;
  }
  for (float& weight : kernel) weight = static_cast<float>(weight / sum);
  return kernel;
}

// Whether the blur runs at all; converts the image to alpha when it does.
bool prepare(QImage& image, double sigma) {
  if (!std::isfinite(sigma) || sigma < 0.5 || image.isNull()) return false;
  if (image.format() != QImage::Format_Alpha8) image = image.convertToFormat(QImage::Format_Alpha8);
  return true;
}

int kernelRadius(double sigma) {
  return static_cast<int>(std::ceil(3 * sigma));
}

// std::lround clamped to a byte, for the non-negative sums of the blur: a float plus one half is
// exact in a double, so truncating it rounds halves away from zero as lround does.
uchar roundedByte(float sum) {
  if (!(sum > 0)) return 0;
  const double half = static_cast<double>(sum) + 0.5;
  return half >= 255 ? uchar{255} : static_cast<uchar>(half);
}

// out[i] += weight * in[i], four floats at a time; each element still takes one product and one
// sum, as in the per-pixel loop (vector extensions: the optimiser leaves such loops scalar at -O2).
void addScaled(float* out, const float* in, float weight, std::size_t count) {
  using Four = float __attribute__((vector_size(16)));
  const Four scale = Four{} + weight;
  std::size_t i = 0;
  for (; i + 4 <= count; i += 4) {
    Four sum;
    Four value;
    std::memcpy(&sum, out + i, sizeof sum);
    std::memcpy(&value, in + i, sizeof value);
    sum += scale * value;
    std::memcpy(out + i, &sum, sizeof sum);
  }
  for (; i < count; ++i) out[i] += weight * in[i];
}

// Lines (rows or columns) of which one long run of identical ones is blurred once: every line
// whose window lies inside the run sums the same values as the run's middle line. The folded
// image keeps the lines before `head`, then drops `dropped` lines of the run.
struct Fold {
  int head = 0;
  int dropped = 0;

  // The line of the folded image that an original line's result comes from.
  int folded(int line) const {
    if (line < head) return line;
    return line < head + dropped ? head - 1 : line - dropped;
  }
  // The original line that a folded line was taken from.
  int original(int line) const { return line < head ? line : line + dropped; }
};

// `same(i)` says whether line i equals line i - 1.
template <class Same>
Fold foldOf(int lines, int radius, Same same) {
  int bestFirst = 0;
  int bestCount = lines > 0 ? 1 : 0;
  int first = 0;
  for (int i = 1; i < lines; ++i) {
    if (!same(i)) first = i;
    if (i - first + 1 > bestCount) {
      bestFirst = first;
      bestCount = i - first + 1;
    }
  }
  const int window = 2 * radius + 1;
  if (bestCount <= window) return {lines, 0};
  return {bestFirst + radius + 1, bestCount - window};
}

void blurPerPixel(QImage& image, const std::vector<float>& kernel, int radius) {
  const int width = image.width();
  const int height = image.height();
  std::vector<float> rows(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) {
    const uchar* source = image.constScanLine(y);
    float* out = rows.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
    for (int x = 0; x < width; ++x) {
      float sum = 0;
      for (int k = std::max(-radius, -x); k <= std::min(radius, width - 1 - x); ++k) {
        sum += kernel[static_cast<std::size_t>(k + radius)] * source[x + k];
      }
      out[x] = sum;
    }
  }
  for (int y = 0; y < height; ++y) {
    uchar* target = image.scanLine(y);
    for (int x = 0; x < width; ++x) {
      float sum = 0;
      for (int k = std::max(-radius, -y); k <= std::min(radius, height - 1 - y); ++k) {
        sum += kernel[static_cast<std::size_t>(k + radius)] *
               rows[static_cast<std::size_t>(y + k) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
      }
      target[x] = static_cast<uchar>(std::clamp(std::lround(sum), 0L, 255L));
    }
  }
}

// The per-pixel blur's sums, a whole row at a time: for each tap in the per-pixel order, one
// product is added to every pixel of the row, so each pixel adds the same floats in the same order.
void blurByRows(QImage& image, const std::vector<float>& kernel, int radius) {
  const int width = image.width();
  const int height = image.height();
  const auto stride = static_cast<std::size_t>(width);
  // Kept from blur to blur: a panel's sums fill megabytes, and fresh pages each time cost more in
  // faults than the blur itself.
  thread_local std::vector<float> rows;
  thread_local std::vector<float> line;
  thread_local std::vector<float> sums;
  rows.resize(stride * static_cast<std::size_t>(height));
  line.resize(stride);
  sums.resize(stride);
  // Pixels whose window stays inside the row; the others clip it, one at a time.
  const int innerFrom = std::min(radius, width);
  const int innerTo = std::max(innerFrom, width - radius);
  for (int y = 0; y < height; ++y) {
    const uchar* source = image.constScanLine(y);
    float* out = rows.data() + static_cast<std::size_t>(y) * stride;
    if (std::all_of(source, source + width, [](uchar value) { return value == 0; })) {
      std::fill(out, out + width, 0.0f);
      continue;
    }
    std::copy(source, source + width, line.begin());
    const auto clipped = [&](int x) {
      float sum = 0;
      for (int k = std::max(-radius, -x); k <= std::min(radius, width - 1 - x); ++k) {
        sum += kernel[static_cast<std::size_t>(k + radius)] * line[static_cast<std::size_t>(x + k)];
      }
      out[x] = sum;
    };
    for (int x = 0; x < innerFrom; ++x) clipped(x);
    for (int x = innerTo; x < width; ++x) clipped(x);
    std::fill(out + innerFrom, out + innerTo, 0.0f);
    const auto inner = static_cast<std::size_t>(innerTo - innerFrom);
    for (int k = -radius; k <= radius && inner > 0; ++k) {
      addScaled(out + innerFrom, line.data() + innerFrom + k, kernel[static_cast<std::size_t>(k + radius)], inner);
    }
  }
  for (int y = 0; y < height; ++y) {
    std::fill(sums.begin(), sums.end(), 0.0f);
    for (int k = std::max(-radius, -y); k <= std::min(radius, height - 1 - y); ++k) {
      addScaled(sums.data(), rows.data() + static_cast<std::size_t>(y + k) * stride,
                kernel[static_cast<std::size_t>(k + radius)], stride);
    }
    uchar* target = image.scanLine(y);
    for (std::size_t x = 0; x < stride; ++x) target[x] = roundedByte(sums[x]);
  }
}

}  // namespace

void gaussianBlurAlpha(QImage& image, double sigma) {
  if (!prepare(image, sigma)) return;
  const int radius = kernelRadius(sigma);
  const std::vector<float> kernel = gaussianKernel(sigma, radius);
  const int width = image.width();
  const int height = image.height();

  const Fold rows = foldOf(height, radius, [&](int y) {
    return std::memcmp(image.constScanLine(y), image.constScanLine(y - 1), static_cast<std::size_t>(width)) == 0;
  });
  const int foldedHeight = height - rows.dropped;
  std::vector<uchar> differs(static_cast<std::size_t>(width), 0);
  for (int y = 0; y < foldedHeight; ++y) {
    const uchar* row = image.constScanLine(rows.original(y));
    for (int x = 1; x < width; ++x) differs[static_cast<std::size_t>(x)] |= static_cast<uchar>(row[x] != row[x - 1]);
  }
  const Fold columns = foldOf(width, radius, [&](int x) { return differs[static_cast<std::size_t>(x)] == 0; });
  if (rows.dropped == 0 && columns.dropped == 0) {
    blurByRows(image, kernel, radius);
    return;
  }

  const int foldedWidth = width - columns.dropped;
  QImage folded(foldedWidth, foldedHeight, QImage::Format_Alpha8);
  for (int y = 0; y < foldedHeight; ++y) {
    const uchar* source = image.constScanLine(rows.original(y));
    uchar* target = folded.scanLine(y);
    for (int x = 0; x < foldedWidth; ++x) target[x] = source[columns.original(x)];
  }
  blurByRows(folded, kernel, radius);
  const auto head = static_cast<std::size_t>(columns.head);
  const auto dropped = static_cast<std::size_t>(columns.dropped);
  for (int y = 0; y < height; ++y) {
    const uchar* source = folded.constScanLine(rows.folded(y));
    uchar* target = image.scanLine(y);
    std::memcpy(target, source, head);
    std::memset(target + head, head > 0 ? source[head - 1] : 0, dropped);
    std::memcpy(target + head + dropped, source + head, static_cast<std::size_t>(width) - head - dropped);
  }
}

void gaussianBlurAlphaPerPixel(QImage& image, double sigma) {
  if (!prepare(image, sigma)) return;
  const int radius = kernelRadius(sigma);
  blurPerPixel(image, gaussianKernel(sigma, radius), radius);
}

}  // namespace zividadaz::app
