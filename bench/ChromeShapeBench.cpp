// Cost of repainting a button-sized chrome shape once its shadow is cached: the work of one
// pressed-state or colour change.
#include <benchmark/benchmark.h>

#include <QColor>
#include <QImage>

#include "app/design/ChromePainter.h"

namespace {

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

}  // namespace
