#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "engine/support/values/EnumTable.h"
#include "engine/support/storage/JsonReader.h"
#include "engine/support/storage/JsonWriter.h"

namespace zividadaz {

// What the mark shows.
enum class WatermarkKind { text, image };

template <>
struct EnumTable<WatermarkKind> {
  using E = WatermarkKind;
  static constexpr std::array cases{EnumCase<E>{E::text, "text"}, EnumCase<E>{E::image, "image"}};
};

// Where the mark sits in the frame.
enum class WatermarkAnchor { topLeft, topRight, bottomLeft, bottomRight, center };

template <>
struct EnumTable<WatermarkAnchor> {
  using E = WatermarkAnchor;
  static constexpr std::array cases{EnumCase<E>{E::topLeft, "topLeft"}, EnumCase<E>{E::topRight, "topRight"},
                                    EnumCase<E>{E::bottomLeft, "bottomLeft"},
                                    EnumCase<E>{E::bottomRight, "bottomRight"}, EnumCase<E>{E::center, "center"}};
};

// A text or image mark laid over every frame. Aggregate construction, field writes and JSON
// reading store values unchanged.
struct WatermarkStyle {
  bool enabled = false;
  WatermarkKind kind = WatermarkKind::text;
  std::string text;                      // white space and line breaks trimmed from both ends
  std::optional<std::string> imagePath;  // trimmed when present; may end up empty (read as no image)
  double opacity = 0;                    // [0, 1]
  double widthFraction = 0;              // of the frame width, [0.08, 0.5]
  double marginFraction = 0;             // of the frame size, [0, 0.2]
  WatermarkAnchor anchor = WatermarkAnchor::bottomRight;
  bool shadowEnabled = false;

  // The fields of a style, with the text and the image path borrowed until `make` returns.
  struct Fields {
    bool enabled = false;
    WatermarkKind kind = WatermarkKind::text;
    std::string_view text;
    std::optional<std::string_view> imagePath;
    double opacity = 0;
    double widthFraction = 0;
    double marginFraction = 0;
    WatermarkAnchor anchor = WatermarkAnchor::bottomRight;
    bool shadowEnabled = false;
  };

  // Trims the text and a present image path as noted beside them; clamps every number into the
  // range noted beside it as `clampValue` does (a NaN passes); the rest is stored as given.
  static WatermarkStyle make(Fields fields);

  // Disabled text mark "Zividadaz", opacity 0.28, width 0.18, margin 0.035, bottom right, with
  // shadow: a new project's mark and that of a timeline read without a watermark track.
  static WatermarkStyle defaultStyle();

  friend bool operator==(const WatermarkStyle&, const WatermarkStyle&) = default;

  // Strict: every key but "imagePath" is required (missing or null "imagePath" gives none).
  static WatermarkStyle fromJson(const JsonNode& node);
};

struct WatermarkTrack {
  WatermarkStyle style;

  friend bool operator==(const WatermarkTrack&, const WatermarkTrack&) = default;

  // {"style"}, required.
  static WatermarkTrack fromJson(const JsonNode& node);
};

// "imagePath" is written only when present.
void to_json(Json& json, const WatermarkStyle& style);
void to_json(Json& json, const WatermarkTrack& track);

}  // namespace zividadaz

template <>
struct std::hash<zividadaz::WatermarkStyle> {
  std::size_t operator()(const zividadaz::WatermarkStyle& style) const noexcept;
};

template <>
struct std::hash<zividadaz::WatermarkTrack> {
  std::size_t operator()(const zividadaz::WatermarkTrack& track) const noexcept {
    return std::hash<zividadaz::WatermarkStyle>{}(track.style);
  }
};
