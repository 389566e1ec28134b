// Per-frame cost of the export compositor at 1080p on one core, the camera at rest over a 30 fps
// recording exported at 60 fps: each source picture is drawn into two output frames in a row. With
// a scratch that keeps its framed picture (a lone export worker's) the second frame is a copy.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/NoisePicture.h"
#include "engine/media/VideoFrame.h"
#include "engine/render/compositor/EffectFrameCompositor.h"

namespace zividadaz {
namespace export_frame_bench {

// The default look (padding, corners, shadow, gradient), a 60 fps export of a 10 s recording.
EffectCompositorInputs exportInputs() {
  EffectCompositorInputs inputs;
  inputs.timeline.framingTrack.style = FramingStyle::defaultStyle();
  inputs.timeline.watermarkTrack.style.enabled = false;
  inputs.timeMapper = TimelineTimeMapper(SourceSeconds(10), {});
  inputs.outputWidth = 1920;
  inputs.outputHeight = 1080;
  inputs.framesPerSecond = 60;
  inputs.sourceDurationSeconds = 10;
  inputs.editedDurationSeconds = 10;
  inputs.sourceSize = {1920, 1080};
  inputs.sourceEmbedsCursor = true;
  inputs.cameraAnimator = CameraAnimator::make({.transitionFraction = 0.22, .minimumTransitionDuration = 0.12});
  return inputs;
}

// Frames 2k and 2k + 1 of two alternating pictures (a new picture every other frame, as the
// decoder hands them over).
void drawFramePairs(benchmark::State& state, bool keep) {
  const EffectFrameCompositor compositor(exportInputs());
  const media::VideoFrame pictures[2] = {bench::noiseFrame(1920, 1080, 1), bench::noiseFrame(1920, 1080, 2)};
  media::VideoFrame frame = media::VideoFrame::allocate(1920, 1080);
  const graphics::BgraView view{frame.data(), frame.width(), frame.height(), frame.stride()};
  EffectFrameCompositor::Scratch scratch;
  if (keep) scratch.keepFramedPictures();
  std::int64_t index = 0;
  for (auto _ : state) {
    compositor.render(index, pictures[(index / 2) % 2], view, scratch);
    benchmark::ClobberMemory();
    index = (index + 1) % 600;
  }
}

void BM_ExportFrameAtRest1080p(benchmark::State& state) { drawFramePairs(state, false); }
BENCHMARK(BM_ExportFrameAtRest1080p)->Unit(benchmark::kMillisecond);

void BM_ExportFrameAtRestKept1080p(benchmark::State& state) { drawFramePairs(state, true); }
BENCHMARK(BM_ExportFrameAtRestKept1080p)->Unit(benchmark::kMillisecond);

}  // namespace export_frame_bench
}  // namespace zividadaz
