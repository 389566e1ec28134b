// Costs of the shared helpers that sit on per-event paths.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/support/text/Graphemes.h"
#include "engine/support/ids/Uuid.h"

namespace zividadaz {
namespace support_bench {

void BM_UuidRandom(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(zividadaz::Uuid::random());
  }
}
BENCHMARK(BM_UuidRandom);

void BM_GraphemeSuffix(benchmark::State& state) {
  std::string text;
  for (int i = 0; i < 20; ++i) text += "a\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA";  // "a" and a flag
  for (auto _ : state) {
    benchmark::DoNotOptimize(zividadaz::graphemeSuffix(text, 24));
  }
}
BENCHMARK(BM_GraphemeSuffix);

}  // namespace support_bench
}  // namespace zividadaz
