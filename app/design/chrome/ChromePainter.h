#pragma once

#include <QColor>
#include <QImage>
#include <QMarginsF>
#include <QSize>
#include <QSizeF>
#include <array>

#include "app/design/chrome/ShadowCache.h"

namespace zividadaz::app {

// What a chrome shape draws, in logical pixels (1 point = 1 pixel).
struct ChromeStyle {
  double cornerRadius = 0;  // clamped to half the shorter side
  // A diagonal gradient from the top-leading to the bottom-trailing corner, stretched with the
  // shape (the stops meet along the other diagonal, whatever the aspect ratio).
  QColor fillFirst = Qt::transparent;
  // An optional stop half way along the diagonal; an invalid colour means two stops.
  QColor fillMiddle;
  QColor fillSecond = Qt::transparent;
  QColor border = Qt::transparent;
  double borderWidth = 1;
  // An outline that is full at the top edge and fades out towards the bottom.
  QColor highlight = Qt::transparent;
  double highlightWidth = 0.8;
  QColor shadow = Qt::transparent;
  double shadowRadius = 0;  // blur radius; the Gaussian's sigma is half of it
  double shadowOffsetX = 0;
  double shadowOffsetY = 0;

  bool operator==(const ChromeStyle&) const = default;
};

// Paints a rounded rectangle with its fill, border, highlight and drop shadow into an image.
// Strokes are centred on the outline, so they and the shadow reach beyond the shape: the image
// is larger than the shape by `outsets`.
//
// Rasterising the outline is the slow part, and it depends only on the geometry; colours change
// far more often (presses, appearance switches, their animations). So the painter keeps the
// antialiased coverage of the body, the border and the highlight for its last two geometries, and
// a paint only mixes the colours through them, with the cached shadow underneath. One painter per
// shape; not thread-safe.
class ChromePainter {
 public:
  // The space around the shape that the paint needs, in logical pixels (whole numbers).
  static QMarginsF outsets(const ChromeStyle& style);
  // The size in device pixels of the picture `paint` makes of a shape of `size`.
  static QSize pixelSize(QSizeF size, double devicePixelRatio, const ChromeStyle& style);

  // Paints a shape of `size` into `target` at `devicePixelRatio`; the shape's top-left corner
  // lands at the top-left outsets. Reuses `target`'s memory when its size is unchanged.
  void paint(QImage& target, QSizeF size, double devicePixelRatio, const ChromeStyle& style);

 private:
  // Everything the coverage depends on, in device pixels.
  struct Geometry {
    QSize image;
    QPointF origin;
    QSizeF size;
    double cornerRadius = 0;
    double borderWidth = 0;
    double highlightWidth = 0;
    bool operator==(const Geometry&) const = default;
  };
  // Format_Alpha8 images the size of the target; null when there is nothing to cover.
  struct Coverage {
    Geometry geometry;
    QImage body;
    QImage border;
    QImage highlight;
  };

  const Coverage& coverage(const Geometry& geometry);

  ShadowCache shadows_;
  std::array<Coverage, 2> coverages_;
  std::size_t nextCoverage_ = 0;
};

}  // namespace zividadaz::app
