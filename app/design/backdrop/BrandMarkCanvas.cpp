#include "app/design/backdrop/BrandMarkCanvas.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

#include "app/design/color/RivudadiRudozi.h"

namespace zividadaz::app {
namespace {

QColor fixedColour(const char* hex, double opacity) {
  return toQColor(HexColor::parse(hex, opacity));
}

QColor white(double opacity) {
  return toQColor(kWhite.withOpacity(opacity));
}

QRectF centred(QPointF centre, double width, double height) {
  return {centre.x() - width / 2, centre.y() - height / 2, width, height};
}

QLinearGradient diagonal(const QRectF& rect) {
  return QLinearGradient(rect.topLeft(), rect.bottomRight());
}

// A blurred, tinted silhouette of a rounded rectangle (a circle when the radius is half its side)
// drawn with its top-left corner at `at`.
void drawBlurred(QPainter& painter, ShadowCache& cache, QPointF at, QSizeF size, double radius, double sigma,
                 const QColor& colour) {
  const ShadowCache::Silhouette silhouette{.size = size, .cornerRadius = radius, .sigma = sigma};
  const ShadowCache::Shadow shadow = cache.shadow(silhouette, colour);
  painter.drawImage(at + shadow.origin, *shadow.image);
}

}  // namespace

BrandMarkCanvas::BrandMarkCanvas(QQuickItem* parent) : QQuickPaintedItem(parent) {
  setAntialiasing(true);
  RivudadiRudozi& palette = RivudadiRudozi::shared();
  appearance_ = palette.resolvedAppearance();
  connect(&palette, &RivudadiRudozi::appearanceChanged, this, [this, &palette] {
    appearance_ = palette.resolvedAppearance();
    update();
  });
}

void BrandMarkCanvas::setSize(double size) {
  if (size == size_) return;
  size_ = size;
  geometry_ = BrandMarkGeometry::forSize(size);
  update();
  emit sizeChanged();
}

void BrandMarkCanvas::paint(QPainter* painter) {
  // A threaded render loop paints on its render thread, where the palette singleton may not be
  // asked: the appearance was taken on the main thread.
  const auto palette = [appearance = appearance_](PaletteColor entry, double opacity) {
    return toQColor(DesignColor{entry, opacity}.resolve(appearance));
  };
  const BrandMarkGeometry& g = geometry_;
  const double s = g.height;
  const double w = g.width;
  const double core = g.core;
  const double lens = g.lens;
  QPainter& p = *painter;
  p.setRenderHint(QPainter::Antialiasing);
  p.translate(g.shadowMargin, g.shadowMargin);
  const QRectF plate(0, 0, w, s);
  const QPointF centre = plate.center();

  // Plate with its shadow.
  drawBlurred(p, plateShadow_, QPointF(0, 0.14 * s), plate.size(), 0.28 * core, 0.11 * s, toQColor(kBlack.withOpacity(0.34)));
  QLinearGradient plateFill = diagonal(plate);
  plateFill.setColorAt(0, palette(PaletteColor::panelSecondary, 0.96));
  plateFill.setColorAt(1, palette(PaletteColor::insetBackground, 0.98));
  p.setPen(QPen(white(0.1), 1));
  p.setBrush(plateFill);
  p.drawRoundedRect(plate, 0.28 * core, 0.28 * core);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(white(0.05), 1));
  const double inner = 0.08 * core;
  p.drawRoundedRect(plate.adjusted(inner, inner, -inner, -inner), 0.22 * core, 0.22 * core);
  p.setPen(Qt::NoPen);
  p.setBrush(white(0.06));
  // A corner radius of 0.16 core, held to half the sheen's height as the shape itself does.
  const double sheenRadius = std::min(0.16 * core, 0.09 * core);
  p.drawRoundedRect(QRectF(0.12 * w, 0.12 * core, 0.22 * w, 0.18 * core), sheenRadius, sheenRadius);

  // Glow behind the lens.
  const double glow = 1.2 * lens;
  drawBlurred(p, glow_, centre - QPointF(glow / 2, glow / 2), QSizeF(glow, glow), glow / 2, 0.04 * s,
              palette(PaletteColor::accentStrong, 0.12));

  // Lens, lit from its top-leading corner.
  const QRectF lensRect = centred(centre, lens, lens);
  QRadialGradient lensFill(lensRect.topLeft(), 0.82 * lens, lensRect.topLeft(), 0.02 * s);
  lensFill.setColorAt(0, fixedColour("3A4251", 0.92));
  lensFill.setColorAt(1, fixedColour("0C1016", 0.98));
  p.setBrush(lensFill);
  p.setPen(QPen(white(0.07), 1));
  p.drawEllipse(lensRect);
  p.setPen(Qt::NoPen);
  p.setBrush(white(0.12));
  p.drawEllipse(QRectF(lensRect.left() + 0.14 * lens, lensRect.top() + 0.12 * lens, 0.16 * lens, 0.16 * lens));

  // Pupil and glint.
  p.setBrush(toQColor(kBlack.withOpacity(0.28)));
  p.drawEllipse(centred(centre, 0.82 * lens, 0.82 * lens));
  {
    p.save();
    p.translate(centre + QPointF(0.04 * lens, -0.04 * lens));
    p.rotate(-22);
    const QRectF glint = centred(QPointF(0, 0), 0.54 * lens, 0.08 * lens);
    QLinearGradient glintFill(glint.topLeft(), glint.topRight());
    glintFill.setColorAt(0, white(0));
    glintFill.setColorAt(0.5, white(0.2));
    glintFill.setColorAt(1, white(0));
    p.setBrush(glintFill);
    p.drawRoundedRect(glint, glint.height() / 2, glint.height() / 2);
    p.restore();
  }

  // Record dot with its own shadow.
  const double dot = g.dot;
  const QRectF dotRect = centred(centre + QPointF(g.dotRight, -g.dotUp), dot, dot);
  drawBlurred(p, dotShadow_, dotRect.topLeft() + QPointF(0, 0.08 * s), dotRect.size(), dot / 2, 0.07 * s,
              palette(PaletteColor::danger, 0.42));
  QLinearGradient dotFill = diagonal(dotRect);
  dotFill.setColorAt(0, fixedColour("FFB59F", 0.98));
  dotFill.setColorAt(0.5, fixedColour("FF7C6F", 0.98));
  dotFill.setColorAt(1, palette(PaletteColor::danger, 0.98));
  p.setBrush(dotFill);
  p.setPen(QPen(white(0.22), 1));
  p.drawEllipse(dotRect);
  p.setPen(Qt::NoPen);
  p.setBrush(white(0.3));
  p.drawEllipse(QRectF(dotRect.left() + 0.2 * dot, dotRect.top() + 0.18 * dot, 0.24 * dot, 0.24 * dot));
}

}  // namespace zividadaz::app
