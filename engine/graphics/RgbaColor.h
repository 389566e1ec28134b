#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace zividadaz::graphics {

// A colour with straight (not premultiplied) components in 0...1.
struct RgbaColor {
  double red = 0;
  double green = 0;
  double blue = 0;
  double alpha = 1;

  // The colour of a text "RRGGBB" or "RRGGBBAA": white space and line breaks trimmed from both
  // ends, then one leading "#" dropped; the rest must be 6 or 8 characters forming one unsigned
  // hexadecimal number (one leading "+" is allowed, and "-" before a zero). Else none.
  static std::optional<RgbaColor> fromHex(std::string_view text);

  // Premultiplied 8-bit bytes in memory order B, G, R, A (components clamped into 0...1).
  std::uint32_t premultipliedBgra() const noexcept;

  friend bool operator==(const RgbaColor&, const RgbaColor&) = default;
};

}  // namespace zividadaz::graphics
