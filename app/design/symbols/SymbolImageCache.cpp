#include "app/design/symbols/SymbolImageCache.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "app/design/symbols/SymbolIcon.h"

namespace zividadaz::app {

SymbolImageCache::SymbolImageCache(std::size_t capacity) : images_(capacity) {}

SymbolImageCache& SymbolImageCache::shared() {
  static SymbolImageCache cache(512);
  return cache;
}

namespace {

// The stroke of a symbol as a share of its height, by QFont weight from Thin to Black: the
// shapes are drawn with regular strokes (2 of 24 units); the others follow a font's stems.
double strokeShare(int weight) {
  constexpr std::array<double, 9> kShares = {0.040, 0.050, 0.067, 0.083, 0.100, 0.120, 0.145, 0.170, 0.190};
  const double step = std::clamp((weight - 100) / 100.0, 0.0, 8.0);
  const auto below = static_cast<std::size_t>(std::floor(step));
  const std::size_t above = std::min<std::size_t>(below + 1, kShares.size() - 1);
  return kShares[below] + (kShares[above] - kShares[below]) * (step - below);
}

// The symbol's coverage in the alpha channel of a white picture.
void renderCoverage(QSvgRenderer& renderer, QImage& image, QPointF offset) {
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  renderer.render(&painter, QRectF(offset, image.size()));
}

}  // namespace

double SymbolImageCache::emboldening(int weight, int pixels) {
  return std::max(0.0, strokeShare(weight) - strokeShare(QFont::Normal)) * pixels / 2;
}

QImage SymbolImageCache::draw(const QString& name, const QColor& colour, QSize pixels, int weight) {
  QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  const QString path = SymbolIcon::resourcePath(name);
  QSvgRenderer renderer;
  if (path.isEmpty() || !QFile::exists(path) || !renderer.load(path)) return image;
  renderer.setAspectRatioMode(Qt::KeepAspectRatio);
  renderCoverage(renderer, image, {});
  // Heavier: the shape drawn again moved out in eight directions, keeping the most coverage of
  // each pixel, which widens every edge by the distance while the corners stay antialiased.
  if (const double distance = emboldening(weight, pixels.height()); distance > 0.01) {
    QImage moved(pixels, QImage::Format_ARGB32_Premultiplied);
    for (int step = 0; step < 8; ++step) {
      const double angle = step * std::numbers::pi / 4;
      renderCoverage(renderer, moved, {distance * std::cos(angle), distance * std::sin(angle)});
      for (int y = 0; y < pixels.height(); ++y) {
        auto* kept = reinterpret_cast<QRgb*>(image.scanLine(y));
        const auto* more = reinterpret_cast<const QRgb*>(moved.constScanLine(y));
        for (int x = 0; x < pixels.width(); ++x) {
          if (qAlpha(more[x]) > qAlpha(kept[x])) kept[x] = more[x];
        }
      }
    }
  }
  // Keep the symbol's coverage, take the colour.
  QPainter painter(&image);
  painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
  painter.fillRect(image.rect(), colour);
  return image;
}

bool SymbolImageCache::contains(const QString& name, const QColor& colour, QSize pixels, int weight) const {
  return images_.contains(Key{name, colour.rgba64(), pixels, weight});
}

QImage SymbolImageCache::tinted(const QString& name, const QColor& colour, QSize pixels, int weight) {
  const Key key{name, colour.rgba64(), pixels, weight};
  if (QImage found = images_.find(key); !found.isNull()) return found;
  // Two threads may both draw a new symbol; both pictures are equal.
  QImage image = draw(name, colour, pixels, weight);
  images_.insert(key, image);
  return image;
}

std::size_t SymbolImageCache::size() const { return images_.size(); }

}  // namespace zividadaz::app
