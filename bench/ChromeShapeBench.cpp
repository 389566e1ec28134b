// Cost of repainting a button-sized chrome shape once its shadow is cached: the work of one
// pressed-state or colour change; of painting a chip and a panel at a new size, the work of each
// step of a resize; and of the shadow's blur.
#include <benchmark/benchmark.h>

#include <QColor>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QSizeF>
#include <cmath>

#include "app/design/chrome/AlphaGaussianBlur.h"
#include "app/design/chrome/ChromePainter.h"

namespace zividadaz {
namespace chrome_shape_bench {

void BM_ChromeShapePaint(benchmark::State& state) {
  zividadaz::app::ChromeStyle style;
  style.cornerRadius = 10;
  style.fillFirst = QColor(242, 198, 122, 250);
  style.fillSecond = QColor(245, 230, 198, 250);
  style.border = QColor(242, 198, 122, 133);
  style.highlight = QColor(255, 255, 255, 31);
  style.shadow = QColor(242, 198, 122, 41);
  style.shadowRadius = 7;
  style.shadowOffsetY = 4;
  zividadaz::app::ChromePainter painter;
  QImage image;
  painter.paint(image, {320, 32}, 1.0, style);  // blurs and caches the shadow
  for (auto _ : state) {
    painter.paint(image, {320, 32}, 1.0, style);
    benchmark::DoNotOptimize(image.constBits());
  }
}
BENCHMARK(BM_ChromeShapePaint)->Unit(benchmark::kMicrosecond);

using zividadaz::app::ChromeStyle;

// A selected inspector chip of the dark appearance (its shadow on).
ChromeStyle chipStyle() {
  ChromeStyle style;
  style.cornerRadius = 10;
  style.fillFirst = QColor(89, 165, 255, 61);
  style.fillSecond = QColor(89, 165, 255, 31);
  style.border = QColor(89, 165, 255, 115);
  style.shadow = QColor(0, 0, 0, 34);
  style.shadowRadius = 4;
  style.shadowOffsetY = 2;
  return style;
}

// The panel chrome of the dark appearance: a three-stop see-through body with a soft shadow.
ChromeStyle panelStyle() {
  ChromeStyle style;
  style.cornerRadius = 22;
  style.fillFirst = QColor(44, 51, 61, 164);
  style.fillMiddle = QColor(38, 45, 54, 225);
  style.fillSecond = QColor(31, 37, 45, 240);
  style.border = QColor(255, 255, 255, 20);
  style.highlight = QColor(255, 255, 255, 15);
  style.highlightWidth = 0.7;
  style.shadow = QColor(0, 0, 0, 15);
  style.shadowRadius = 10;
  style.shadowOffsetY = 5;
  return style;
}

// One shape painted at a size its painter has not seen, as every step of a resize paints it: the
// width steps by 2 points over a range far longer than the painter's caches.
void paintAtNewSizes(benchmark::State& state, const ChromeStyle& style, QSizeF size) {
  zividadaz::app::ChromePainter painter;
  QImage image;
  int step = 0;
  for (auto _ : state) {
    painter.paint(image, {size.width() + 2 * (step++ % 100), size.height()}, 1.0, style);
    benchmark::DoNotOptimize(image.constBits());
  }
}

void BM_ChromeShapeChipNewSize(benchmark::State& state) {
  paintAtNewSizes(state, chipStyle(), {72, 26});
}
BENCHMARK(BM_ChromeShapeChipNewSize)->Unit(benchmark::kMicrosecond);

void BM_ChromeShapePanelNewSize(benchmark::State& state) {
  paintAtNewSizes(state, panelStyle(), {420, 860});
}
BENCHMARK(BM_ChromeShapePanelNewSize)->Unit(benchmark::kMicrosecond);

// The shadow blur alone, row at a time against its one-pixel-at-a-time oracle, on the silhouettes of
// a chip (uniform body: folds) and of the panel (a gradient body: does not fold). Args: the blur
// (0 per pixel, 1 by rows), the shape (0 chip, 1 panel).
void BM_ChromeShadowBlur(benchmark::State& state) {
  const bool panel = state.range(1) == 1;
  const QSizeF size = panel ? QSizeF(420, 860) : QSizeF(72, 26);
  const double sigma = panel ? 5 : 2;
  const int margin = static_cast<int>(std::ceil(3 * sigma)) + 1;
  QImage silhouette(static_cast<int>(size.width()) + 2 * margin, static_cast<int>(size.height()) + 2 * margin,
                    QImage::Format_Alpha8);
  silhouette.fill(0);
  {
    QPainter painter(&silhouette);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(QPointF(margin, margin), size), panel ? 22 : 10, panel ? 22 : 10);
    QLinearGradient fill(0, 0, 1, 1);
    fill.setCoordinateMode(QGradient::ObjectMode);
    fill.setColorAt(0, QColor(0, 0, 0, panel ? 164 : 61));
    fill.setColorAt(1, QColor(0, 0, 0, panel ? 240 : 61));
    painter.fillPath(path, fill);
  }
  const auto blur = state.range(0) == 0 ? zividadaz::app::gaussianBlurAlphaPerPixel : zividadaz::app::gaussianBlurAlpha;
  for (auto _ : state) {
    QImage image = silhouette.copy();
    blur(image, sigma);
    benchmark::DoNotOptimize(image.constBits());
  }
}
BENCHMARK(BM_ChromeShadowBlur)->Args({0, 0})->Args({1, 0})->Args({0, 1})->Args({1, 1})->Unit(benchmark::kMicrosecond);

}  // namespace chrome_shape_bench
}  // namespace zividadaz
