#include "app/design/controls/StudioBadgeLook.h"

namespace zividadaz::app {

DesignColor studioBadgeToneColor(StudioBadgeTone tone) {
  switch (tone) {
    case StudioBadgeTone::neutral:
      return DesignColor::palette(PaletteColor::primaryText);
    case StudioBadgeTone::accent:
      return DesignColor::palette(PaletteColor::accentStrong);
    case StudioBadgeTone::cool:
      return DesignColor::palette(PaletteColor::accentCool);
    case StudioBadgeTone::success:
      return DesignColor::palette(PaletteColor::success);
    case StudioBadgeTone::warning:
      return DesignColor::palette(PaletteColor::warning);
    case StudioBadgeTone::danger:
      break;
  }
  return DesignColor::palette(PaletteColor::danger);
}

StudioBadgeLook studioBadgeLook(StudioBadgeTone tone, StudioBadgeDensity density) {
  const bool compact = density == StudioBadgeDensity::compact;
  const bool neutral = tone == StudioBadgeTone::neutral;
  StudioBadgeLook look;
  look.spacing = compact ? 4 : 5;
  look.dotSize = compact ? 3.5 : 4;
  look.fontSize = compact ? 10 : 9.5;
  look.horizontalPadding = compact ? 7 : 8;
  look.verticalPadding = compact ? 3 : 4;
  if (neutral) {
    look.tint = DesignColor::fixed(kWhite, compact ? 0.68 : 0.82);
    look.text = DesignColor::palette(compact ? PaletteColor::secondaryText : PaletteColor::primaryText);
  } else {
    look.tint = studioBadgeToneColor(tone);
    look.text = look.tint;
  }
  const double tintFill = compact ? (neutral ? 0.05 : 0.1) : (neutral ? 0.06 : 0.14);
  const double tintBorder = compact ? (neutral ? 0.12 : 0.22) : (neutral ? 0.16 : 0.28);
  look.fill = {DesignColor::palette(PaletteColor::panelBackground, compact ? 0.72 : 0.88), look.tint.scaled(tintFill)};
  look.border = look.tint.scaled(tintBorder);
  return look;
}

}  // namespace zividadaz::app
