// Cost of repainting a full-HD window backdrop once its glows are cached: the work of a resize
// back to a known size or of any repaint that is not a new size or appearance.
#include <benchmark/benchmark.h>

#include <QImage>

#include "app/design/backdrop/StudioBackgroundPainter.h"

namespace zividadaz {
namespace studio_background_bench {

void BM_StudioBackgroundPaint(benchmark::State& state) {
  zividadaz::app::StudioBackgroundPainter painter;
  QImage image;
  painter.paint(image, {1920, 1080}, 1.0, zividadaz::app::Appearance::dark);  // draws and caches the glows
  for (auto _ : state) {
    painter.paint(image, {1920, 1080}, 1.0, zividadaz::app::Appearance::dark);
    benchmark::DoNotOptimize(image.constBits());
  }
}
BENCHMARK(BM_StudioBackgroundPaint)->Unit(benchmark::kMillisecond);

}  // namespace studio_background_bench
}  // namespace zividadaz
