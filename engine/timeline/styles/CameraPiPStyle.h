#pragma once

#include <array>
#include <cstddef>
#include <functional>

#include "engine/support/values/EnumTable.h"
#include "engine/support/storage/JsonReader.h"
#include "engine/support/storage/JsonWriter.h"

namespace zividadaz {

// The corner the camera picture sits in.
enum class CameraPiPAnchor { topLeft, topRight, bottomLeft, bottomRight };

template <>
struct EnumTable<CameraPiPAnchor> {
  using E = CameraPiPAnchor;
  static constexpr std::array cases{EnumCase<E>{E::topLeft, "topLeft"}, EnumCase<E>{E::topRight, "topRight"},
                                    EnumCase<E>{E::bottomLeft, "bottomLeft"},
                                    EnumCase<E>{E::bottomRight, "bottomRight"}};
};

enum class CameraPiPShape { roundedRect, circle };

template <>
struct EnumTable<CameraPiPShape> {
  using E = CameraPiPShape;
  static constexpr std::array cases{EnumCase<E>{E::roundedRect, "roundedRect"}, EnumCase<E>{E::circle, "circle"}};
};

// Stays in its corner, or moves away from the zoom focus while the video is zoomed in.
enum class CameraPiPLayoutMode { fixed, focusAware };

template <>
struct EnumTable<CameraPiPLayoutMode> {
  using E = CameraPiPLayoutMode;
  static constexpr std::array cases{EnumCase<E>{E::fixed, "fixed"}, EnumCase<E>{E::focusAware, "focusAware"}};
};

// The backdrop behind the picture.
enum class CameraPiPBackgroundTreatment { none, plate, glow };

template <>
struct EnumTable<CameraPiPBackgroundTreatment> {
  using E = CameraPiPBackgroundTreatment;
  static constexpr std::array cases{EnumCase<E>{E::none, "none"}, EnumCase<E>{E::plate, "plate"},
                                    EnumCase<E>{E::glow, "glow"}};
};

// Whether and how the recorded camera picture is composited over the video. Aggregate
// construction and field writes store values unchanged.
//
// Member initializers are the read defaults, which are not a new project's values.
struct CameraPiPStyle {
  bool enabled = false;
  CameraPiPAnchor anchor = CameraPiPAnchor::bottomRight;
  double widthFraction = 0.24;         // of the canvas width, [0.1, 0.45]
  double marginFraction = 0.04;        // of the canvas's shorter side, [0.01, 0.2]
  double cornerRadiusFraction = 0.07;  // of the picture's shorter side, [0, 0.5]; a circle uses 0.5
  double shadowOpacity = 0.28;         // [0, 1]
  double borderOpacity = 0.25;         // [0, 1]
  double borderWidth = 2;              // [0, 10]
  CameraPiPShape shape = CameraPiPShape::roundedRect;
  CameraPiPLayoutMode layoutMode = CameraPiPLayoutMode::fixed;
  double focusReactionStrength = 0.7;  // [0, 1]
  CameraPiPBackgroundTreatment backgroundTreatment = CameraPiPBackgroundTreatment::none;

  // Clamps every number into the range noted beside it as `clampValue` does (a NaN passes); the
  // rest is stored as given.
  static CameraPiPStyle make(CameraPiPStyle fields);

  // What a read gives every missing or null key (and the timeline a missing "cameraPiPTrack").
  static CameraPiPStyle readDefaults() { return {}; }

  friend bool operator==(const CameraPiPStyle&, const CameraPiPStyle&) = default;

  // Tolerant: every key is optional (missing or null → read default), then the numbers are
  // clamped as `make` does. A wrong JSON type or an unknown enumeration string fails.
  static CameraPiPStyle fromJson(const JsonNode& node);
};

struct CameraPiPTrack {
  CameraPiPStyle style;

  friend bool operator==(const CameraPiPTrack&, const CameraPiPTrack&) = default;

  // {"style"}, required.
  static CameraPiPTrack fromJson(const JsonNode& node);
};

// All twelve keys, always.
void to_json(Json& json, const CameraPiPStyle& style);
void to_json(Json& json, const CameraPiPTrack& track);

}  // namespace zividadaz

template <>
struct std::hash<zividadaz::CameraPiPStyle> {
  std::size_t operator()(const zividadaz::CameraPiPStyle& style) const noexcept;
};

template <>
struct std::hash<zividadaz::CameraPiPTrack> {
  std::size_t operator()(const zividadaz::CameraPiPTrack& track) const noexcept {
    return std::hash<zividadaz::CameraPiPStyle>{}(track.style);
  }
};
