#include "app/design/SymbolImageCache.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>

#include "app/design/SymbolIcon.h"

namespace zividadaz::app {

SymbolImageCache::SymbolImageCache(std::size_t capacity) : images_(capacity) {}

SymbolImageCache& SymbolImageCache::shared() {
  static SymbolImageCache cache(512);
  return cache;
}

QImage SymbolImageCache::draw(const QString& name, const QColor& colour, QSize pixels) {
  QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  const QString path = SymbolIcon::resourcePath(name);
  QSvgRenderer renderer;
  if (!path.isEmpty() && QFile::exists(path) && renderer.load(path)) {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.setAspectRatioMode(Qt::KeepAspectRatio);
    renderer.render(&painter, QRectF(QPointF(0, 0), pixels));
    // Keep the symbol's coverage, take the colour.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(image.rect(), colour);
  }
  return image;
}

bool SymbolImageCache::contains(const QString& name, const QColor& colour, QSize pixels) const {
  return images_.contains(Key{name, colour.rgba64(), pixels});
}

QImage SymbolImageCache::tinted(const QString& name, const QColor& colour, QSize pixels) {
  const Key key{name, colour.rgba64(), pixels};
  if (QImage found = images_.find(key); !found.isNull()) return found;
  // Two threads may both draw a new symbol; both pictures are equal.
  QImage image = draw(name, colour, pixels);
  images_.insert(key, image);
  return image;
}

std::size_t SymbolImageCache::size() const { return images_.size(); }

}  // namespace zividadaz::app
