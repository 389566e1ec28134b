#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <map>

#include "engine/support/values/EnumTable.h"
#include "engine/support/storage/JsonReader.h"
#include "engine/support/storage/JsonWriter.h"

namespace zividadaz {

// The recorded audio roles; the edits document's audio routing names them by the same strings.
enum class AudioTrackRole { system, microphone, camera };

template <>
struct EnumTable<AudioTrackRole> {
  using E = AudioTrackRole;
  static constexpr std::array cases{EnumCase<E>{E::system, "system"}, EnumCase<E>{E::microphone, "microphone"},
                                    EnumCase<E>{E::camera, "camera"}};
};

enum class NoiseReductionLevel { off, low, medium, high };

template <>
struct EnumTable<NoiseReductionLevel> {
  using E = NoiseReductionLevel;
  static constexpr std::array cases{EnumCase<E>{E::off, "off"}, EnumCase<E>{E::low, "low"},
                                    EnumCase<E>{E::medium, "medium"}, EnumCase<E>{E::high, "high"}};
};

// How one role's audio is mixed. Aggregate construction, field writes and JSON reading store
// values unchanged. The default value is the neutral style.
struct AudioTrackStyle {
  double gainDB = 0;  // decibels, [-24, 24]; 0 leaves the level unchanged
  bool muted = false;
  double fadeInSeconds = 0;   // [0, 10]
  double fadeOutSeconds = 0;  // [0, 10]
  NoiseReductionLevel noiseReductionLevel = NoiseReductionLevel::off;

  // Clamps the gain and both fades into the ranges noted beside them as `clampValue` does (a NaN
  // passes); the rest is stored as given.
  static AudioTrackStyle make(AudioTrackStyle fields);

  // The style of a role without an entry: no gain, not muted, no fades, no noise reduction.
  static AudioTrackStyle neutral() { return {}; }

  friend bool operator==(const AudioTrackStyle&, const AudioTrackStyle&) = default;

  // Strict: all five keys required.
  static AudioTrackStyle fromJson(const JsonNode& node);
};

// The audio style of each role; a role without an entry has the neutral style. The map keeps
// one entry per role in role order, so equality and hashing do not depend on insertion order.
struct AudioMixState {
  std::map<AudioTrackRole, AudioTrackStyle> trackStyles;

  AudioTrackStyle style(AudioTrackRole role) const;
  // Replaces the role's entry; the style is stored as given.
  void setStyle(const AudioTrackStyle& style, AudioTrackRole role) { trackStyles[role] = style; }

  friend bool operator==(const AudioMixState&, const AudioMixState&) = default;

  // {"trackStyles": [role, style, role, style, ...]}: a flat array of pairs, not an object. An
  // odd length fails; when a role repeats, the later pair wins.
  static AudioMixState fromJson(const JsonNode& node);
};

void to_json(Json& json, const AudioTrackStyle& style);
void to_json(Json& json, const AudioMixState& mix);

}  // namespace zividadaz

template <>
struct std::hash<zividadaz::AudioTrackStyle> {
  std::size_t operator()(const zividadaz::AudioTrackStyle& style) const noexcept;
};

template <>
struct std::hash<zividadaz::AudioMixState> {
  std::size_t operator()(const zividadaz::AudioMixState& mix) const noexcept;
};
