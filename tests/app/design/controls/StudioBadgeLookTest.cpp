// The badge look by tone and density.
#include <gtest/gtest.h>

#include "app/design/controls/StudioBadgeLook.h"

namespace zividadaz::app {
namespace studio_badge_look_test {

TEST(StudioBadgeLookTest, NeutralBadgesAreWhiteWithTextColours) {
  const StudioBadgeLook regular = studioBadgeLook(StudioBadgeTone::neutral, StudioBadgeDensity::regular);
  EXPECT_EQ(regular.tint, DesignColor::fixed(kWhite, 0.82));
  EXPECT_EQ(regular.text, DesignColor::palette(PaletteColor::primaryText));
  // Opacities multiply: the fill's second stop is white at 0.82 x 0.06.
  EXPECT_DOUBLE_EQ(regular.fill.second.resolve(Appearance::light).alpha, 0.82 * 0.06);
  EXPECT_DOUBLE_EQ(regular.border.resolve(Appearance::light).alpha, 0.82 * 0.16);

  const StudioBadgeLook compact = studioBadgeLook(StudioBadgeTone::neutral, StudioBadgeDensity::compact);
  EXPECT_EQ(compact.tint, DesignColor::fixed(kWhite, 0.68));
  EXPECT_EQ(compact.text, DesignColor::palette(PaletteColor::secondaryText));
  EXPECT_DOUBLE_EQ(compact.fill.second.resolve(Appearance::light).alpha, 0.68 * 0.05);
  EXPECT_DOUBLE_EQ(compact.border.resolve(Appearance::light).alpha, 0.68 * 0.12);
}

TEST(StudioBadgeLookTest, ColouredTonesTintDotTextFillAndBorder) {
  struct Row {
    StudioBadgeTone tone;
    PaletteColor colour;
  };
  const Row rows[] = {{StudioBadgeTone::accent, PaletteColor::accentStrong},
                      {StudioBadgeTone::cool, PaletteColor::accentCool},
                      {StudioBadgeTone::success, PaletteColor::success},
                      {StudioBadgeTone::warning, PaletteColor::warning},
                      {StudioBadgeTone::danger, PaletteColor::danger}};
  for (const Row& row : rows) {
    SCOPED_TRACE(static_cast<int>(row.tone));
    const StudioBadgeLook regular = studioBadgeLook(row.tone, StudioBadgeDensity::regular);
    EXPECT_EQ(regular.tint, DesignColor::palette(row.colour));
    EXPECT_EQ(regular.text, DesignColor::palette(row.colour));
    EXPECT_EQ(regular.fill.first, DesignColor::palette(PaletteColor::panelBackground, 0.88));
    EXPECT_EQ(regular.fill.second, DesignColor::palette(row.colour, 0.14));
    EXPECT_EQ(regular.border, DesignColor::palette(row.colour, 0.28));
    const StudioBadgeLook compact = studioBadgeLook(row.tone, StudioBadgeDensity::compact);
    EXPECT_EQ(compact.fill.first, DesignColor::palette(PaletteColor::panelBackground, 0.72));
    EXPECT_EQ(compact.fill.second, DesignColor::palette(row.colour, 0.1));
    EXPECT_EQ(compact.border, DesignColor::palette(row.colour, 0.22));
  }
}

TEST(StudioBadgeLookTest, CompactBadgesAreDenser) {
  const StudioBadgeLook regular = studioBadgeLook(StudioBadgeTone::success, StudioBadgeDensity::regular);
  const StudioBadgeLook compact = studioBadgeLook(StudioBadgeTone::success, StudioBadgeDensity::compact);
  EXPECT_EQ((std::array{regular.spacing, regular.dotSize, regular.fontSize, regular.horizontalPadding,
                        regular.verticalPadding}),
            (std::array{5.0, 4.0, 9.5, 8.0, 4.0}));
  EXPECT_EQ((std::array{compact.spacing, compact.dotSize, compact.fontSize, compact.horizontalPadding,
                        compact.verticalPadding}),
            (std::array{4.0, 3.5, 10.0, 7.0, 3.0}));
}

}  // namespace studio_badge_look_test
}  // namespace zividadaz::app
