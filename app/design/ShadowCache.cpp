#include "app/design/ShadowCache.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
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

// Separable Gaussian blur of an 8-bit alpha image; pixels beyond the edge count as transparent.
void blurAlpha(QImage& image, double sigma) {
  const int radius = static_cast<int>(std::ceil(3 * sigma));
  const std::vector<float> kernel = gaussianKernel(sigma, radius);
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

}  // namespace

int ShadowCache::spread(double sigma) {
  return sigma < 0.5 ? 1 : static_cast<int>(std::ceil(3 * sigma)) + 1;
}

const ShadowCache::Blurred& ShadowCache::blurred(const Silhouette& silhouette) {
  for (const Blurred& cached : blurred_) {
    if (!cached.alpha.isNull() && cached.silhouette == silhouette) return cached;
  }
  Blurred& slot = blurred_[nextBlurred_];
  nextBlurred_ = (nextBlurred_ + 1) % blurred_.size();
  const int margin = spread(silhouette.sigma);
  const QSize imageSize(static_cast<int>(std::ceil(silhouette.size.width())) + 2 * margin,
                        static_cast<int>(std::ceil(silhouette.size.height())) + 2 * margin);
  slot.silhouette = silhouette;
  slot.alpha = QImage(imageSize, QImage::Format_Alpha8);
  slot.alpha.fill(0);
  {
    QPainter painter(&slot.alpha);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(QPointF(margin, margin), silhouette.size), silhouette.cornerRadius,
                        silhouette.cornerRadius);
    QLinearGradient fill(0, 0, 1, 1);
    fill.setCoordinateMode(QGradient::ObjectMode);
    fill.setColorAt(0, QColor(0, 0, 0, silhouette.fillFirstAlpha));
    fill.setColorAt(1, QColor(0, 0, 0, silhouette.fillSecondAlpha));
    painter.fillPath(path, fill);
    if (silhouette.borderAlpha > 0 && silhouette.borderWidth > 0) {
      painter.strokePath(path, QPen(QColor(0, 0, 0, silhouette.borderAlpha), silhouette.borderWidth));
    }
  }
  if (silhouette.sigma >= 0.5) blurAlpha(slot.alpha, silhouette.sigma);
  return slot;
}

ShadowCache::Shadow ShadowCache::shadow(const Silhouette& silhouette, QColor colour) {
  const QRgb premultiplied = qPremultiply(colour.rgba());
  if (tinted_.isNull() || !(tintedSilhouette_ == silhouette) || tintedColour_ != premultiplied) {
    const Blurred& source = blurred(silhouette);
    if (tinted_.size() != source.alpha.size()) {
      tinted_ = QImage(source.alpha.size(), QImage::Format_ARGB32_Premultiplied);
    }
    const int red = qRed(premultiplied);
    const int green = qGreen(premultiplied);
    const int blue = qBlue(premultiplied);
    const int alpha = qAlpha(premultiplied);
    for (int y = 0; y < tinted_.height(); ++y) {
      const uchar* mask = source.alpha.constScanLine(y);
      auto* out = reinterpret_cast<QRgb*>(tinted_.scanLine(y));
      for (int x = 0; x < tinted_.width(); ++x) {
        const int m = mask[x];
        out[x] = qRgba((red * m + 127) / 255, (green * m + 127) / 255, (blue * m + 127) / 255, (alpha * m + 127) / 255);
      }
    }
    tintedSilhouette_ = silhouette;
    tintedColour_ = premultiplied;
  }
  const double margin = spread(silhouette.sigma);
  return {&tinted_, QPointF(-margin, -margin)};
}

}  // namespace zividadaz::app
