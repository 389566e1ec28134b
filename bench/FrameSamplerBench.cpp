// Cost of frames from the temporal frame sampler over a generated 1080p clip: a decode, the BGRA
// conversion and the cache bookkeeping per new frame, and the cost of a request the cache answers.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "engine/media/MediaSourceInfo.h"
#include "engine/render/composition/MediaComposition.h"
#include "engine/render/composition/TemporalFrameSampler.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/TestClip.h"

namespace zividadaz {
namespace frame_sampler_bench {

constexpr int kFramesPerSecond = 30;
constexpr int kFrameCount = 90;

// One clip per run: 3 s of 1080p30 H.264 with B-frames, as recordings are.
const MediaComposition& clip() {
  static const zividadaz::testing::TemporaryFolder folder;
  static const MediaComposition composition = [] {
    const std::filesystem::path file = folder / "clip-1080p.mp4";
    zividadaz::testing::writeTestClip(file, {.width = 1920,
                                             .height = 1080,
                                             .framesPerSecond = kFramesPerSecond,
                                             .durationSeconds = static_cast<double>(kFrameCount) / kFramesPerSecond,
                                             .withAudio = false,
                                             .maxBFrames = 2});
    return MediaComposition::wholeSource(zividadaz::media::probeMediaSource(file));
  }();
  return composition;
}

// Every frame in order, over and over: the clip is longer than the cache holds, so each request
// decodes a frame (and a pass back to the start seeks once). A first pass, not timed, fills the
// frame pool as an export's first frames do.
void BM_FrameSamplerSequential(benchmark::State& state) {
  const auto sampler = zividadaz::makeTemporalFrameSampler(clip(), kFramesPerSecond);
  for (int frame = 0; frame < kFrameCount; ++frame) sampler->sample(static_cast<double>(frame) / kFramesPerSecond);
  int frame = 0;
  for (auto _ : state) {
    const auto sample = sampler->sample(static_cast<double>(frame) / kFramesPerSecond);
    if (sample == nullptr) state.SkipWithError("no frame");
    benchmark::DoNotOptimize(sample);
    frame = (frame + 1) % kFrameCount;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FrameSamplerSequential)->Unit(benchmark::kMillisecond)->MinTime(2);

// Motion-blur samples around frames already decoded: the cache answers.
void BM_FrameSamplerCached(benchmark::State& state) {
  const auto sampler = zividadaz::makeTemporalFrameSampler(clip(), kFramesPerSecond);
  for (int frame = 0; frame < 16; ++frame) sampler->sample(static_cast<double>(frame) / kFramesPerSecond);
  int next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(sampler->sample(static_cast<double>(next) / kFramesPerSecond + 0.004));
    next = (next + 1) % 16;
  }
}
BENCHMARK(BM_FrameSamplerCached);

}  // namespace frame_sampler_bench
}  // namespace zividadaz
