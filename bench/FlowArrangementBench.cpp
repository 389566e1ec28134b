// Cost of arranging a wrapping strip of chips: the work of one size query or placement pass of the
// inspector's wrapping layout, for as many chips as the argument.
#include <benchmark/benchmark.h>

#include <vector>

#include "app/design/layout/FlowArrangement.h"

namespace zividadaz {
namespace flow_arrangement_bench {

void BM_ArrangeFlow(benchmark::State& state) {
  std::vector<zividadaz::app::FlowSize> sizes;
  for (int i = 0; i < state.range(0); ++i) {
    // Chip-like widths of 48 to 127 points, 28 to 34 high.
    sizes.push_back({48.0 + (i * 37) % 80, 28.0 + (i % 3) * 3});
  }
  std::vector<zividadaz::app::FlowFrame> frames;
  for (auto _ : state) {
    const zividadaz::app::FlowSize size = zividadaz::app::arrangeFlowInto(sizes, 420.0, 6, 6, frames);
    benchmark::DoNotOptimize(size);
    benchmark::DoNotOptimize(frames.data());
  }
}
BENCHMARK(BM_ArrangeFlow)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace flow_arrangement_bench
}  // namespace zividadaz
