#include "app/shell/controls/ShellStripLook.h"

namespace zividadaz::app {

ShellStripLook shellStripLook(ShellStrip strip, ShellStripAxis axis) {
  const bool readout = strip == ShellStrip::readout;
  const bool row = axis == ShellStripAxis::horizontal;
  ShellStripLook look;
  look.background = {DesignColor::palette(PaletteColor::panelBackground, readout ? 0.28 : 0.24),
                     DesignColor::palette(PaletteColor::insetBackground, readout ? 0.22 : 0.18)};
  look.border = DesignColor::palette(PaletteColor::panelBorder, readout ? 0.32 : 0.28);
  look.divider = DesignColor::palette(PaletteColor::panelBorder, 0.42);
  look.padding = row ? 4 : 0;
  look.dividerInset = row ? (readout ? 6 : 8) : 0;
  return look;
}

DesignColor readoutToneColour(StudioBadgeTone tone) {
  switch (tone) {
    case StudioBadgeTone::neutral: return DesignColor::palette(PaletteColor::primaryText);
    case StudioBadgeTone::accent: return DesignColor::palette(PaletteColor::accentStrong);
    case StudioBadgeTone::cool: return DesignColor::palette(PaletteColor::accentCool);
    case StudioBadgeTone::success: return DesignColor::palette(PaletteColor::success);
    case StudioBadgeTone::warning: return DesignColor::palette(PaletteColor::warning);
    case StudioBadgeTone::danger: return DesignColor::palette(PaletteColor::danger);
  }
  return DesignColor::palette(PaletteColor::primaryText);
}

}  // namespace zividadaz::app
