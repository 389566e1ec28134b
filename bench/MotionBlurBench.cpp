// Cost of the motion-blur sample times of one exported frame (16 samples), written into a buffer
// the frame handler keeps.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <vector>

#include "engine/planning/MotionBlurEngine.h"

namespace zividadaz {
namespace motion_blur_bench {

void BM_MotionBlurSampleTimes(benchmark::State& state) {
  const zividadaz::MotionBlurEngine engine;
  const zividadaz::MotionBlurPlan plan =
      engine.plan(zividadaz::MotionBlurStyle{0.65}, zividadaz::MotionBlurQualityMode::export_, 60);
  constexpr double kDuration = 600;
  std::vector<double> times;
  double center = 0;
  for (auto _ : state) {
    engine.sampleTimes(center, kDuration, plan, times);
    benchmark::DoNotOptimize(times.data());
    benchmark::ClobberMemory();
    center += 1.0 / 60;
    if (center > kDuration) center = 0;
  }
}
BENCHMARK(BM_MotionBlurSampleTimes);

}  // namespace motion_blur_bench
}  // namespace zividadaz
