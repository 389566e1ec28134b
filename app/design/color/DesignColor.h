#pragma once

#include <variant>

#include "app/design/color/DynamicColor.h"
#include "app/design/color/HexColor.h"
#include "app/design/color/PaletteColor.h"

namespace zividadaz::app {

// A colour of the design rules before the appearance is known: a palette entry, a fixed colour or
// a pair of its own for the two appearances, with an extra opacity that multiplies the base
// colour's own alpha.
struct DesignColor {
  std::variant<PaletteColor, HexColor, DynamicColor> base = kClear;
  double opacity = 1.0;

  static DesignColor palette(PaletteColor entry, double opacity = 1.0) { return {entry, opacity}; }
  static DesignColor fixed(HexColor colour, double opacity = 1.0) { return {colour, opacity}; }
  static DesignColor dynamic(DynamicColor colour, double opacity = 1.0) { return {colour, opacity}; }
  // The ink of texts and marks on an accent fill (a selected chip or tab, a cool or destructive
  // button): white on the deep fills of the light appearance, black at `darkOpacity` on the pale
  // ones of the dark appearance, so it reads at 4.5:1 on either.
  static DesignColor accentInk(double darkOpacity) {
    return dynamic({"#FFFFFF", "#000000", 1.0, darkOpacity});
  }
  // The mark a toggle draws on its fill: the check of a checked box and the knob of a switch,
  // on its accent track and on its mid-grey one alike. The accent ink, fuller than a text's: white
  // would barely show on the pale accent and grey of the dark appearance.
  static DesignColor toggleMark() { return accentInk(0.82); }

  // The same base with the opacity multiplied by `factor`.
  DesignColor scaled(double factor) const { return {base, opacity * factor}; }

  HexColor resolve(Appearance appearance) const;

  friend bool operator==(const DesignColor&, const DesignColor&) = default;
};

// A two-stop linear gradient from the top-leading to the bottom-trailing corner.
struct DiagonalFill {
  DesignColor first;
  DesignColor second;

  friend bool operator==(const DiagonalFill&, const DiagonalFill&) = default;
};

}  // namespace zividadaz::app
