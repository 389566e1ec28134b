#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

// The wall times of a view benchmark's iterations (a module switch, a first frame), summed up as
// the percentiles the issue asks for.
namespace zividadaz::bench {

// The `fraction` percentile of `sortedSeconds` (ascending); 0 when there are none.
inline double percentile(const std::vector<double>& sortedSeconds, double fraction) {
  if (sortedSeconds.empty()) return 0.0;
  const auto index = static_cast<std::size_t>(fraction * static_cast<double>(sortedSeconds.size()));
  return sortedSeconds[std::min(sortedSeconds.size() - 1, index)];
}

// Sorts `seconds` and sets the counters p50_ms and p99_ms, their names after `prefix`.
inline void setPercentileCounters(benchmark::State& state, std::vector<double>& seconds, const std::string& prefix = {}) {
  std::sort(seconds.begin(), seconds.end());
  state.counters[prefix + "p50_ms"] = 1e3 * percentile(seconds, 0.5);
  state.counters[prefix + "p99_ms"] = 1e3 * percentile(seconds, 0.99);
}

}  // namespace zividadaz::bench
