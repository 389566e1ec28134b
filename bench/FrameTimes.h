#pragma once

#include <benchmark/benchmark.h>

#include <cstddef>
#include <random>
#include <vector>

namespace zividadaz::bench {

// Runs `frame(time)` once per iteration at times spread over [from, to] in a fixed random order,
// so a planner gets no help from the previous frame's searches or caches.
template <class Frame>
void runFramesAtRandomTimes(benchmark::State& state, double from, double to, Frame frame) {
  std::mt19937_64 random(42);
  std::uniform_real_distribution<double> pick(from, to);
  std::vector<double> times(4096);
  for (double& time : times) time = pick(random);
  std::size_t next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(frame(times[next]));
    next = (next + 1) % times.size();
  }
}

}  // namespace zividadaz::bench
