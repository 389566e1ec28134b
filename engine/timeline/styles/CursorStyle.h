#pragma once

#include <array>
#include <cstddef>
#include <functional>

#include "engine/support/values/EnumTable.h"
#include "engine/support/values/Numeric.h"
#include "engine/support/storage/JsonReader.h"
#include "engine/support/storage/JsonWriter.h"
#include "engine/timeline/styles/CursorGlyphKind.h"

namespace zividadaz {

// How strongly pointer positions are smoothed.
enum class CursorSmoothingPreset { off, low, medium, high };
template <>
struct EnumTable<CursorSmoothingPreset> {
  using E = CursorSmoothingPreset;
  static constexpr std::array cases{EnumCase<E>{E::off, "off"}, EnumCase<E>{E::low, "low"},
                                    EnumCase<E>{E::medium, "medium"}, EnumCase<E>{E::high, "high"}};
};

// Weight of the newest sample in the pointer's exponential smoothing; 1 uses the raw position.
constexpr double alpha(CursorSmoothingPreset preset) {
  constexpr std::array<double, 4> factors{1.0, 0.55, 0.35, 0.2};
  return factors[caseIndex(preset)];
}

// The mark drawn around a click.
enum class ClickHighlightStyle { none, ring, halo };
template <>
struct EnumTable<ClickHighlightStyle> {
  using E = ClickHighlightStyle;
  static constexpr std::array cases{EnumCase<E>{E::none, "none"}, EnumCase<E>{E::ring, "ring"},
                                    EnumCase<E>{E::halo, "halo"}};
};

// The motion trail behind a moving pointer.
enum class CursorTrailStyle { none, subtle, dynamic };
template <>
struct EnumTable<CursorTrailStyle> {
  using E = CursorTrailStyle;
  static constexpr std::array cases{EnumCase<E>{E::none, "none"}, EnumCase<E>{E::subtle, "subtle"},
                                    EnumCase<E>{E::dynamic, "dynamic"}};
};

// Who chooses the glyph: per instant from recent clicks and drags, or always `selectedGlyph`.
enum class CursorGlyphSelectionMode { automatic, manual };
template <>
struct EnumTable<CursorGlyphSelectionMode> {
  using E = CursorGlyphSelectionMode;
  static constexpr std::array cases{EnumCase<E>{E::automatic, "automatic"}, EnumCase<E>{E::manual, "manual"}};
};

// What is drawn at the pointer position.
enum class CursorBodyStyle { pointer, touch };
template <>
struct EnumTable<CursorBodyStyle> {
  using E = CursorBodyStyle;
  static constexpr std::array cases{EnumCase<E>{E::pointer, "pointer"}, EnumCase<E>{E::touch, "touch"}};
};

// What the pointer does after its last recorded activity.
enum class CursorEndBehavior { natural, stop, loopTail };
template <>
struct EnumTable<CursorEndBehavior> {
  using E = CursorEndBehavior;
  static constexpr std::array cases{EnumCase<E>{E::natural, "natural"}, EnumCase<E>{E::stop, "stop"},
                                    EnumCase<E>{E::loopTail, "loopTail"}};
};

// How the recorded pointer is redrawn. Aggregate construction and field writes store values
// unchanged.
//
// Member initializers are the read defaults, which are not a new recording's values.
struct CursorStyle {
  double sizeMultiplier = 1.4;  // [1, 2.5]
  CursorSmoothingPreset smoothing = CursorSmoothingPreset::medium;
  bool hideWhenIdle = true;
  ClickHighlightStyle clickHighlightStyle = ClickHighlightStyle::ring;
  double idleHideAfterSeconds = 1.2;  // at least 0.2; NaN becomes 0.2
  CursorBodyStyle bodyStyle = CursorBodyStyle::pointer;
  double shakeReduction = 0;             // [0, 1]; up to 0.001 means off
  double glyphStabilizationSeconds = 0;  // [0, 1.2]; up to 0.001 means off
  CursorEndBehavior endBehavior = CursorEndBehavior::natural;
  double endLoopDurationSeconds = 0.45;  // [0.12, 1.2]
  bool hideDuringZoomSegments = false;
  CursorGlyphSelectionMode glyphSelectionMode = CursorGlyphSelectionMode::automatic;
  CursorGlyphKind selectedGlyph = CursorGlyphKind::arrow;
  double clickHighlightDurationSeconds = 0.28;  // [0.08, 1.2]
  double clickHighlightIntensity = 0.95;        // [0, 1]
  CursorTrailStyle trailStyle = CursorTrailStyle::subtle;
  double trailLengthSeconds = 0.45;       // [0, 1.2]; 0.01 or less means no trail
  double trailIntensity = 0.65;           // [0, 1]; 0.001 or less means no trail
  double idleFadeDurationSeconds = 0.28;  // [0.05, 1]

  // The ranges `make` clamps the numbers into, for every writer that clamps them.
  struct Range {
    double lower;
    double upper;
    // `clampValue` into the range.
    constexpr double clamp(double value) const noexcept { return clampValue(value, lower, upper); }
  };
  static constexpr Range kSizeMultiplierRange{1, 2.5};
  static constexpr Range kShakeReductionRange{0, 1};
  static constexpr Range kGlyphStabilizationSecondsRange{0, 1.2};
  static constexpr Range kEndLoopDurationSecondsRange{0.12, 1.2};
  static constexpr Range kClickHighlightDurationSecondsRange{0.08, 1.2};
  static constexpr Range kClickHighlightIntensityRange{0, 1};
  static constexpr Range kTrailLengthSecondsRange{0, 1.2};
  static constexpr Range kTrailIntensityRange{0, 1};
  static constexpr Range kIdleFadeDurationSecondsRange{0.05, 1};
  // The idle-hide delay has only a lower bound.
  static constexpr double kLeastIdleHideAfterSeconds = 0.2;

  // Clamps every number into the range noted beside it in two steps (at or below the lower bound
  // → lower, then above the upper → upper); a NaN passes every clamp except the idle-hide
  // delay's. The rest is stored as given.
  static CursorStyle make(CursorStyle fields);

  // What a read gives every missing or null key (and the timeline a missing "cursorTrack").
  static CursorStyle readDefaults() { return {}; }

  friend bool operator==(const CursorStyle&, const CursorStyle&) = default;

  // Tolerant: every key is optional (missing or null → read default), then the numbers are
  // clamped as `make` does. A wrong JSON type or an unknown enumeration string fails.
  static CursorStyle fromJson(const JsonNode& node);
};

// The timeline's one cursor style.
struct CursorTrack {
  CursorStyle style;

  friend bool operator==(const CursorTrack&, const CursorTrack&) = default;

  // {"style"}, required.
  static CursorTrack fromJson(const JsonNode& node);
};

// All nineteen keys, always.
void to_json(Json& json, const CursorStyle& style);
void to_json(Json& json, const CursorTrack& track);

}  // namespace zividadaz

template <>
struct std::hash<zividadaz::CursorStyle> {
  std::size_t operator()(const zividadaz::CursorStyle& style) const noexcept;
};

template <>
struct std::hash<zividadaz::CursorTrack> {
  std::size_t operator()(const zividadaz::CursorTrack& track) const noexcept {
    return std::hash<zividadaz::CursorStyle>{}(track.style);
  }
};
