#include "app/design/backdrop/StudioBackgroundPainter.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "app/design/chrome/BoxBlur.h"
#include "app/design/color/PaletteColor.h"
#include "app/design/chrome/PremultipliedPixel.h"
#include "app/design/color/RivudadiRudozi.h"

namespace zividadaz::app {
namespace {

// The glows are drawn and blurred at a quarter of the pixel resolution and then scaled up: their
// blur radii of 90 to 110 points leave nothing finer to keep.
constexpr int kGlowScaleDown = 4;
constexpr std::size_t kSteps = 1024;

QColor entry(PaletteColor id, Appearance appearance, double opacity = 1.0) {
  return toQColor(paletteColor(id).resolve(appearance).withOpacity(opacity));
}

QRgb mix(QRgb a, QRgb b, double t) {
  const auto weight = static_cast<unsigned>(std::lround(std::clamp(t, 0.0, 1.0) * 255));
  return scaledPixel(a, 255 - weight) + scaledPixel(b, weight);
}

// Three evenly spaced stops, premultiplied, at kSteps positions.
std::array<QRgb, kSteps> threeStops(QRgb first, QRgb middle, QRgb last) {
  std::array<QRgb, kSteps> table{};
  for (std::size_t i = 0; i < kSteps; ++i) {
    const double t = static_cast<double>(i) / (kSteps - 1);
    table[i] = t < 0.5 ? mix(first, middle, 2 * t) : mix(middle, last, 2 * t - 1);
  }
  return table;
}

// Draws one element with `draw` into a cleared layer, blurs it and adds it over `target`.
template <class Draw>
void addBlurred(QImage& target, QImage& scratch, double scale, double blurRadius, Draw draw) {
  scratch.fill(Qt::transparent);
  {
    QPainter painter(&scratch);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale, scale);
    draw(painter);
  }
  boxBlurPremultiplied(scratch, blurRadius / 2 * scale);
  QPainter painter(&target);
  painter.drawImage(0, 0, scratch);
}

}  // namespace

const QImage& StudioBackgroundPainter::glows(QSize pixels, double dpr, Appearance appearance) {
  if (glows_.size() == pixels && glowsRatio_ == dpr && glowsAppearance_ == appearance) return glows_;
  const double scale = dpr / kGlowScaleDown;
  const QSize small((pixels.width() + kGlowScaleDown - 1) / kGlowScaleDown,
                    (pixels.height() + kGlowScaleDown - 1) / kGlowScaleDown);
  QImage layer(small, QImage::Format_ARGB32_Premultiplied);
  layer.fill(Qt::transparent);
  QImage scratch(small, QImage::Format_ARGB32_Premultiplied);
  const QPointF centre(pixels.width() / dpr / 2, pixels.height() / dpr / 2);

  auto circle = [](QPointF at, double diameter, QColor colour) {
    return [=](QPainter& painter) {
      painter.setPen(Qt::NoPen);
      painter.setBrush(colour);
      painter.drawEllipse(at, diameter / 2, diameter / 2);
    };
  };
  addBlurred(layer, scratch, scale, 110,
             circle(centre + QPointF(280, -240), 520, entry(PaletteColor::accentStrong, appearance, 0.1)));
  addBlurred(layer, scratch, scale, 100,
             circle(centre + QPointF(-260, -200), 420, entry(PaletteColor::accent, appearance, 0.1)));
  addBlurred(layer, scratch, scale, 90, [&](QPainter& painter) {
    painter.translate(centre + QPointF(140, 180));
    painter.rotate(-10);
    const QRectF beam(-450, -270, 900, 540);
    QLinearGradient fill(beam.topLeft(), beam.bottomRight());
    fill.setColorAt(0, entry(PaletteColor::backgroundBeam, appearance, 0.16));
    fill.setColorAt(1, Qt::transparent);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(beam, 270, 270);  // a radius of 320 held to half the shorter side
  });

  glows_ = layer.scaled(small * kGlowScaleDown, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
               .copy(QRect(QPoint(0, 0), pixels))
               .convertToFormat(QImage::Format_ARGB32_Premultiplied);
  // The sheen lies over the glows and depends on the size alone, so it joins the cached layer: a
  // paint then puts the gradient under one layer instead of two.
  const QRgb sheenTop = qPremultiply(QColor(255, 255, 255, 41).rgba());  // white at 0.16
  const QRgb sheenBottom = qPremultiply(QColor(0, 0, 0, 31).rgba());     // black at 0.12
  for (int y = 0; y < pixels.height(); ++y) {
    const double v = (y + 0.5) / pixels.height();
    const QRgb sheen = v < 0.5 ? mix(sheenTop, 0, 2 * v) : mix(0, sheenBottom, 2 * v - 1);
    auto* row = reinterpret_cast<QRgb*>(glows_.scanLine(y));
    for (int x = 0; x < pixels.width(); ++x) row[x] = pixelOver(sheen, row[x]);
  }
  glowsRatio_ = dpr;
  glowsAppearance_ = appearance;
  return glows_;
}

void StudioBackgroundPainter::paint(QImage& target, QSizeF size, double devicePixelRatio, Appearance appearance) {
  const double dpr = devicePixelRatio > 0 && std::isfinite(devicePixelRatio) ? devicePixelRatio : 1.0;
  const bool drawable = size.isValid() && std::isfinite(size.width()) && std::isfinite(size.height()) &&
                        size.width() * dpr < 1 << 15 && size.height() * dpr < 1 << 15;
  const QSize pixels = drawable ? QSize(static_cast<int>(std::ceil(size.width() * dpr)),
                                        static_cast<int>(std::ceil(size.height() * dpr)))
                                : QSize(0, 0);
  if (target.size() != pixels || target.format() != QImage::Format_ARGB32_Premultiplied) {
    target = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
  }
  if (pixels.isEmpty()) return;

  const QImage& glow = glows(pixels, dpr, appearance);
  const std::array<QRgb, kSteps> base = threeStops(qPremultiply(entry(PaletteColor::backgroundTop, appearance).rgba()),
                                                   qPremultiply(entry(PaletteColor::background, appearance).rgba()),
                                                   qPremultiply(entry(PaletteColor::backgroundBottom, appearance).rgba()));
  const int width = pixels.width();
  const int height = pixels.height();
  // The diagonal position t = (u + v) / 2, u and v across the width and height from 0 to 1, as a
  // 16.16 fixed-point index into the table.
  constexpr double kOne = 65536.0;
  const auto tStep = static_cast<std::int64_t>(std::lround((kSteps - 1) * kOne * 0.5 / width));

  for (int y = 0; y < height; ++y) {
    const double v = (y + 0.5) / height;
    const auto* glowRow = reinterpret_cast<const QRgb*>(glow.constScanLine(y));
    auto* out = reinterpret_cast<QRgb*>(target.scanLine(y));
    std::int64_t t = std::llround((0.5 * 0.5 / width + 0.5 * v) * (kSteps - 1) * kOne);
    for (int x = 0; x < width; ++x, t += tStep) {
      const QRgb under = base[static_cast<std::size_t>(std::min<std::int64_t>(t >> 16, kSteps - 1))];
      out[x] = pixelOver(glowRow[x], under);
    }
  }
}

}  // namespace zividadaz::app
