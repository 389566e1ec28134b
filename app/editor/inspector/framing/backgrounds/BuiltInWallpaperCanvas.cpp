#include "app/editor/inspector/framing/backgrounds/BuiltInWallpaperCanvas.h"

#include <QLinearGradient>
#include <QPainter>
#include <QQuickWindow>
#include <QRadialGradient>
#include <cmath>

#include "app/design/chrome/BoxBlur.h"
#include "app/design/color/RivudadiRudozi.h"
#include "app/design/pictures/SharedPictures.h"
#include "app/editor/inspector/framing/backgrounds/BackgroundSwatch.h"
#include "app/editor/inspector/framing/backgrounds/BuiltInWallpaperStyleQml.h"

namespace zividadaz::app {
namespace {

// One glow: a circle filled with its radial gradient, blurred on a layer of its own so the blur
// spreads into the transparent space around it. Drawn centred at `centre` (in points).
void drawGlow(QPainter& painter, const WallpaperCircle& circle, QPointF centre, double ratio) {
  const double radius = circle.diameter / 2;
  const double margin = 3 * circle.blurRadius;
  const int side = static_cast<int>(std::ceil((circle.diameter + 2 * margin) * ratio));
  if (side <= 0) return;
  QImage layer(side, side, QImage::Format_ARGB32_Premultiplied);
  layer.setDevicePixelRatio(ratio);
  layer.fill(Qt::transparent);
  {
    QPainter glow(&layer);
    glow.setRenderHint(QPainter::Antialiasing);
    const QPointF middle(margin + radius, margin + radius);
    QRadialGradient gradient(middle, circle.accent.endRadius, middle);
    // The gradient runs from 4 points to the end radius; inside 4 points it holds the first stop.
    const double start = circle.accent.endRadius > 0 ? std::min(1.0, 4 / circle.accent.endRadius) : 0;
    const QColor colour = toQColor(circle.accent.colour);
    gradient.setColorAt(0, colour);
    gradient.setColorAt(start, colour);
    gradient.setColorAt(1, Qt::transparent);
    glow.setPen(Qt::NoPen);
    glow.setBrush(gradient);
    glow.drawEllipse(middle, radius, radius);
  }
  boxBlurPremultiplied(layer, circle.blurRadius * ratio);
  painter.drawImage(QPointF(centre.x() - radius - margin, centre.y() - radius - margin), layer);
}

// Wallpapers already drawn, shared by every canvas of the process: a swatch made again (the
// Framing module's tiles each time the module is shown) finds its picture drawn instead of
// blurring the glows anew. The key holds everything a drawing depends on: the wallpaper, the size
// in points and the pixel ratio, compared exactly. A large picture is not kept.
struct DrawnWallpaper {
  BuiltInWallpaperStyle wallpaper;
  double width;
  double height;
  double ratio;
  bool operator==(const DrawnWallpaper&) const = default;
};
std::size_t qHash(const DrawnWallpaper& key, std::size_t seed) noexcept {
  return qHashMulti(seed, static_cast<int>(key.wallpaper), key.width, key.height, key.ratio);
}

SharedPictures<DrawnWallpaper>& drawnWallpapers() {
  static SharedPictures<DrawnWallpaper> drawn(32);
  return drawn;
}

// The wallpaper's picture: whole device pixels, 32-bit.
QSize wallpaperPixels(double width, double height, double ratio) {
  return {static_cast<int>(std::ceil(width * ratio)), static_cast<int>(std::ceil(height * ratio))};
}
bool keptWhenDrawn(QSize pixels) {
  constexpr qsizetype kLargestKept = 512 * 1024;
  return qsizetype{4} * pixels.width() * pixels.height() <= kLargestKept;
}
void keepDrawn(const DrawnWallpaper& key, const QImage& picture) {
  if (keptWhenDrawn(picture.size())) drawnWallpapers().insert(key, picture);
}

}  // namespace

BuiltInWallpaperCanvas::BuiltInWallpaperCanvas(QQuickItem* parent) : QQuickPaintedItem(parent) {
  connect(this, &QQuickItem::widthChanged, this, [this] { picture_ = {}; });
  connect(this, &QQuickItem::heightChanged, this, [this] { picture_ = {}; });
  // Qt asks hidden painted items to paint as well; the blur waits until the canvas is shown.
  connect(this, &QQuickItem::visibleChanged, this, [this] {
    if (isVisible()) update();
  });
}

void BuiltInWallpaperCanvas::setWallpaper(int wallpaper) {
  const BuiltInWallpaperStyle style = qml::builtInWallpaperStyle(wallpaper);
  if (style == wallpaper_) return;
  wallpaper_ = style;
  picture_ = {};
  emit wallpaperChanged();
  update();
}

QImage BuiltInWallpaperCanvas::render(BuiltInWallpaperStyle wallpaper, double width, double height, double ratio) {
  const QSize pixels = wallpaperPixels(width, height, ratio);
  if (pixels.isEmpty()) return {};
  QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(ratio);
  const WallpaperLayers layers = wallpaperLayers(width, height, wallpaper);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  QLinearGradient base(0, 0, width, height);
  base.setColorAt(0, toQColor(layers.baseStart));
  base.setColorAt(1, toQColor(layers.baseEnd));
  painter.fillRect(QRectF(0, 0, width, height), base);
  const QPointF centre(width / 2, height / 2);
  for (const WallpaperCircle& circle : {layers.primary, layers.secondary}) {
    drawGlow(painter, circle, centre + QPointF(circle.offsetX, circle.offsetY), ratio);
  }
  return image;
}

std::function<void()> BuiltInWallpaperCanvas::pictureJob(double devicePixelRatio) const {
  if (width() <= 0 || height() <= 0) return {};
  // A picture too large to be kept is not painted ahead: the canvas would paint it again.
  if (!keptWhenDrawn(wallpaperPixels(width(), height(), devicePixelRatio))) return {};
  const DrawnWallpaper key{wallpaper_, width(), height(), devicePixelRatio};
  if (drawnWallpapers().contains(key)) return {};
  return [key] { keepDrawn(key, render(key.wallpaper, key.width, key.height, key.ratio)); };
}

void BuiltInWallpaperCanvas::paint(QPainter* painter) {
  if (!isVisible()) return;
  const double ratio = window() != nullptr ? window()->effectiveDevicePixelRatio() : 1.0;
  if (picture_.isNull() || picture_.devicePixelRatio() != ratio) {
    const DrawnWallpaper key{wallpaper_, width(), height(), ratio};
    picture_ = drawnWallpapers().find(key);
    if (picture_.isNull()) {
      picture_ = render(wallpaper_, width(), height(), ratio);
      keepDrawn(key, picture_);
      ++renderCount_;
      emit renderCountChanged();
    }
  }
  if (!picture_.isNull()) painter->drawImage(QPointF(0, 0), picture_);
}

}  // namespace zividadaz::app
