#include "app/design/color/PaletteColor.h"

namespace zividadaz::app {
namespace {

constexpr std::array<PaletteEntry, kPaletteEntryCount> kEntries{{
  {PaletteColor::background, "background", {"#F3F5F8", "#171A1F", 1, 1}},
  {PaletteColor::backgroundTop, "backgroundTop", {"#FCFDFF", "#20242B", 1, 1}},
  {PaletteColor::backgroundBottom, "backgroundBottom", {"#E7EBF2", "#111419", 1, 1}},
  {PaletteColor::backgroundBeam, "backgroundBeam", {"#CBD7EA", "#334152", 1, 1}},
  {PaletteColor::workspace, "workspace", {"#EEF1F5", "#1A1F26", 1, 1}},
  {PaletteColor::panelBackground, "panelBackground", {"#FFFFFF", "#1F252D", 0.94, 0.94}},
  {PaletteColor::panelElevated, "panelElevated", {"#FFFFFF", "#262D36", 0.98, 0.98}},
  {PaletteColor::panelSecondary, "panelSecondary", {"#F6F8FB", "#2C333D", 0.92, 0.92}},
  {PaletteColor::panelBorder, "panelBorder", {"#5C6B7E", "#667586", 0.18, 0.34}},
  {PaletteColor::panelHighlight, "panelHighlight", {"#FFFFFF", "#FFFFFF", 0.46, 0.08}},
  {PaletteColor::panelGlow, "panelGlow", {"#6E8FC7", "#A9BFDF", 0.06, 0.04}},
  {PaletteColor::insetBackground, "insetBackground", {"#F0F4F8", "#151A20", 0.96, 0.96}},
  {PaletteColor::insetBorder, "insetBorder", {"#1A2532", "#FFFFFF", 0.06, 0.08}},
  {PaletteColor::fieldBackground, "fieldBackground", {"#FFFFFF", "#11161C", 0.98, 0.98}},
  {PaletteColor::fieldBorder, "fieldBorder", {"#607287", "#6E8093", 0.18, 0.36}},
  {PaletteColor::fieldFocus, "fieldFocus", {"#6387D9", "#D9E7FF", 0.22, 0.28}},
  {PaletteColor::grid, "grid", {"#111827", "#FFFFFF", 0.06, 0.045}},
  {PaletteColor::primaryText, "primaryText", {"#1B232E", "#F4F7FB", 1, 1}},
  {PaletteColor::secondaryText, "secondaryText", {"#4A5563", "#C5D0DC", 1, 1}},
  {PaletteColor::tertiaryText, "tertiaryText", {"#5E6977", "#AEB9C7", 1, 1}},
  {PaletteColor::accent, "accent", {"#F2C67A", "#E8C98E", 1, 1}},
  {PaletteColor::accentStrong, "accentStrong", {"#335DB5", "#B9D0FF", 1, 1}},
  {PaletteColor::accentCool, "accentCool", {"#365B9C", "#E8F1FF", 1, 1}},
  {PaletteColor::success, "success", {"#2E7151", "#8FD1A8", 1, 1}},
  {PaletteColor::warning, "warning", {"#895B1F", "#E7BB74", 1, 1}},
  {PaletteColor::danger, "danger", {"#B0352C", "#FF7A6E", 1, 1}},
  {PaletteColor::shadow, "shadow", {"#0B1625", "#000000", 0.16, 0.42}},
}};

constexpr bool idsFollowDeclarationOrder() {
  for (std::size_t i = 0; i < kEntries.size(); ++i) {
    if (static_cast<std::size_t>(kEntries[i].id) != i) return false;
  }
  return true;
}
static_assert(idsFollowDeclarationOrder());

}  // namespace

const std::array<PaletteEntry, kPaletteEntryCount>& paletteEntries() {
  return kEntries;
}

const DynamicColor& paletteColor(PaletteColor id) {
  return kEntries[static_cast<std::size_t>(id)].colour;
}

}  // namespace zividadaz::app
