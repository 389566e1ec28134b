#pragma once

#include <cstddef>
#include <functional>

#include "engine/support/storage/JsonReader.h"
#include "engine/support/storage/JsonWriter.h"
#include "engine/timeline/styles/BackgroundStyle.h"

namespace zividadaz {

// The drop shadow under the picture, in pixels of the rendered frame. Aggregate construction,
// field writes and JSON reading store values unchanged.
struct ShadowStyle {
  double opacity = 0;     // [0, 1]
  double blurRadius = 0;  // at least 0; a NaN becomes 0
  double offsetX = 0;     // positive moves the shadow right; never clamped
  double offsetY = 0;     // positive moves the shadow down; never clamped

  // Clamps the opacity into [0, 1] (a NaN passes) and raises the blur radius to at least 0 (a
  // NaN becomes 0); the offsets are stored as given.
  static ShadowStyle make(ShadowStyle fields);

  friend bool operator==(const ShadowStyle&, const ShadowStyle&) = default;

  // Strict: all four keys required.
  static ShadowStyle fromJson(const JsonNode& node);
};

// What surrounds the picture: margin, rounded corners, shadow and background, in pixels of the
// rendered frame.
struct FramingStyle {
  double padding = 0;       // at least 0; a NaN becomes 0
  double cornerRadius = 0;  // at least 0; a NaN becomes 0
  ShadowStyle shadow;       // stored as given, not clamped again
  BackgroundStyle background;

  // Raises the padding and the corner radius to at least 0 (a NaN becomes 0); the shadow and
  // the background are stored as given.
  static FramingStyle make(FramingStyle fields);

  // Padding 48, corners 24, shadow 0.25 / 32 / 0 / 10, gradient "#111827" to "#334155": what a
  // timeline read without a framing track carries (a new recording has its own look).
  static FramingStyle defaultStyle();

  friend bool operator==(const FramingStyle&, const FramingStyle&) = default;

  // Strict: all four keys required, read without clamping.
  static FramingStyle fromJson(const JsonNode& node);
};

struct FramingTrack {
  FramingStyle style;

  friend bool operator==(const FramingTrack&, const FramingTrack&) = default;

  // {"style"}, required.
  static FramingTrack fromJson(const JsonNode& node);
};

void to_json(Json& json, const ShadowStyle& shadow);
void to_json(Json& json, const FramingStyle& style);
void to_json(Json& json, const FramingTrack& track);

}  // namespace zividadaz

template <>
struct std::hash<zividadaz::ShadowStyle> {
  std::size_t operator()(const zividadaz::ShadowStyle& shadow) const noexcept;
};

template <>
struct std::hash<zividadaz::FramingStyle> {
  std::size_t operator()(const zividadaz::FramingStyle& style) const noexcept;
};

template <>
struct std::hash<zividadaz::FramingTrack> {
  std::size_t operator()(const zividadaz::FramingTrack& track) const noexcept {
    return std::hash<zividadaz::FramingStyle>{}(track.style);
  }
};
