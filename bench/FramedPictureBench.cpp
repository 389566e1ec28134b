// Per-frame cost of the picture-shaping steps of an export at 1080p on one core: the one resample
// of a zoomed frame, and setting a resampled picture into its framing plate.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/NoisePicture.h"
#include "engine/media/VideoFrame.h"
#include "engine/render/overlays/FramedPictureRenderer.h"

namespace zividadaz {
namespace framed_picture_bench {

graphics::BgraView viewOf(media::VideoFrame& frame) { return {frame.data(), frame.width(), frame.height(), frame.stride()}; }
graphics::ConstBgraView viewOf(const media::VideoFrame& frame) {
  return {frame.data(), frame.width(), frame.height(), frame.stride()};
}

// Padding 48, corners 24, a soft shadow and a gradient: the look of a timeline without framing.
FramedPictureRenderer defaultFraming() {
  const FramingStyle style = FramingStyle::defaultStyle();
  return {FrameLayout::make({1920, 1080}, CropRegion::fullFrame(), style, 1920, 1080), style, {}};
}

void BM_ZoomResample1080p(benchmark::State& state) {
  const media::VideoFrame source = bench::noiseFrame(1920, 1080);
  const FramedPictureRenderer renderer = defaultFraming();
  media::VideoFrame frame = media::VideoFrame::allocate(1920, 1080);
  graphics::ResampleScratch scratch;
  double scale = 1.5;
  for (auto _ : state) {
    renderer.resamplePicture(viewOf(source), {{0.4, 0.6}, scale}, viewOf(frame), scratch);
    benchmark::ClobberMemory();
    scale = scale > 2 ? 1.5 : scale + 0.01;  // a camera that moves, as during a zoom ramp
  }
}
BENCHMARK(BM_ZoomResample1080p)->Unit(benchmark::kMillisecond);

void BM_FramingComposite1080p(benchmark::State& state) {
  const media::VideoFrame source = bench::noiseFrame(1920, 1080);
  const FramedPictureRenderer renderer = defaultFraming();
  media::VideoFrame frame = media::VideoFrame::allocate(1920, 1080);
  graphics::ResampleScratch scratch;
  renderer.resamplePicture(viewOf(source), CameraTransform::identity(), viewOf(frame), scratch);
  for (auto _ : state) {
    renderer.plate().composite(viewOf(frame));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FramingComposite1080p)->Unit(benchmark::kMillisecond);

}  // namespace framed_picture_bench
}  // namespace zividadaz
