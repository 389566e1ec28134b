// Cost of one key-press chip state: preview and export compute it for every frame. Argument: keys
// in one unbroken burst of typing (words, spaces and a Return every 60 keys, no shortcut), so the
// frames are spread over the burst and each one sees the burst up to its time.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>
#include <vector>

#include "bench/FrameTimes.h"
#include "engine/planning/TypingRenderer.h"

namespace zividadaz {
namespace typing_frame_state_bench {

// Eight keys a second, well within the default burst gap of 0.42 s.
constexpr double kKeyIntervalSeconds = 0.125;

EventTimeline makeBurst(std::size_t keyCount) {
  static const std::string kLetters = "the quick brown fox jumps over a lazy dog ";
  EventTimeline events;
  events.keyEvents.reserve(keyCount);
  for (std::size_t i = 0; i < keyCount; ++i) {
    const double time = 1 + kKeyIntervalSeconds * static_cast<double>(i);
    if (i % 60 == 59) {
      events.keyEvents.push_back({time, "Return", {}, KeyEventContentKind::special, false});
    } else {
      events.keyEvents.push_back(
          {time, std::string(1, kLetters[i % kLetters.size()]), {}, KeyEventContentKind::printable, false});
    }
  }
  return events;
}

void BM_TypingFrameState(benchmark::State& state) {
  const EventTimeline events = makeBurst(static_cast<std::size_t>(state.range(0)));
  const TypingStyle style;
  const TypingRenderer renderer;
  // Prepared once per plan, as the preview plan and the export renderer do.
  const TypingKeyIndex index(events.keyEvents, style.burstGapSeconds);
  bench::runFramesAtRandomTimes(state, 1, events.keyEvents.back().timestamp,
                                [&](double time) { return renderer.frameState(time, events, style, index); });
}
BENCHMARK(BM_TypingFrameState)->Arg(1000)->Arg(10000);

}  // namespace typing_frame_state_bench
}  // namespace zividadaz
