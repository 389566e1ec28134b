#pragma once

#include <array>
#include <string_view>

#include "engine/support/values/EnumTable.h"

namespace zividadaz {

// The five output frame shapes, in this order.
enum class AspectPreset { horizontal16x9, vertical9x16, square1x1, horizontal4x3, vertical3x4 };

template <>
struct EnumTable<AspectPreset> {
  static constexpr std::array cases{
      EnumCase<AspectPreset>{AspectPreset::horizontal16x9, "horizontal16x9"},
      EnumCase<AspectPreset>{AspectPreset::vertical9x16, "vertical9x16"},
      EnumCase<AspectPreset>{AspectPreset::square1x1, "square1x1"},
      EnumCase<AspectPreset>{AspectPreset::horizontal4x3, "horizontal4x3"},
      EnumCase<AspectPreset>{AspectPreset::vertical3x4, "vertical3x4"},
  };
};

// "Wide", "Vertical", "Square", "Classic", "Tall".
constexpr std::string_view title(AspectPreset preset) {
  constexpr std::array<std::string_view, 5> titles{"Wide", "Vertical", "Square", "Classic", "Tall"};
  return titles[caseIndex(preset)];
}

// "16:9", "9:16", "1:1", "4:3", "3:4".
constexpr std::string_view ratioLabel(AspectPreset preset) {
  constexpr std::array<std::string_view, 5> labels{"16:9", "9:16", "1:1", "4:3", "3:4"};
  return labels[caseIndex(preset)];
}

// Width divided by height.
constexpr double aspectRatio(AspectPreset preset) {
  constexpr std::array<double, 5> ratios{16.0 / 9.0, 9.0 / 16.0, 1.0, 4.0 / 3.0, 0.75};
  return ratios[caseIndex(preset)];
}

}  // namespace zividadaz
