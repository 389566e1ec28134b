#include "app/design/chrome/ShadowCache.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <array>
#include <cmath>

#include "app/design/chrome/AlphaGaussianBlur.h"

namespace zividadaz::app {

int ShadowCache::spread(double sigma) {
  return sigma < 0.5 ? 1 : static_cast<int>(std::ceil(3 * sigma)) + 1;
}

ShadowCache::Blurred& ShadowCache::blurred(const Silhouette& silhouette) {
  for (Blurred& cached : blurred_) {
    if (!cached.alpha.isNull() && cached.silhouette == silhouette) return cached;
  }
  Blurred& slot = blurred_[nextBlurred_];
  nextBlurred_ = (nextBlurred_ + 1) % blurred_.size();
  const int margin = spread(silhouette.sigma);
  const QSize imageSize(static_cast<int>(std::ceil(silhouette.size.width())) + 2 * margin,
                        static_cast<int>(std::ceil(silhouette.size.height())) + 2 * margin);
  slot.silhouette = silhouette;
  slot.tinted = QImage();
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
  gaussianBlurAlpha(slot.alpha, silhouette.sigma);
  return slot;
}

ShadowCache::Shadow ShadowCache::shadow(const Silhouette& silhouette, QColor colour) {
  const QRgb premultiplied = qPremultiply(colour.rgba());
  Blurred& slot = blurred(silhouette);
  if (slot.tinted.isNull() || slot.tintedColour != premultiplied) {
    if (slot.tinted.size() != slot.alpha.size()) {
      slot.tinted = QImage(slot.alpha.size(), QImage::Format_ARGB32_Premultiplied);
    }
    // The colour scaled by each of the 256 coverages, rounded to the nearest.
    std::array<QRgb, 256> scaled{};
    const int red = qRed(premultiplied);
    const int green = qGreen(premultiplied);
    const int blue = qBlue(premultiplied);
    const int alpha = qAlpha(premultiplied);
    for (int m = 0; m < 256; ++m) {
      scaled[static_cast<std::size_t>(m)] =
          qRgba((red * m + 127) / 255, (green * m + 127) / 255, (blue * m + 127) / 255, (alpha * m + 127) / 255);
    }
    for (int y = 0; y < slot.tinted.height(); ++y) {
      const uchar* mask = slot.alpha.constScanLine(y);
      auto* out = reinterpret_cast<QRgb*>(slot.tinted.scanLine(y));
      for (int x = 0; x < slot.tinted.width(); ++x) out[x] = scaled[mask[x]];
    }
    slot.tintedColour = premultiplied;
  }
  const double margin = spread(silhouette.sigma);
  return {&slot.tinted, QPointF(-margin, -margin)};
}

}  // namespace zividadaz::app
