// Encoding and decoding "events.json" for one hour of recording: 360,000 mouse moves at 100 Hz and
// 36,000 cursor states at 10 Hz that share a handful of cursor looks. Besides the time, each run
// reports the document's size and the process's peak resident memory during the timed loop.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "engine/project/EventsDocument.h"

namespace zividadaz {
namespace events_json_bench {

EventTimeline oneHourOfEvents() {
  std::mt19937_64 random(20260301);
  std::uniform_real_distribution<double> step(-0.002, 0.002);
  // Cursor images as PNG files of 32 to 64 pixels a side come to one to four kilobytes.
  const std::size_t imageSizes[] = {1100, 1700, 2300, 2900, 3600};
  std::vector<CursorAppearance> looks;
  for (std::size_t i = 0; i < std::size(imageSizes); ++i) {
    std::vector<std::uint8_t> png(imageSizes[i]);
    for (auto& byte : png) byte = static_cast<std::uint8_t>(random());
    std::string identifier;
    for (int digit = 0; digit < 64; ++digit) identifier.push_back("0123456789abcdef"[random() % 16]);
    looks.push_back({identifier,
                     SharedBytes(std::move(png)),
                     {4.0 + double(i), 28.0 - double(i)},
                     {32.0 + 8.0 * double(i), 32.0 + 8.0 * double(i)}});
  }
  EventTimeline timeline;
  timeline.mouseEvents.reserve(360000);
  timeline.cursorStates.reserve(36000);
  Vec2 position{0.5, 0.5};
  for (int i = 0; i < 360000; ++i) {
    position = {std::clamp(position.x + step(random), 0.0, 1.0), std::clamp(position.y + step(random), 0.0, 1.0)};
    const double time = i / 100.0;
    timeline.mouseEvents.push_back({time, position, MouseEventKind::moved, std::nullopt});
    if (i % 10 == 0) {
      // The look changes every 20 seconds, cycling through the images.
      const CursorAppearance& look = looks[static_cast<std::size_t>(i / 2000) % looks.size()];
      timeline.cursorStates.push_back({time, position, true, look});
    }
  }
  return timeline;
}

const EventTimeline& fixture() {
  static const EventTimeline timeline = oneHourOfEvents();
  return timeline;
}

// Resident memory in MB: the current size, or the peak since `resetPeakMemory`.
double memoryMegabytes(const std::string& field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(field + ":", 0) == 0) return std::stod(line.substr(field.size() + 1)) / 1024.0;
  }
  return 0;
}

void resetPeakMemory() { std::ofstream("/proc/self/clear_refs") << "5"; }

void reportMemory(benchmark::State& state, double startMegabytes, std::size_t documentBytes) {
  state.counters["documentMB"] = double(documentBytes) / (1024.0 * 1024.0);
  state.counters["peakRssMB"] = memoryMegabytes("VmHWM");
  state.counters["peakAboveStartMB"] = memoryMegabytes("VmHWM") - startMegabytes;
}

void BM_EventsJsonEncode(benchmark::State& state) {
  const EventTimeline& timeline = fixture();
  std::size_t bytes = 0;
  resetPeakMemory();
  const double start = memoryMegabytes("VmRSS");
  for (auto _ : state) {
    const std::string text = encodeEventsDocument(timeline);
    bytes = text.size();
    benchmark::DoNotOptimize(text.data());
  }
  reportMemory(state, start, bytes);
}
BENCHMARK(BM_EventsJsonEncode)->Unit(benchmark::kMillisecond);

void BM_EventsJsonDecode(benchmark::State& state) {
  const std::string text = encodeEventsDocument(fixture());
  resetPeakMemory();
  const double start = memoryMegabytes("VmRSS");
  for (auto _ : state) {
    const EventTimeline timeline = decodeEventsDocument(text);
    benchmark::DoNotOptimize(timeline.mouseEvents.data());
  }
  reportMemory(state, start, text.size());
}
BENCHMARK(BM_EventsJsonDecode)->Unit(benchmark::kMillisecond);

}  // namespace events_json_bench
}  // namespace zividadaz
