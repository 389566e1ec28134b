#include "tests/support/LongRecording.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/support/ids/Uuid.h"
#include "engine/timeline/model/PremiumDefaults.h"

namespace zividadaz::testing {

namespace {

constexpr double kEventRateHz = 120;

}  // namespace

EventTimeline longRecordingEvents(double seconds) {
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

TimelineModel longRecordingTimeline(double seconds) {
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

}  // namespace zividadaz::testing
