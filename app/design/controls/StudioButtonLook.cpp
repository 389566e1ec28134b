#include "app/design/controls/StudioButtonLook.h"

namespace zividadaz::app {
namespace {

// An opacity at rest and while pressed.
struct PressOpacity {
  double normal;
  double pressed;
  double at(bool isPressed) const { return isPressed ? pressed : normal; }
};

struct ToneRow {
  DesignColor first;
  PressOpacity firstOpacity;
  DesignColor second;
  PressOpacity secondOpacity;
  DesignColor border;
  PressOpacity borderOpacity;
  DesignColor foreground;
};

DesignColor entry(PaletteColor colour, double opacity = 1.0) {
  return DesignColor::palette(colour, opacity);
}

ToneRow studioRow(StudioButtonTone tone) {
  switch (tone) {
    case StudioButtonTone::primary:
      return {entry(PaletteColor::accent), {0.98, 0.88}, DesignColor::fixed(HexColor::parse("#F5E6C6")), {0.98, 0.88},
              entry(PaletteColor::accent), {0.52, 0.42}, DesignColor::fixed(kBlack, 0.82)};
    case StudioButtonTone::secondary:
      return {entry(PaletteColor::panelSecondary), {0.96, 0.9}, entry(PaletteColor::panelBackground), {0.98, 0.94},
              entry(PaletteColor::panelBorder), {0.82, 0.68}, entry(PaletteColor::primaryText)};
    case StudioButtonTone::ghost:
      return {entry(PaletteColor::insetBackground), {0.42, 0.54}, DesignColor::fixed(kWhite), {0.01, 0.03},
              DesignColor::fixed(kWhite), {0.12, 0.08}, entry(PaletteColor::primaryText)};
    case StudioButtonTone::destructive:
      return {entry(PaletteColor::danger), {0.94, 0.86}, entry(PaletteColor::danger), {0.92, 0.84},
              entry(PaletteColor::danger), {0.68, 0.58}, DesignColor::accentInk(0.82)};
    case StudioButtonTone::cool:
      break;
  }
  return {entry(PaletteColor::accentStrong), {0.96, 0.88}, entry(PaletteColor::accentCool), {0.98, 0.9},
          entry(PaletteColor::accentStrong), {0.56, 0.46}, DesignColor::accentInk(0.82)};
}

DesignColor studioShadowColour(StudioButtonTone tone) {
  switch (tone) {
    case StudioButtonTone::primary:
      return entry(PaletteColor::accent);
    case StudioButtonTone::secondary:
    case StudioButtonTone::ghost:
      return DesignColor::fixed(kBlack);
    case StudioButtonTone::destructive:
      return entry(PaletteColor::danger);
    case StudioButtonTone::cool:
      break;
  }
  return entry(PaletteColor::accentStrong);
}

ToneRow utilityRow(StudioUtilityButtonTone tone) {
  switch (tone) {
    case StudioUtilityButtonTone::subtle:
      return {entry(PaletteColor::panelSecondary), {0.72, 0.62}, entry(PaletteColor::panelBackground), {0.82, 0.72},
              entry(PaletteColor::panelBorder), {0.68, 0.54}, entry(PaletteColor::primaryText)};
    case StudioUtilityButtonTone::accent:
      return {entry(PaletteColor::accentCool), {0.18, 0.12}, entry(PaletteColor::panelBackground), {0.84, 0.76},
              entry(PaletteColor::accentCool), {0.4, 0.26}, entry(PaletteColor::accentCool)};
    case StudioUtilityButtonTone::destructive:
      break;
  }
  return {entry(PaletteColor::danger), {0.14, 0.1}, entry(PaletteColor::panelBackground), {0.84, 0.76},
          entry(PaletteColor::danger), {0.34, 0.22}, entry(PaletteColor::danger)};
}

// The colours both styles take from their tone's row, and the press scale and fade they share in
// form (with their own numbers).
template <class Look>
Look lookFromRow(const ToneRow& row, ButtonState state, double pressedScale, double disabledOpacity) {
  Look look;
  look.fillFirst = row.first.scaled(row.firstOpacity.at(state.pressed));
  look.fillSecond = row.second.scaled(row.secondOpacity.at(state.pressed));
  look.border = row.border.scaled(row.borderOpacity.at(state.pressed));
  look.foreground = row.foreground;
  look.scale = state.pressed && !state.reduceMotion ? pressedScale : 1.0;
  look.opacity = state.enabled ? 1.0 : disabledOpacity;
  return look;
}

}  // namespace

StudioButtonLook studioButtonLook(StudioButtonTone tone, ButtonState state) {
  const bool pressed = state.pressed;
  auto look = lookFromRow<StudioButtonLook>(studioRow(tone), state, 0.986, 0.46);
  look.highlight = DesignColor::fixed(kWhite, pressed ? 0.05 : 0.12);
  look.shadow = state.enabled ? studioShadowColour(tone).scaled(pressed ? 0.08 : 0.16) : DesignColor::fixed(kClear);
  look.shadowRadius = pressed ? 4 : 7;
  look.shadowOffsetY = pressed ? 2 : 4;
  return look;
}

StudioUtilityButtonLook studioUtilityButtonLook(StudioUtilityButtonTone tone, ButtonState state) {
  return lookFromRow<StudioUtilityButtonLook>(utilityRow(tone), state, 0.985, 0.42);
}

DesignColor primaryButtonDotColour(StudioButtonTone tone) {
  switch (tone) {
    case StudioButtonTone::primary: return entry(PaletteColor::accent);
    case StudioButtonTone::secondary: return entry(PaletteColor::secondaryText);
    case StudioButtonTone::ghost: return entry(PaletteColor::secondaryText, 0.75);
    case StudioButtonTone::destructive: return entry(PaletteColor::danger);
    case StudioButtonTone::cool: return entry(PaletteColor::accentStrong);
  }
  return entry(PaletteColor::accent);
}

}  // namespace zividadaz::app
