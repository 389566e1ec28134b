#include <benchmark/benchmark.h>

extern "C" {
#include <libavutil/channel_layout.h>
}

#include "engine/media/AudioBlockPool.h"
#include "engine/media/FfmpegHandles.h"

namespace zividadaz {
namespace audio_block_pool_bench {

using namespace zividadaz::media;

// One 20 ms block of system sound (960 stereo float samples), as the PulseAudio worker makes one
// for every read: from the pool, against a frame allocated afresh each time.
constexpr int kBlockSamples = 960;

void BM_SoundBlockFromPool(benchmark::State& state) {
  AudioBlockPool pool(48000, 2, 4800);
  for (auto _ : state) {
    FramePtr block = pool.acquire(kBlockSamples);
    benchmark::DoNotOptimize(block->data[0]);
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_SoundBlockAllocated(benchmark::State& state) {
  for (auto _ : state) {
    FramePtr block = allocateFrame();
    block->format = AV_SAMPLE_FMT_FLT;
    block->sample_rate = 48000;
    av_channel_layout_default(&block->ch_layout, 2);
    block->nb_samples = kBlockSamples;
    checkFfmpeg(av_frame_get_buffer(block.get(), 0), "av_frame_get_buffer");
    benchmark::DoNotOptimize(block->data[0]);
  }
  state.SetItemsProcessed(state.iterations());
}

BENCHMARK(BM_SoundBlockFromPool);
BENCHMARK(BM_SoundBlockAllocated);

}  // namespace audio_block_pool_bench
}  // namespace zividadaz
