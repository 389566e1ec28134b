#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "engine/media/FfmpegHandles.h"
#include "engine/media/Yuv420Converter.h"

namespace zividadaz {
namespace yuv420_converter_bench {

using namespace zividadaz::media;

// One 1080p screen frame (BGRA rows of 7680 bytes) into a pooled 4:2:0 frame, as the capture
// writer does for every picture.
template <void (*Convert)(const BgraPixels&, AVFrame&)>
void convert1080p(benchmark::State& state) {
  constexpr int kWidth = 1920;
  constexpr int kHeight = 1080;
  std::vector<std::uint8_t> bgra(static_cast<std::size_t>(kWidth) * kHeight * 4);
  for (std::size_t i = 0; i < bgra.size(); ++i) bgra[i] = static_cast<std::uint8_t>(i * 31 + (i >> 12));
  FramePtr target(av_frame_alloc());
  target->format = AV_PIX_FMT_YUV420P;
  target->width = kWidth;
  target->height = kHeight;
  checkFfmpeg(av_frame_get_buffer(target.get(), 64), "buffer");
  const BgraPixels source{bgra.data(), kWidth * 4, kWidth, kHeight};
  for (auto _ : state) {
    Convert(source, *target);
    benchmark::DoNotOptimize(target->data[0][0]);
  }
  state.SetItemsProcessed(state.iterations());
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bgra.size()));
}

void BM_BgraToYuv420_1080p(benchmark::State& state) { convert1080p<convertBgraToYuv420>(state); }
void BM_BgraToYuv420Scalar_1080p(benchmark::State& state) { convert1080p<convertBgraToYuv420Scalar>(state); }

BENCHMARK(BM_BgraToYuv420_1080p)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BgraToYuv420Scalar_1080p)->Unit(benchmark::kMillisecond);

}  // namespace yuv420_converter_bench
}  // namespace zividadaz
