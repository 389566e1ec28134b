#include "app/design/symbols/SymbolIcon.h"

#include <QFile>
#include <QPainter>
#include <QQuickWindow>
#include <cmath>

#include "app/design/symbols/SymbolImageCache.h"

namespace zividadaz::app {

SymbolIcon::SymbolIcon(QQuickItem* parent) : QQuickPaintedItem(parent) {
  setImplicitSize(size_, size_);
  setAntialiasing(true);
}

QString SymbolIcon::resourcePath(const QString& name) {
  if (name.isEmpty()) return {};
  for (const QChar c : name) {
    const bool allowed = (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'.';
    if (!allowed) return {};
  }
  return QStringLiteral(":/qt/qml/Zividadaz/Design/icons/%1.svg").arg(name);
}

bool SymbolIcon::available() const {
  const QString path = resourcePath(name_);
  return !path.isEmpty() && QFile::exists(path);
}

void SymbolIcon::setName(const QString& name) {
  if (name == name_) return;
  name_ = name;
  if (!name_.isEmpty() && !available()) {
    qWarning("SymbolIcon: there is no symbol named \"%s\"", qUtf8Printable(name_));
  }
  stale_ = true;
  update();
  emit nameChanged();
}

void SymbolIcon::setColor(const QColor& colour) {
  if (colour == color_) return;
  color_ = colour;
  stale_ = true;
  update();
  emit colorChanged();
}

void SymbolIcon::setSize(double size) {
  if (!std::isfinite(size) || size < 0 || size == size_) return;
  size_ = size;
  setImplicitSize(size_, size_);
  stale_ = true;
  update();
  emit sizeChanged();
}

void SymbolIcon::setWeight(int weight) {
  if (weight == weight_) return;
  weight_ = weight;
  stale_ = true;
  update();
  emit weightChanged();
}

namespace {

// The symbol's picture is drawn whole device pixels large.
QSize symbolPixels(QSizeF size, double devicePixelRatio) {
  return {static_cast<int>(std::ceil(size.width() * devicePixelRatio)),
          static_cast<int>(std::ceil(size.height() * devicePixelRatio))};
}

}  // namespace

std::function<void()> SymbolIcon::pictureJob(double devicePixelRatio) const {
  const QSize pixels = symbolPixels(QSizeF(width(), height()), devicePixelRatio);
  if (pixels.isEmpty() || SymbolImageCache::shared().contains(name_, color_, pixels, weight_) || !available()) return {};
  return [name = name_, colour = color_, pixels, weight = weight_] {
    SymbolImageCache::shared().tinted(name, colour, pixels, weight);
  };
}

void SymbolIcon::paint(QPainter* painter) {
  const double dpr = window() != nullptr ? window()->effectiveDevicePixelRatio() : 1.0;
  const QSize pixels = symbolPixels(QSizeF(width(), height()), dpr);
  if (pixels.isEmpty()) return;
  if (stale_ || tinted_.size() != pixels) {
    tinted_ = SymbolImageCache::shared().tinted(name_, color_, pixels, weight_);
    stale_ = false;
  }
  // Pixel for pixel: the item's texture is whole pixels large too, and a picture squeezed into a
  // fractional box (9.5 points) is resampled, which blurs strokes a pixel wide.
  painter->drawImage(QRectF(0, 0, pixels.width() / dpr, pixels.height() / dpr), tinted_);
}

}  // namespace zividadaz::app
