#include "app/design/chrome/ChromePainter.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "app/design/chrome/PremultipliedPixel.h"

namespace zividadaz::app {
namespace {

double finiteOr(double value, double fallback) {
  return std::isfinite(value) ? value : fallback;
}

bool castsShadow(const ChromeStyle& style) {
  return style.shadow.alpha() > 0;
}

double shadowSigma(const ChromeStyle& style) {
  return std::max(0.0, finiteOr(style.shadowRadius, 0)) / 2;
}

// The diagonal fill at 256 positions, interpolated between the premultiplied stops: a stop that
// is nearly transparent lends the blend little of its colour (no dark or tinted fringes).
std::array<QRgb, 256> gradientTable(const QColor& first, const QColor& middle, const QColor& second) {
  std::array<QRgb, 256> table{};
  const QRgb a = qPremultiply(first.rgba());
  const QRgb b = qPremultiply(second.rgba());
  if (!middle.isValid()) {
    for (unsigned i = 0; i < 256; ++i) table[i] = scaledPixel(a, 255 - i) + scaledPixel(b, i);
    return table;
  }
  const QRgb m = qPremultiply(middle.rgba());
  for (unsigned i = 0; i < 256; ++i) {
    // Each half of the table spans one pair of stops; 2 * i or 2 * i - 255 is the weight of the later stop.
    table[i] = i < 128 ? scaledPixel(a, 255 - 2 * i) + scaledPixel(m, 2 * i)
                       : scaledPixel(m, 510 - 2 * i) + scaledPixel(b, 2 * i - 255);
  }
  return table;
}

QImage coverageOf(const QSize& size, const QPainterPath& path, double strokeWidth) {
  QImage mask(size, QImage::Format_Alpha8);
  mask.fill(0);
  QPainter painter(&mask);
  painter.setRenderHint(QPainter::Antialiasing);
  if (strokeWidth > 0) {
    painter.strokePath(path, QPen(Qt::black, strokeWidth));
  } else {
    painter.fillPath(path, Qt::black);
  }
  return mask;
}

}  // namespace

QMarginsF ChromePainter::outsets(const ChromeStyle& style) {
  const double stroke = std::ceil(std::max({finiteOr(style.borderWidth, 0), finiteOr(style.highlightWidth, 0), 0.0}) / 2) + 1;
  QMarginsF margins(stroke, stroke, stroke, stroke);
  if (castsShadow(style)) {
    const double spread = ShadowCache::spread(shadowSigma(style));
    const double dx = finiteOr(style.shadowOffsetX, 0);
    const double dy = finiteOr(style.shadowOffsetY, 0);
    margins.setLeft(std::max(stroke, std::ceil(spread - dx)));
    margins.setRight(std::max(stroke, std::ceil(spread + dx)));
    margins.setTop(std::max(stroke, std::ceil(spread - dy)));
    margins.setBottom(std::max(stroke, std::ceil(spread + dy)));
  }
  return margins;
}

const ChromePainter::Coverage& ChromePainter::coverage(const Geometry& geometry) {
  for (const Coverage& cached : coverages_) {
    if (!cached.geometry.image.isEmpty() && cached.geometry == geometry) return cached;
  }
  Coverage& slot = coverages_[nextCoverage_];
  nextCoverage_ = (nextCoverage_ + 1) % coverages_.size();
  QPainterPath path;
  path.addRoundedRect(QRectF(geometry.origin, geometry.size), geometry.cornerRadius, geometry.cornerRadius);
  slot.geometry = geometry;
  slot.body = coverageOf(geometry.image, path, 0);
  slot.border = geometry.borderWidth > 0 ? coverageOf(geometry.image, path, geometry.borderWidth) : QImage();
  slot.highlight = geometry.highlightWidth > 0 ? coverageOf(geometry.image, path, geometry.highlightWidth) : QImage();
  return slot;
}

QSize ChromePainter::pixelSize(QSizeF size, double devicePixelRatio, const ChromeStyle& style) {
  const double dpr = devicePixelRatio > 0 && std::isfinite(devicePixelRatio) ? devicePixelRatio : 1.0;
  const QSizeF paintSize = size.grownBy(outsets(style));
  return {static_cast<int>(std::ceil(paintSize.width() * dpr)), static_cast<int>(std::ceil(paintSize.height() * dpr))};
}

void ChromePainter::paint(QImage& target, QSizeF size, double devicePixelRatio, const ChromeStyle& style) {
  const double dpr = devicePixelRatio > 0 && std::isfinite(devicePixelRatio) ? devicePixelRatio : 1.0;
  const QMarginsF margins = outsets(style);
  const QSize pixels = pixelSize(size, dpr, style);
  if (target.size() != pixels || target.format() != QImage::Format_ARGB32_Premultiplied) {
    target = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
  }
  if (size.isEmpty() || pixels.isEmpty()) {
    target.fill(Qt::transparent);
    return;
  }

  const double radius = std::clamp(finiteOr(style.cornerRadius, 0), 0.0, std::min(size.width(), size.height()) / 2);
  const double borderWidth = style.border.alpha() > 0 ? std::max(0.0, finiteOr(style.borderWidth, 0)) : 0.0;
  const double highlightWidth = style.highlight.alpha() > 0 ? std::max(0.0, finiteOr(style.highlightWidth, 0)) : 0.0;
  const Geometry geometry{pixels,
                          QPointF(margins.left() * dpr, margins.top() * dpr),
                          size * dpr,
                          radius * dpr,
                          borderWidth * dpr,
                          highlightWidth * dpr};
  const Coverage& cover = coverage(geometry);

  // The shadow image and its position in the target, in whole pixels.
  const QImage* shadow = nullptr;
  QPoint shadowAt;
  if (castsShadow(style)) {
    const ShadowCache::Silhouette silhouette{.size = geometry.size,
                                             .cornerRadius = geometry.cornerRadius,
                                             .sigma = shadowSigma(style) * dpr,
                                             .fillFirstAlpha = style.fillFirst.alpha(),
                                             .fillSecondAlpha = style.fillSecond.alpha(),
                                             .borderAlpha = style.border.alpha(),
                                             .borderWidth = geometry.borderWidth};
    const ShadowCache::Shadow cast = shadows_.shadow(silhouette, style.shadow);
    shadow = cast.image;
    shadowAt = (geometry.origin + QPointF(finiteOr(style.shadowOffsetX, 0), finiteOr(style.shadowOffsetY, 0)) * dpr +
                cast.origin)
                   .toPoint();
  }

  const std::array<QRgb, 256> fill = gradientTable(style.fillFirst, style.fillMiddle, style.fillSecond);
  const QRgb border = qPremultiply(style.border.rgba());
  const QRgb highlight = qPremultiply(style.highlight.rgba());
  // Position along the diagonal: t = (u + v) / 2 with u, v the pixel centre's place across the
  // shape's width and height, from 0 to 1; kept as a 16.16 fixed-point index into the table.
  constexpr double kOne = 65536.0;
  const auto tStep = static_cast<std::int64_t>(std::lround(255 * kOne * 0.5 / geometry.size.width()));
  const double uStart = 0.5 * (0.5 - geometry.origin.x()) / geometry.size.width();
  const int shadowWidth = shadow != nullptr ? shadow->width() : 0;
  const int shadowHeight = shadow != nullptr ? shadow->height() : 0;
  const int shadowFrom = std::clamp(shadowAt.x(), 0, pixels.width());
  const int shadowTo = std::clamp(shadowAt.x() + shadowWidth, 0, pixels.width());

  for (int y = 0; y < pixels.height(); ++y) {
    auto* out = reinterpret_cast<QRgb*>(target.scanLine(y));
    const uchar* body = cover.body.constScanLine(y);
    const uchar* borderRow = cover.border.isNull() ? nullptr : cover.border.constScanLine(y);
    const uchar* highlightRow = cover.highlight.isNull() ? nullptr : cover.highlight.constScanLine(y);
    const int shadowY = y - shadowAt.y();
    const bool shadowOnRow = shadow != nullptr && shadowY >= 0 && shadowY < shadowHeight;
    const QRgb* shadowRow = shadowOnRow ? reinterpret_cast<const QRgb*>(shadow->constScanLine(shadowY)) : nullptr;
    const double v = (y + 0.5 - geometry.origin.y()) / geometry.size.height();
    // The highlight's mask: full at the top edge, clear at the bottom edge.
    const QRgb highlightHere = scaledPixel(highlight, static_cast<unsigned>(std::lround(std::clamp(1.0 - v, 0.0, 1.0) * 255)));
    std::int64_t t = std::llround((uStart + 0.5 * v) * 255 * kOne + kOne / 2);

    for (int x = 0; x < pixels.width(); ++x, t += tStep) {
      QRgb pixel = shadowRow != nullptr && x >= shadowFrom && x < shadowTo ? shadowRow[x - shadowAt.x()] : 0;
      if (const unsigned m = body[x]; m != 0) {
        const auto index = static_cast<std::size_t>(std::clamp<std::int64_t>(t >> 16, 0, 255));
        pixel = pixelOver(scaledPixel(fill[index], m), pixel);
      }
      if (borderRow != nullptr && borderRow[x] != 0) pixel = pixelOver(scaledPixel(border, borderRow[x]), pixel);
      if (highlightRow != nullptr && highlightRow[x] != 0) pixel = pixelOver(scaledPixel(highlightHere, highlightRow[x]), pixel);
      out[x] = pixel;
    }
  }
}

}  // namespace zividadaz::app
