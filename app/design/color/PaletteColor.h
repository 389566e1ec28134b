#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "app/design/color/DynamicColor.h"

namespace zividadaz::app {

// The entries of the app-wide palette, in declaration order.
enum class PaletteColor {
  background,
  backgroundTop,
  backgroundBottom,
  backgroundBeam,
  workspace,
  panelBackground,
  panelElevated,
  panelSecondary,
  panelBorder,
  panelHighlight,
  panelGlow,
  insetBackground,
  insetBorder,
  fieldBackground,
  fieldBorder,
  fieldFocus,
  grid,
  primaryText,
  secondaryText,
  tertiaryText,
  accent,
  accentStrong,
  accentCool,
  success,
  warning,
  danger,
  shadow,
};

struct PaletteEntry {
  PaletteColor id;
  std::string_view name;
  DynamicColor colour;
};

inline constexpr std::size_t kPaletteEntryCount = 27;

// Every entry in declaration order; entry i has `id` == PaletteColor(i).
const std::array<PaletteEntry, kPaletteEntryCount>& paletteEntries();

const DynamicColor& paletteColor(PaletteColor id);

}  // namespace zividadaz::app
