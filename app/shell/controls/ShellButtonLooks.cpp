#include "app/shell/controls/ShellButtonLooks.h"

namespace zividadaz::app {
namespace {

DesignColor palette(PaletteColor entry, double opacity = 1) { return DesignColor::palette(entry, opacity); }
DesignColor fixed(HexColor colour, double opacity = 1) { return DesignColor::fixed(colour, opacity); }
DesignColor hex(const char* text, double opacity = 1) { return fixed(HexColor::parse(text), opacity); }

}  // namespace

DesignColor shellInkColour(StudioButtonTone tone) {
  switch (tone) {
    case StudioButtonTone::primary: return fixed(kBlack, 0.82);
    case StudioButtonTone::cool: return DesignColor::accentInk(0.82);
    default: return palette(PaletteColor::primaryText);
  }
}

HeroRecordButtonLook heroRecordButtonLook(StudioButtonTone tone, bool isRecording, bool enabled) {
  HeroRecordButtonLook look;
  DesignColor shadow;
  switch (tone) {
    case StudioButtonTone::primary:
      look.background = {palette(PaletteColor::accent, 0.96), hex("#F5E6C6", 0.98)};
      look.border = palette(PaletteColor::accent, 0.42);
      look.tileFill = fixed(kBlack, 0.14);
      shadow = palette(PaletteColor::accent);
      break;
    case StudioButtonTone::secondary:
      look.background = {palette(PaletteColor::panelSecondary), palette(PaletteColor::panelBackground)};
      look.border = palette(PaletteColor::panelBorder, 0.78);
      look.tileFill = fixed(kBlack, 0.18);
      shadow = fixed(kBlack);
      break;
    case StudioButtonTone::ghost:
      look.background = {palette(PaletteColor::panelElevated), palette(PaletteColor::panelBackground)};
      look.border = fixed(kWhite, 0.10);
      look.tileFill = fixed(kBlack, 0.18);
      shadow = fixed(kBlack);
      break;
    case StudioButtonTone::destructive:
      look.background = {palette(PaletteColor::danger, 0.96), palette(PaletteColor::danger, 0.94)};
      look.border = fixed(kWhite, 0.14);
      look.tileFill = fixed(kWhite, 0.14);
      shadow = palette(PaletteColor::danger);
      break;
    case StudioButtonTone::cool:
      look.background = {palette(PaletteColor::accentStrong, 0.96), palette(PaletteColor::accentCool, 0.96)};
      look.border = palette(PaletteColor::accentStrong, 0.46);
      look.tileFill = fixed(kBlack, 0.12);
      shadow = palette(PaletteColor::accentStrong);
      break;
  }
  // The destructive fill is the danger colour itself, deep or pale with the appearance.
  look.ink = tone == StudioButtonTone::destructive ? DesignColor::accentInk(0.82) : shellInkColour(tone);
  look.shadow = enabled ? shadow.scaled(isRecording ? 0.36 : 0.22) : fixed(kClear);
  look.shadowRadius = isRecording ? 16 : 10;
  look.shadowOffsetY = isRecording ? 9 : 6;
  look.opacity = enabled ? 1 : 0.46;
  if (isRecording) {
    look.glyph = HeroGlyph::pulsingSquare;
  } else {
    look.glyph = tone == StudioButtonTone::secondary ? HeroGlyph::xmark : HeroGlyph::dot;
  }
  return look;
}

ShellActionButtonLook shellActionButtonLook(StudioButtonTone tone, bool enabled) {
  ShellActionButtonLook look;
  switch (tone) {
    case StudioButtonTone::primary:
      look.background = {palette(PaletteColor::accent, 0.96), hex("#F5E6C6", 0.98)};
      look.border = palette(PaletteColor::accent, 0.62);
      look.iconBackground = {fixed(kWhite, 0.18), fixed(kWhite, 0.08)};
      look.iconColour = fixed(kBlack, 0.82);
      break;
    case StudioButtonTone::secondary:
      look.background = {palette(PaletteColor::panelSecondary), palette(PaletteColor::panelBackground)};
      look.border = palette(PaletteColor::panelBorder, 0.74);
      look.iconBackground = {palette(PaletteColor::accent, 0.18), palette(PaletteColor::accent, 0.08)};
      look.iconColour = palette(PaletteColor::primaryText);
      break;
    case StudioButtonTone::ghost:
      look.background = {palette(PaletteColor::insetBackground, 0.78), palette(PaletteColor::insetBackground, 0.78)};
      look.border = fixed(kWhite, 0.08);
      look.iconBackground = {palette(PaletteColor::accent, 0.10), palette(PaletteColor::accent, 0.04)};
      look.iconColour = palette(PaletteColor::primaryText);
      break;
    case StudioButtonTone::destructive:
      look.background = {hex("#2C1D1A", 0.96), palette(PaletteColor::panelBackground, 0.96)};
      look.border = palette(PaletteColor::danger, 0.56);
      look.iconBackground = {palette(PaletteColor::danger, 0.18), palette(PaletteColor::danger, 0.08)};
      look.iconColour = palette(PaletteColor::danger);
      break;
    case StudioButtonTone::cool:
      look.background = {palette(PaletteColor::accentStrong, 0.94), palette(PaletteColor::accentCool, 0.98)};
      look.border = palette(PaletteColor::accentStrong, 0.68);
      look.iconBackground = {palette(PaletteColor::accentStrong, 0.18), palette(PaletteColor::accentStrong, 0.08)};
      look.iconColour = DesignColor::accentInk(0.82);
      break;
  }
  look.ink = shellInkColour(tone);
  look.opacity = enabled ? 1 : 0.45;
  return look;
}

WorkspaceTabButtonLook workspaceTabButtonLook(bool isSelected) {
  if (isSelected) {
    return {{palette(PaletteColor::accentStrong, 0.92), palette(PaletteColor::accentCool, 0.98)},
            palette(PaletteColor::accentStrong, 0.36),
            DesignColor::accentInk(0.84)};
  }
  return {{palette(PaletteColor::insetBackground, 0.92), palette(PaletteColor::panelBackground, 0.86)},
          palette(PaletteColor::insetBorder),
          palette(PaletteColor::secondaryText)};
}

}  // namespace zividadaz::app
