// Cost of one camera query: the export asks for every output frame and again at each motion-blur
// sample, the preview plan once per planned frame. Argument: number of zoom segments.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <random>
#include <vector>

#include "engine/planning/CameraAnimator.h"
#include "engine/planning/ZoomTrackIndex.h"
#include "engine/support/ids/Uuid.h"
#include "engine/timeline/tracks/ZoomTrack.h"

namespace zividadaz {
namespace camera_animator_bench {

// Auto-zoom-like segments: 1.25 to 3 s long every 3 s, every tenth overlapping the next, plus one
// manual segment over the whole recording, so a query always has a segment reaching far back.
zividadaz::ZoomTrack makeTrack(int segmentCount) {
  std::mt19937_64 random(42);
  std::uniform_real_distribution<double> length(1.25, 3);
  std::uniform_real_distribution<double> unit(0, 1);
  std::vector<ZoomSegment> segments;
  segments.reserve(static_cast<std::size_t>(segmentCount));
  const double recording = 3.0 * segmentCount;
  segments.push_back(ZoomSegment::make({.id = zividadaz::Uuid::random(),
                                        .startTime = 0,
                                        .endTime = recording,
                                        .focus = {0.5, 0.5},
                                        .scale = 1.2,
                                        .enabled = true,
                                        .mode = zividadaz::ZoomMode::manual,
                                        .transitionStyle = zividadaz::ZoomTransitionStyle::gentle}));
  for (int i = 1; i < segmentCount; ++i) {
    const double start = 3.0 * i;
    const double end = start + length(random) + (i % 10 == 0 ? 1.5 : 0);
    segments.push_back(ZoomSegment::make({.id = zividadaz::Uuid::random(),
                                          .startTime = start,
                                          .endTime = end,
                                          .focus = {unit(random), unit(random)},
                                          .scale = 1.9,
                                          .enabled = true,
                                          .mode = zividadaz::ZoomMode::auto_,
                                          .transitionStyle = zividadaz::ZoomTransitionStyle::smooth}));
  }
  return zividadaz::ZoomTrack::make(std::move(segments));
}

void BM_CameraTransform(benchmark::State& state) {
  const int segmentCount = static_cast<int>(state.range(0));
  const zividadaz::ZoomTrackIndex index(makeTrack(segmentCount));
  const CameraAnimator animator = CameraAnimator::make({.transitionFraction = 0.22, .minimumTransitionDuration = 0.12});
  // Times over the whole recording in a fixed random order, so the searches do not repeat.
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> pick(0, 3.0 * segmentCount);
  std::vector<double> times(4096);
  for (double& time : times) time = pick(random);
  std::size_t next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(animator.transform(times[next], index));
    next = (next + 1) % times.size();
  }
}
BENCHMARK(BM_CameraTransform)->Arg(10)->Arg(1000);

}  // namespace camera_animator_bench
}  // namespace zividadaz
