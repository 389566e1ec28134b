#include "app/design/SymbolImageCache.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>

#include "app/design/SymbolIcon.h"

namespace zividadaz::app {

SymbolImageCache::SymbolImageCache(std::size_t capacity) : capacity_(capacity) {}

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
  const std::lock_guard lock(mutex_);
  return images_.contains(Key{name, colour.rgba64(), pixels});
}

QImage SymbolImageCache::tinted(const QString& name, const QColor& colour, QSize pixels) {
  const Key key{name, colour.rgba64(), pixels};
  {
    const std::lock_guard lock(mutex_);
    const auto found = images_.constFind(key);
    if (found != images_.constEnd()) return *found;
  }
  // Drawn outside the lock: two threads may both draw a new symbol; both pictures are equal.
  QImage image = draw(name, colour, pixels);
  const std::lock_guard lock(mutex_);
  if (images_.size() >= static_cast<qsizetype>(capacity_)) images_.clear();
  images_.insert(key, image);
  return image;
}

std::size_t SymbolImageCache::size() const {
  const std::lock_guard lock(mutex_);
  return static_cast<std::size_t>(images_.size());
}

}  // namespace zividadaz::app
