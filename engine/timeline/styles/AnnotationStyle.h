#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <string>

#include "engine/support/values/EnumTable.h"
#include "engine/support/storage/JsonReader.h"
#include "engine/support/storage/JsonWriter.h"

namespace zividadaz {

enum class AnnotationType { text, image, figure };

template <>
struct EnumTable<AnnotationType> {
  using E = AnnotationType;
  static constexpr std::array cases{EnumCase<E>{E::text, "text"}, EnumCase<E>{E::image, "image"},
                                    EnumCase<E>{E::figure, "figure"}};
};

enum class AnnotationTextAlignment { leading, center, trailing };

template <>
struct EnumTable<AnnotationTextAlignment> {
  using E = AnnotationTextAlignment;
  static constexpr std::array cases{EnumCase<E>{E::leading, "leading"}, EnumCase<E>{E::center, "center"},
                                    EnumCase<E>{E::trailing, "trailing"}};
};

enum class AnnotationFontWeight { regular, semibold, bold };

template <>
struct EnumTable<AnnotationFontWeight> {
  using E = AnnotationFontWeight;
  static constexpr std::array cases{EnumCase<E>{E::regular, "regular"}, EnumCase<E>{E::semibold, "semibold"},
                                    EnumCase<E>{E::bold, "bold"}};
};

enum class AnnotationFigureShape { arrow, rectangle, circle };

template <>
struct EnumTable<AnnotationFigureShape> {
  using E = AnnotationFigureShape;
  static constexpr std::array cases{EnumCase<E>{E::arrow, "arrow"}, EnumCase<E>{E::rectangle, "rectangle"},
                                    EnumCase<E>{E::circle, "circle"}};
};

enum class AnnotationArrowDirection { up, down, left, right, upLeft, upRight, downLeft, downRight };

template <>
struct EnumTable<AnnotationArrowDirection> {
  using E = AnnotationArrowDirection;
  static constexpr std::array cases{EnumCase<E>{E::up, "up"},
                                    EnumCase<E>{E::down, "down"},
                                    EnumCase<E>{E::left, "left"},
                                    EnumCase<E>{E::right, "right"},
                                    EnumCase<E>{E::upLeft, "upLeft"},
                                    EnumCase<E>{E::upRight, "upRight"},
                                    EnumCase<E>{E::downLeft, "downLeft"},
                                    EnumCase<E>{E::downRight, "downRight"}};
};

// Shape and direction of a figure annotation.
struct AnnotationFigureData {
  AnnotationFigureShape shape = AnnotationFigureShape::arrow;
  AnnotationArrowDirection direction = AnnotationArrowDirection::up;

  friend bool operator==(const AnnotationFigureData&, const AnnotationFigureData&) = default;

  // Strict: "shape" and "direction" required.
  static AnnotationFigureData fromJson(const JsonNode& node);
};

// The look of an annotation. Colours ("#RRGGBB") are neither checked nor normalised. Aggregate
// construction, field writes and JSON reading store values unchanged.
struct AnnotationStyle {
  std::string textColorHex;
  std::string fillColorHex;
  std::string strokeColorHex;
  double fontSize = 12;  // [12, 96]
  AnnotationFontWeight fontWeight = AnnotationFontWeight::regular;
  AnnotationTextAlignment textAlignment = AnnotationTextAlignment::leading;
  double borderRadius = 0;   // [0, 48]
  double strokeWidth = 1;    // [1, 18]
  double shadowOpacity = 0;  // [0, 1]

  // Clamps each number into the range noted beside it as `clampValue` does (a NaN passes); the
  // rest is stored as given.
  static AnnotationStyle make(AnnotationStyle fields);

  friend bool operator==(const AnnotationStyle&, const AnnotationStyle&) = default;

  // Strict: all nine keys required.
  static AnnotationStyle fromJson(const JsonNode& node);
};

void to_json(Json& json, const AnnotationFigureData& figure);
void to_json(Json& json, const AnnotationStyle& style);

}  // namespace zividadaz

template <>
struct std::hash<zividadaz::AnnotationFigureData> {
  std::size_t operator()(const zividadaz::AnnotationFigureData& figure) const noexcept;
};

template <>
struct std::hash<zividadaz::AnnotationStyle> {
  std::size_t operator()(const zividadaz::AnnotationStyle& style) const noexcept;
};
