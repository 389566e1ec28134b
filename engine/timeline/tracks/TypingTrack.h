#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "engine/support/storage/JsonReader.h"
#include "engine/support/storage/JsonWriter.h"

namespace zividadaz {

// When and how key-press chips are shown. Aggregate construction and field writes store values
// unchanged.
//
// Member initializers are the read defaults, which are also a new project's values.
struct TypingStyle {
  bool enabled = true;
  double burstGapSeconds = 0.42;        // longest pause inside one burst, [0.08, 1.2]
  double holdDurationSeconds = 0.9;     // fully visible after the burst's last key, [0.1, 3]
  double fadeDurationSeconds = 0.4;     // then fading out, [0.08, 1.4]
  double keyPopDurationSeconds = 0.24;  // emphasis of a new key's chip, [0.08, 0.7]
  int maxVisibleChips = 10;             // the newest stay, [1, 16]

  // The fields of a style, with a chip count wide enough that a huge stored count clamps to 16
  // instead of failing to fit.
  struct Fields {
    bool enabled = true;
    double burstGapSeconds = 0.42;
    double holdDurationSeconds = 0.9;
    double fadeDurationSeconds = 0.4;
    double keyPopDurationSeconds = 0.24;
    std::int64_t maxVisibleChips = 10;
  };

  // Clamps every number into the range noted beside it as `clampValue` does (a NaN passes); the
  // flag is stored as given.
  static TypingStyle make(Fields fields);

  // What a read gives every missing or null key (and the timeline a missing "typingTrack").
  static TypingStyle readDefaults() { return {}; }

  friend bool operator==(const TypingStyle&, const TypingStyle&) = default;

  // Tolerant: every key is optional (missing or null → read default), then clamped as `make`
  // does. A wrong JSON type fails, and so does a "maxVisibleChips" that is not a whole number.
  static TypingStyle fromJson(const JsonNode& node);
};

struct TypingTrack {
  TypingStyle style;

  friend bool operator==(const TypingTrack&, const TypingTrack&) = default;

  // {"style"}, required.
  static TypingTrack fromJson(const JsonNode& node);
};

// All six keys, always.
void to_json(Json& json, const TypingStyle& style);
void to_json(Json& json, const TypingTrack& track);

}  // namespace zividadaz

template <>
struct std::hash<zividadaz::TypingStyle> {
  std::size_t operator()(const zividadaz::TypingStyle& style) const noexcept;
};

template <>
struct std::hash<zividadaz::TypingTrack> {
  std::size_t operator()(const zividadaz::TypingTrack& track) const noexcept {
    return std::hash<zividadaz::TypingStyle>{}(track.style);
  }
};
