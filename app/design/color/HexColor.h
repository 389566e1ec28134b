#pragma once

#include <cstdint>
#include <string_view>

namespace zividadaz::app {

// An sRGB colour with its own alpha (0...1), made from a hex text. Free of Qt so the design
// rules can be tested and reused without a GUI.
struct HexColor {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  double alpha = 1.0;

  // The colour of a text of six hex digits, with or without a leading "#": characters that are
  // not ASCII letters or digits are trimmed from both ends first, then the leading hex digits
  // are read (a "0x" prefix is accepted). Any trimmed length other than six gives black; the
  // alpha is `opacity` as given.
  static HexColor parse(std::string_view text, double opacity = 1.0);

  // The same colour with its alpha multiplied by `factor`.
  HexColor withOpacity(double factor) const;

  friend bool operator==(const HexColor&, const HexColor&) = default;
};

inline constexpr HexColor kWhite{255, 255, 255, 1.0};
inline constexpr HexColor kBlack{0, 0, 0, 1.0};
inline constexpr HexColor kClear{0, 0, 0, 0.0};

}  // namespace zividadaz::app
