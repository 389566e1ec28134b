#pragma once

#include <array>
#include <cstddef>
#include <optional>

#include "engine/support/storage/JsonReader.h"
#include "engine/support/storage/JsonWriter.h"

namespace zividadaz {

// The seven fixed playback rates of a speed region. There is no 1.0: normal speed is the absence
// of a region. The raw value is a number (the multiplier), so the enumeration has its own table
// and reader instead of the string table.
enum class PlaybackSpeed { x025, x05, x075, x125, x15, x175, x2 };

struct PlaybackSpeedCase {
  PlaybackSpeed value;
  double raw;
};

// Every case in declaration order with its raw value.
inline constexpr std::array<PlaybackSpeedCase, 7> kPlaybackSpeedCases{{
    {PlaybackSpeed::x025, 0.25},
    {PlaybackSpeed::x05, 0.5},
    {PlaybackSpeed::x075, 0.75},
    {PlaybackSpeed::x125, 1.25},
    {PlaybackSpeed::x15, 1.5},
    {PlaybackSpeed::x175, 1.75},
    {PlaybackSpeed::x2, 2.0},
}};

// The playback rate, which is also the raw value.
constexpr double multiplier(PlaybackSpeed speed) {
  for (const auto& entry : kPlaybackSpeedCases) {
    if (entry.value == speed) return entry.raw;
  }
  return 1.0;  // not reached for a declared case
}

constexpr double rawValue(PlaybackSpeed speed) { return multiplier(speed); }

// The case whose raw value is exactly `raw`; nullopt for anything else (1.0 included).
constexpr std::optional<PlaybackSpeed> playbackSpeedFromRaw(double raw) {
  for (const auto& entry : kPlaybackSpeedCases) {
    if (entry.raw == raw) return entry.value;
  }
  return std::nullopt;
}

// Every case in declaration order.
constexpr std::array<PlaybackSpeed, 7> allPlaybackSpeeds() {
  std::array<PlaybackSpeed, 7> values{};
  for (std::size_t i = 0; i < values.size(); ++i) values[i] = kPlaybackSpeedCases[i].value;
  return values;
}

// A JSON number equal to one of the seven raw values; any other number fails with dataCorrupted,
// a non-number with typeMismatch.
PlaybackSpeed readPlaybackSpeed(const JsonNode& node);

// Written as its raw value, a number.
void to_json(Json& json, PlaybackSpeed speed);

}  // namespace zividadaz
