// Cost of one drawn-pointer state: preview and export compute it for every frame. Argument: mouse
// event rate in Hz over ten minutes of recording; the cost must not grow with the recording's
// length, only with the events inside the planner's windows (at most 1.5 s of them).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "bench/FrameTimes.h"
#include "engine/planning/CursorRenderer.h"
#include "engine/timeline/model/PremiumDefaults.h"

namespace zividadaz {
namespace cursor_frame_state_bench {

constexpr double kRecordingSeconds = 600;
constexpr double kCursorStateRateHz = 60;

// A pointer wandering over the frame with a click every 1.7 s and a drag every 5 s, and pointer
// states that all share one recorded image.
EventTimeline makeRecording(double mouseRateHz) {
  std::vector<MouseEvent> mouse;
  mouse.reserve(static_cast<std::size_t>(kRecordingSeconds * mouseRateHz) + 1);
  for (double t = 0; t < kRecordingSeconds; t += 1 / mouseRateHz) {
    const Vec2 location{0.5 + 0.4 * std::sin(t * 0.7), 0.5 + 0.4 * std::cos(t * 1.1)};
    MouseEventKind kind = MouseEventKind::moved;
    std::optional<std::int64_t> button;
    if (std::fmod(t, 1.7) < 1 / mouseRateHz) {
      kind = MouseEventKind::clicked;
      button = 0;
    } else if (std::fmod(t, 5.0) < 0.3) {
      kind = MouseEventKind::dragged;
    }
    mouse.push_back({t, location, kind, button});
  }
  const CursorAppearance image{.identifier = std::string(64, 'a'),  // a SHA-256 in hex, as recorded
                               .pngData = SharedBytes(std::vector<std::uint8_t>(900, 0x42)),
                               .hotSpot = {3, 20},
                               .pixelSize = {24, 24}};
  std::vector<CursorStateEvent> states;
  for (double t = 0; t < kRecordingSeconds; t += 1 / kCursorStateRateHz) {
    states.push_back({t, {0.5 + 0.4 * std::sin(t * 0.7), 0.5 + 0.4 * std::cos(t * 1.1)}, true, image});
  }
  return EventTimeline::make(std::move(mouse), {}, std::move(states));
}

void BM_CursorFrameState(benchmark::State& state) {
  const EventTimeline events = makeRecording(static_cast<double>(state.range(0)));
  const CursorStyle style = PremiumDefaults::timelineModel().cursorTrack.style;
  const CursorRenderer renderer;
  bench::runFramesAtRandomTimes(state, 0, kRecordingSeconds,
                                [&](double time) { return renderer.frameState(time, events, style); });
  state.counters["mouseEvents"] = static_cast<double>(events.mouseEvents.size());
}
BENCHMARK(BM_CursorFrameState)->Arg(120)->Arg(1000);

}  // namespace cursor_frame_state_bench
}  // namespace zividadaz
