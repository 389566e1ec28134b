#include "app/design/compact/InspectorCompactChrome.h"

namespace zividadaz::app {

DesignColor InspectorCompactChrome::accentColor(StudioBadgeTone tone) {
  return studioBadgeToneColor(tone);
}

DiagonalFill InspectorCompactChrome::chipBackground(ChipSelection selection) {
  if (selection == ChipSelection::selected) {
    return {DesignColor::palette(PaletteColor::accentStrong, 0.94), DesignColor::palette(PaletteColor::accentCool, 0.98)};
  }
  return {DesignColor::palette(PaletteColor::insetBackground), DesignColor::palette(PaletteColor::panelBackground, 0.92)};
}

DesignColor InspectorCompactChrome::chipBorderColor(ChipSelection selection, StudioBadgeTone tone) {
  if (selection == ChipSelection::selected) {
    return DesignColor::palette(PaletteColor::accentStrong, 0.34);
  }
  return accentColor(tone).scaled(tone == StudioBadgeTone::neutral ? 0.18 : 0.26);
}

DesignColor InspectorCompactChrome::chipForegroundColor(ChipSelection selection, StudioBadgeTone tone) {
  if (selection == ChipSelection::selected) {
    return DesignColor::accentInk(0.84);
  }
  return accentColor(tone);
}

DesignColor InspectorCompactChrome::chipCheckMarkColor() { return DesignColor::accentInk(0.68); }

DiagonalFill InspectorCompactChrome::rowBackground() {
  return {DesignColor::palette(PaletteColor::insetBackground), DesignColor::palette(PaletteColor::panelBackground, 0.94)};
}

DiagonalFill InspectorCompactChrome::disclosureBackground() {
  return {DesignColor::palette(PaletteColor::panelSecondary, 0.92), DesignColor::palette(PaletteColor::panelBackground, 0.98)};
}

DiagonalFill InspectorCompactChrome::valueBadgeBackground() {
  return {DesignColor::palette(PaletteColor::panelBackground, 0.92),
          DesignColor::palette(PaletteColor::insetBackground, 0.96)};
}

}  // namespace zividadaz::app
