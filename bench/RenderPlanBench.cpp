// Cost of one preview plan, rebuilt after every edit that changes the look. Argument: recording
// length in seconds, planned at 30 fps; the cost per frame must not grow with the length.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/planning/EffectGraphRenderer.h"
#include "engine/support/Uuid.h"
#include "engine/support/Constants.h"
#include "engine/timeline/PremiumDefaults.h"

namespace {

using namespace zividadaz;

constexpr double kEventRateHz = 120;

// A pointer wandering over the frame at 120 Hz with a click every 1.7 s and a drag every 5 s,
// pointer states at the same rate sharing one recorded image, and a burst of 16 keys every 20 s
// (every other one ending in a shortcut).
EventTimeline makeRecording(double seconds) {
  const auto samples = static_cast<std::size_t>(seconds * kEventRateHz) + 1;
  const CursorAppearance image{.identifier = std::string(64, 'a'),  // a SHA-256 in hex, as recorded
                               .pngData = SharedBytes(std::vector<std::uint8_t>(900, 0x42)),
                               .hotSpot = {3, 20},
                               .pixelSize = {24, 24}};
  std::vector<MouseEvent> mouse;
  std::vector<CursorStateEvent> states;
  mouse.reserve(samples);
  states.reserve(samples);
  for (std::size_t i = 0; i < samples; ++i) {
    const double t = static_cast<double>(i) / kEventRateHz;
    const Vec2 location{0.5 + 0.4 * std::sin(t * 0.7), 0.5 + 0.4 * std::cos(t * 1.1)};
    MouseEventKind kind = MouseEventKind::moved;
    std::optional<std::int64_t> button;
    if (std::fmod(t, 1.7) < 1 / kEventRateHz) {
      kind = MouseEventKind::clicked;
      button = 0;
    } else if (std::fmod(t, 5.0) < 0.3) {
      kind = MouseEventKind::dragged;
    }
    mouse.push_back({t, location, kind, button});
    states.push_back({t, location, true, image});
  }
  static const std::string kLetters = "hello world, ";
  std::vector<KeyEvent> keys;
  for (double burst = 3; burst < seconds; burst += 20) {
    for (std::size_t k = 0; k < 16; ++k) {
      const double t = burst + 0.125 * static_cast<double>(k);
      if (k == 15 && static_cast<int>(burst) % 40 == 3) {
        keys.push_back({t, "s", {KeyModifier::command}, KeyEventContentKind::printable, false});
      } else {
        keys.push_back({t, std::string(1, kLetters[k % kLetters.size()]), {}, KeyEventContentKind::printable, false});
      }
    }
  }
  return EventTimeline::make(std::move(mouse), std::move(keys), std::move(states));
}

// The new-recording look with 48 zoom segments of 2 to 4 s spread over the recording, and the
// drawn pointer hidden while they zoom.
TimelineModel makeTimeline(double seconds) {
  TimelineModel timeline = PremiumDefaults::timelineModel();
  timeline.cursorTrack.style.hideDuringZoomSegments = true;
  std::mt19937_64 random(42);
  std::uniform_real_distribution<double> length(2, 4);
  std::uniform_real_distribution<double> unit(0, 1);
  std::vector<ZoomSegment> segments;
  constexpr int kSegments = 48;
  for (int i = 0; i < kSegments; ++i) {
    const double start = seconds * i / kSegments;
    segments.push_back(ZoomSegment::make({.id = Uuid::random(),
                                          .startTime = start,
                                          .endTime = start + length(random),
                                          .focus = {unit(random), unit(random)},
                                          .scale = 1.9,
                                          .enabled = true,
                                          .mode = ZoomMode::auto_,
                                          .transitionStyle = ZoomTransitionStyle::smooth}));
  }
  timeline.zoomTrack = ZoomTrack::make(std::move(segments));
  return timeline;
}

RenderRequest makeRequest(double seconds) {
  return RenderRequest::make({.duration = seconds,
                              .events = makeRecording(seconds),
                              .timeline = makeTimeline(seconds),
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
  state.counters["mouseEvents"] = static_cast<double>(request.events.mouseEvents.size());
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

}  // namespace
