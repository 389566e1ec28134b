// Per-frame cost of the camera picture-in-picture and the cursor at 1080p on one core, drawn into
// the output frame as the export does after framing: a 1280 x 720 camera frame fitted into a
// rounded tile with plate, shadow and wash, then a cursor with an eight-point trail, its sprite
// and a click ring.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/NoisePicture.h"
#include "engine/graphics/BgraView.h"
#include "engine/render/overlays/CameraPiPOverlay.h"
#include "engine/render/overlays/CursorOverlay.h"

namespace zividadaz {
namespace cursor_pip_overlay_bench {

graphics::BgraImage noise(int width, int height) {
  graphics::BgraImage image(width, height);
  bench::fillWithNoise(width, height, 12345, [&](int y) { return image.view().row(y); });
  return image;
}

void BM_CursorPiPOverlay1080p(benchmark::State& state) {
  const FrameLayout layout = FrameLayout::make({1920, 1080}, CropRegion::fullFrame(), FramingStyle{}, 1920, 1080);
  CameraCompositeContext context;
  context.style.enabled = true;
  context.style.backgroundTreatment = CameraPiPBackgroundTreatment::plate;
  context.durationSeconds = 1;
  const CameraPiPOverlay pip(layout, context);
  const CursorOverlay cursor(layout, CropRegion::fullFrame(), FramingStyle{});
  const graphics::BgraImage camera = noise(1280, 720);
  graphics::BgraImage frame = noise(1920, 1080);

  CursorFrameState cursorState;
  cursorState.visible = true;
  cursorState.opacity = 1;
  cursorState.sizeMultiplier = 1.6;
  cursorState.position = {0.45, 0.55};
  cursorState.highlight = ClickHighlightStyle::ring;
  cursorState.highlightProgress = 0.6;
  cursorState.highlightIntensity = 1;
  cursorState.highlightPosition = cursorState.position;
  for (int i = 0; i < 8; ++i) {
    cursorState.trailPoints.push_back({0.4 + i * 0.006, 0.5 + i * 0.006});
    cursorState.trailOpacities.push_back(0.3 + i * 0.08);
  }
  const CameraTransform zoom{{0.4, 0.6}, 1.5};
  for (auto _ : state) {
    pip.drawTile(frame.view(), camera.view(), zoom);
    cursor.draw(frame.view(), cursorState, zoom);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_CursorPiPOverlay1080p)->Unit(benchmark::kMillisecond);

}  // namespace cursor_pip_overlay_bench
}  // namespace zividadaz
