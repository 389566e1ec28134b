#include "app/design/ShadowCache.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "app/design/AlphaGaussianBlur.h"

namespace zividadaz::app {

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
  gaussianBlurAlpha(slot.alpha, silhouette.sigma);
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
