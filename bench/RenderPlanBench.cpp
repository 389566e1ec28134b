// Cost of one preview plan, rebuilt after every edit that changes the look. Argument: recording
// length in seconds, planned at 30 fps; the cost per frame must not grow with the length.
#include <benchmark/benchmark.h>

#include "engine/planning/EffectGraphRenderer.h"
#include "engine/support/values/Constants.h"
#include "tests/support/LongRecording.h"

namespace zividadaz {
namespace render_plan_bench {

RenderRequest makeRequest(double seconds) {
  return RenderRequest::make({.duration = seconds,
                              .events = std::make_shared<const EventTimeline>(testing::longRecordingEvents(seconds)),
                              .timeline = testing::longRecordingTimeline(seconds),
                              .viewport = RenderViewport::make({960, 540}, ZividadazConstants::previewFPS),
                              .blurMode = MotionBlurQualityMode::preview,
                              .sourceEmbedsCursor = false});
}

EffectGraphRenderer makeRenderer() {
  return EffectGraphRenderer(CameraAnimator::make({.transitionFraction = 0.22, .minimumTransitionDuration = 0.12}),
                             CursorRenderer(), TypingRenderer(), FramingRenderer(), MotionBlurEngine());
}

// The preview's rebuild after a look edit: the plan is written over the previous one.
void BM_RenderPlan(benchmark::State& state) {
  const RenderRequest request = makeRequest(static_cast<double>(state.range(0)));
  const EffectGraphRenderer renderer = makeRenderer();
  RenderPlan plan;
  for (auto _ : state) {
    renderer.renderPlan(request, plan);
    benchmark::DoNotOptimize(&plan);
  }
  state.counters["frames"] = static_cast<double>(plan.size());
  state.counters["mouseEvents"] = static_cast<double>(request.events->mouseEvents.size());
}
BENCHMARK(BM_RenderPlan)->Arg(600)->Arg(3600)->Unit(benchmark::kMillisecond);

// A first plan, into fresh memory.
void BM_RenderPlanFresh(benchmark::State& state) {
  const RenderRequest request = makeRequest(static_cast<double>(state.range(0)));
  const EffectGraphRenderer renderer = makeRenderer();
  for (auto _ : state) {
    RenderPlan plan;
    renderer.renderPlan(request, plan);
    benchmark::DoNotOptimize(&plan);
  }
}
BENCHMARK(BM_RenderPlanFresh)->Arg(600)->Arg(3600)->Unit(benchmark::kMillisecond);

}  // namespace render_plan_bench
}  // namespace zividadaz
