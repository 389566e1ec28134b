#pragma once

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QSizeF>
#include <array>

namespace zividadaz::app {

// The drop shadow of a rounded rectangle: its silhouette blurred with a Gaussian and tinted. As
// with any drop shadow, a see-through body casts a faint one: the silhouette carries the alpha of
// the fill (a diagonal gradient) and of the border. The last two silhouettes are kept blurred and
// tinted (a pressed control switches between two shadows, the inspector column between the
// heights of two modules), each tint for its colour. Owned by one painter; not thread-safe.
class ShadowCache {
 public:
  // All lengths in device pixels; `sigma` below 0.5 gives a hard-edged silhouette.
  struct Silhouette {
    QSizeF size;
    double cornerRadius = 0;
    double sigma = 0;
    int fillFirstAlpha = 255;  // 0...255
    int fillSecondAlpha = 255;
    int borderAlpha = 0;
    double borderWidth = 0;

    bool operator==(const Silhouette&) const = default;
  };

  struct Shadow {
    const QImage* image = nullptr;
    // Where the image's top-left corner lies relative to the shape's top-left corner, in pixels.
    QPointF origin;
  };

  Shadow shadow(const Silhouette& silhouette, QColor colour);

  // How far a blur of `sigma` spreads beyond the shape, in pixels.
  static int spread(double sigma);

 private:
  struct Blurred {
    Silhouette silhouette;
    QImage alpha;  // Format_Alpha8, `spread` pixels larger than the shape on every side
    QImage tinted;  // `alpha` in `tintedColour`, when painted
    QRgb tintedColour = 0;
  };

  Blurred& blurred(const Silhouette& silhouette);

  std::array<Blurred, 2> blurred_;
  std::size_t nextBlurred_ = 0;
};

}  // namespace zividadaz::app
