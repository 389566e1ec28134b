// The container chrome's looks: the numbers each container draws with, resolved per appearance.
#include <gtest/gtest.h>

#include "app/design/controls/SurfaceChromeLook.h"

namespace zividadaz::app {
namespace surface_chrome_look_test {

TEST(SurfaceChromeLookTest, ShadowsAndPaddingOfEachContainer) {
  struct Row {
    SurfaceChrome chrome;
    DesignColor shadow;
    double shadowRadius;
    double shadowOffsetY;
    double horizontalPadding;
    double verticalPadding;
  };
  const Row rows[] = {
      {SurfaceChrome::surface, DesignColor::fixed(kClear), 0, 0, 0, 0},
      {SurfaceChrome::panel, DesignColor::palette(PaletteColor::shadow, 0.14), 10, 5, 0, 0},
      {SurfaceChrome::inset, DesignColor::fixed(kBlack, 0.04), 4, 2, 0, 0},
      {SurfaceChrome::field, DesignColor::fixed(kClear), 0, 0, 9, 7},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(static_cast<int>(row.chrome));
    const SurfaceChromeLook look = surfaceChromeLook(row.chrome);
    EXPECT_EQ(look.shadow, row.shadow);
    EXPECT_EQ(look.shadowRadius, row.shadowRadius);
    EXPECT_EQ(look.shadowOffsetY, row.shadowOffsetY);
    EXPECT_EQ(look.horizontalPadding, row.horizontalPadding);
    EXPECT_EQ(look.verticalPadding, row.verticalPadding);
  }
}

TEST(SurfaceChromeLookTest, APanelIsTheSurfaceWithAShadow) {
  SurfaceChromeLook panel = surfaceChromeLook(SurfaceChrome::panel);
  panel.shadow = DesignColor::fixed(kClear);
  panel.shadowRadius = 0;
  panel.shadowOffsetY = 0;
  EXPECT_EQ(panel, surfaceChromeLook(SurfaceChrome::surface));
}

TEST(SurfaceChromeLookTest, OnlyTheSurfaceHighlightFollowsTheAppearance) {
  struct Row {
    SurfaceChrome chrome;
    double lightAlpha;
    double darkAlpha;
    double width;
  };
  for (const Row& row : {Row{SurfaceChrome::surface, 0.46, 0.08, 0.7}, Row{SurfaceChrome::inset, 0.08, 0.08, 0.8},
                         Row{SurfaceChrome::field, 0.09, 0.09, 0.8}}) {
    SCOPED_TRACE(static_cast<int>(row.chrome));
    const SurfaceChromeLook look = surfaceChromeLook(row.chrome);
    const HexColor light = look.highlight.resolve(Appearance::light);
    const HexColor dark = look.highlight.resolve(Appearance::dark);
    EXPECT_EQ(light.red, 255);
    EXPECT_EQ(dark.red, 255);
    EXPECT_NEAR(light.alpha, row.lightAlpha, 1e-9);
    EXPECT_NEAR(dark.alpha, row.darkAlpha, 1e-9);
    EXPECT_EQ(look.highlightWidth, row.width);
  }
}

TEST(SurfaceChromeLookTest, TheSurfaceFillHasThreeStopsAndTheOthersTwo) {
  const SurfaceChromeLook surface = surfaceChromeLook(SurfaceChrome::surface);
  ASSERT_TRUE(surface.fillMiddle.has_value());
  EXPECT_EQ(*surface.fillMiddle, DesignColor::palette(PaletteColor::panelElevated, 0.9));
  EXPECT_EQ(surface.fillFirst, DesignColor::palette(PaletteColor::panelSecondary, 0.7));
  EXPECT_EQ(surface.fillSecond, DesignColor::palette(PaletteColor::panelBackground));
  EXPECT_FALSE(surfaceChromeLook(SurfaceChrome::inset).fillMiddle.has_value());
  EXPECT_FALSE(surfaceChromeLook(SurfaceChrome::field).fillMiddle.has_value());
}

}  // namespace surface_chrome_look_test
}  // namespace zividadaz::app
