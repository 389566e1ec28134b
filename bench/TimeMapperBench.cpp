// Cost of one time conversion: the export maps every output frame's time through the mapper.
// Argument: number of speed regions.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <random>
#include <vector>

#include "engine/support/ids/Uuid.h"
#include "engine/timeline/tracks/PlaybackSpeed.h"
#include "engine/timeline/tracks/SpeedRegion.h"
#include "engine/timeline/tracks/TimelineTimeMapper.h"

namespace zividadaz {
namespace time_mapper_bench {

// One region of 1 s in every 3 s, cycling through the seven speeds, so the mapper holds about
// 2n + 1 segments.
TimelineTimeMapper makeMapper(int regionCount) {
  const auto speeds = zividadaz::allPlaybackSpeeds();
  std::vector<SpeedRegion> regions;
  regions.reserve(static_cast<std::size_t>(regionCount));
  for (int i = 0; i < regionCount; ++i) {
    regions.push_back(SpeedRegion::make({.id = zividadaz::Uuid::random(),
                                         .startTime = 3.0 * i + 1,
                                         .endTime = 3.0 * i + 2,
                                         .speed = speeds[static_cast<std::size_t>(i) % speeds.size()]}));
  }
  return TimelineTimeMapper(SourceSeconds(3.0 * regionCount + 1), regions);
}

// Converts times spread over 0..range in a fixed random order, so the searches do not repeat.
template <class Time, class Convert>
void runConversions(benchmark::State& state, Time range, Convert convert) {
  std::mt19937_64 random(42);
  std::uniform_real_distribution<double> pick(0, range.seconds());
  std::vector<Time> times(4096);
  for (Time& time : times) time = Time(pick(random));
  std::size_t next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(convert(times[next]));
    next = (next + 1) % times.size();
  }
}

void BM_TimeMapperEditedTime(benchmark::State& state) {
  const TimelineTimeMapper mapper = makeMapper(static_cast<int>(state.range(0)));
  runConversions(state, mapper.sourceDuration(), [&](SourceSeconds time) { return mapper.editedTime(time); });
}
BENCHMARK(BM_TimeMapperEditedTime)->Arg(1)->Arg(1000);

void BM_TimeMapperSourceTime(benchmark::State& state) {
  const TimelineTimeMapper mapper = makeMapper(static_cast<int>(state.range(0)));
  runConversions(state, mapper.editedDuration(), [&](EditedSeconds time) { return mapper.sourceTime(time); });
}
BENCHMARK(BM_TimeMapperSourceTime)->Arg(1)->Arg(1000);

}  // namespace time_mapper_bench
}  // namespace zividadaz
