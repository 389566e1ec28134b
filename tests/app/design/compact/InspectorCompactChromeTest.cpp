// Chip, row, disclosure and value badge colours by tone and selection.
#include <gtest/gtest.h>

#include "app/design/compact/InspectorCompactChrome.h"

namespace zividadaz::app {
namespace inspector_compact_chrome_test {

using Chrome = InspectorCompactChrome;

constexpr StudioBadgeTone kTones[] = {StudioBadgeTone::neutral, StudioBadgeTone::accent,  StudioBadgeTone::cool,
                                      StudioBadgeTone::success, StudioBadgeTone::warning, StudioBadgeTone::danger};

TEST(InspectorCompactChromeTest, ASelectedChipLooksTheSameForEveryTone) {
  for (const StudioBadgeTone tone : kTones) {
    SCOPED_TRACE(static_cast<int>(tone));
    EXPECT_EQ(Chrome::chipBorderColor(ChipSelection::selected, tone), DesignColor::palette(PaletteColor::accentStrong, 0.34));
    EXPECT_EQ(Chrome::chipForegroundColor(ChipSelection::selected, tone), DesignColor::accentInk(0.84));
  }
  // Pale blues under near-black in the dark appearance, deep ones under white in the light one.
  const DiagonalFill selected = Chrome::chipBackground(ChipSelection::selected);
  EXPECT_EQ(selected.first.resolve(Appearance::dark), (HexColor{0xB9, 0xD0, 0xFF, 0.94}));
  EXPECT_EQ(selected.second.resolve(Appearance::dark), (HexColor{0xE8, 0xF1, 0xFF, 0.98}));
  EXPECT_EQ(Chrome::chipForegroundColor(ChipSelection::selected, StudioBadgeTone::neutral).resolve(Appearance::dark),
            (HexColor{0, 0, 0, 0.84}));
  EXPECT_EQ(selected.first.resolve(Appearance::light), (HexColor{0x33, 0x5D, 0xB5, 0.94}));
  EXPECT_EQ(selected.second.resolve(Appearance::light), (HexColor{0x36, 0x5B, 0x9C, 0.98}));
  EXPECT_EQ(Chrome::chipForegroundColor(ChipSelection::selected, StudioBadgeTone::neutral).resolve(Appearance::light),
            kWhite);
}

TEST(InspectorCompactChromeTest, AnUnselectedChipSpeaksInItsTone) {
  EXPECT_EQ(Chrome::chipBorderColor(ChipSelection::unselected, StudioBadgeTone::danger),
            DesignColor::palette(PaletteColor::danger, 0.26));
  EXPECT_EQ(Chrome::chipForegroundColor(ChipSelection::unselected, StudioBadgeTone::danger),
            DesignColor::palette(PaletteColor::danger));
  EXPECT_EQ(Chrome::chipBorderColor(ChipSelection::unselected, StudioBadgeTone::neutral),
            DesignColor::palette(PaletteColor::primaryText, 0.18));
  EXPECT_EQ(Chrome::chipForegroundColor(ChipSelection::unselected, StudioBadgeTone::neutral),
            DesignColor::palette(PaletteColor::primaryText));
  EXPECT_EQ(Chrome::chipBackground(ChipSelection::unselected),
            (DiagonalFill{DesignColor::palette(PaletteColor::insetBackground),
                          DesignColor::palette(PaletteColor::panelBackground, 0.92)}));
}

}  // namespace inspector_compact_chrome_test
}  // namespace zividadaz::app
