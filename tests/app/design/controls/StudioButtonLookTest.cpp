// The look rules of the two button styles, before any appearance is applied.
#include <gtest/gtest.h>

#include "app/design/controls/StudioButtonLook.h"

namespace zividadaz::app {
namespace studio_button_look_test {

constexpr StudioButtonTone kStudioTones[] = {StudioButtonTone::primary, StudioButtonTone::secondary,
                                             StudioButtonTone::ghost, StudioButtonTone::destructive,
                                             StudioButtonTone::cool};
constexpr StudioUtilityButtonTone kUtilityTones[] = {StudioUtilityButtonTone::subtle, StudioUtilityButtonTone::accent,
                                                     StudioUtilityButtonTone::destructive};

TEST(StudioButtonLookTest, DisabledButtonsFadeAndCastNoShadow) {
  for (const StudioButtonTone tone : kStudioTones) {
    for (const bool pressed : {false, true}) {
      SCOPED_TRACE(static_cast<int>(tone) * 10 + pressed);
      const StudioButtonLook look = studioButtonLook(tone, {.pressed = pressed, .enabled = false});
      EXPECT_DOUBLE_EQ(look.opacity, 0.46);
      EXPECT_EQ(look.shadow.resolve(Appearance::light).alpha, 0);
      EXPECT_EQ(look.shadow.resolve(Appearance::dark).alpha, 0);
      EXPECT_DOUBLE_EQ(studioButtonLook(tone, {.pressed = pressed}).opacity, 1);
    }
  }
  for (const StudioUtilityButtonTone tone : kUtilityTones) {
    EXPECT_DOUBLE_EQ(studioUtilityButtonLook(tone, {.enabled = false}).opacity, 0.42);
    EXPECT_DOUBLE_EQ(studioUtilityButtonLook(tone, {}).opacity, 1);
  }
}

TEST(StudioButtonLookTest, PressingScalesDownUnlessMotionIsReduced) {
  struct Row {
    ButtonState state;
    double studioScale;
    double utilityScale;
  };
  const Row rows[] = {
      {{.pressed = false}, 1, 1},
      {{.pressed = true}, 0.986, 0.985},
      {{.pressed = true, .reduceMotion = true}, 1, 1},
      {{.pressed = false, .reduceMotion = true}, 1, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.state.pressed * 10 + row.state.reduceMotion);
    EXPECT_DOUBLE_EQ(studioButtonLook(StudioButtonTone::cool, row.state).scale, row.studioScale);
    EXPECT_DOUBLE_EQ(studioUtilityButtonLook(StudioUtilityButtonTone::accent, row.state).scale, row.utilityScale);
  }
}

TEST(StudioButtonLookTest, ReducedMotionStillChangesColoursAndShadowWhenPressed) {
  const StudioButtonLook rest = studioButtonLook(StudioButtonTone::primary, {.reduceMotion = true});
  const StudioButtonLook pressed = studioButtonLook(StudioButtonTone::primary, {.pressed = true, .reduceMotion = true});
  EXPECT_EQ(pressed.fillFirst, DesignColor::palette(PaletteColor::accent, 0.88));
  EXPECT_EQ(pressed.border, DesignColor::palette(PaletteColor::accent, 0.42));
  EXPECT_EQ(pressed.highlight, DesignColor::fixed(kWhite, 0.05));
  EXPECT_EQ(rest.highlight, DesignColor::fixed(kWhite, 0.12));
  EXPECT_EQ(pressed.shadow, DesignColor::palette(PaletteColor::accent, 0.08));
  EXPECT_EQ(rest.shadow, DesignColor::palette(PaletteColor::accent, 0.16));
  EXPECT_EQ(pressed.shadowRadius, 4);
  EXPECT_EQ(pressed.shadowOffsetY, 2);
  EXPECT_EQ(rest.shadowRadius, 7);
  EXPECT_EQ(rest.shadowOffsetY, 4);
}

TEST(StudioButtonLookTest, FixedStopsDoNotFollowTheAppearance) {
  for (const bool pressed : {false, true}) {
    SCOPED_TRACE(pressed);
    const double opacity = pressed ? 0.88 : 0.98;
    const StudioButtonLook primary = studioButtonLook(StudioButtonTone::primary, {.pressed = pressed});
    EXPECT_EQ(primary.fillSecond.resolve(Appearance::light), (HexColor{0xF5, 0xE6, 0xC6, opacity}));
    EXPECT_EQ(primary.fillSecond.resolve(Appearance::dark), (HexColor{0xF5, 0xE6, 0xC6, opacity}));
    // The palette stops do change; the destructive fill is the danger colour, deep in the light
    // appearance and pale in the dark one, under its ink.
    EXPECT_NE(primary.fillFirst.resolve(Appearance::light), primary.fillFirst.resolve(Appearance::dark));
    const StudioButtonLook destructive = studioButtonLook(StudioButtonTone::destructive, {.pressed = pressed});
    EXPECT_EQ(destructive.fillFirst, DesignColor::palette(PaletteColor::danger, pressed ? 0.86 : 0.94));
  }
}

// The warm primary fill is pale in both appearances and takes near-black; the cool and destructive
// fills are deep in the light appearance and pale in the dark one, and take white or near-black.
TEST(StudioButtonLookTest, LabelColoursByTone) {
  const DesignColor nearBlack = DesignColor::fixed(kBlack, 0.82);
  const DesignColor primaryText = DesignColor::palette(PaletteColor::primaryText);
  EXPECT_EQ(studioButtonLook(StudioButtonTone::primary, {}).foreground, nearBlack);
  for (const StudioButtonTone tone : {StudioButtonTone::cool, StudioButtonTone::destructive}) {
    SCOPED_TRACE(static_cast<int>(tone));
    const DesignColor ink = studioButtonLook(tone, {}).foreground;
    EXPECT_EQ(ink.resolve(Appearance::light), kWhite);
    EXPECT_EQ(ink.resolve(Appearance::dark), nearBlack.resolve(Appearance::dark));
  }
  EXPECT_EQ(studioButtonLook(StudioButtonTone::secondary, {}).foreground, primaryText);
  EXPECT_EQ(studioButtonLook(StudioButtonTone::ghost, {}).foreground, primaryText);
  EXPECT_EQ(studioUtilityButtonLook(StudioUtilityButtonTone::subtle, {}).foreground, primaryText);
  EXPECT_EQ(studioUtilityButtonLook(StudioUtilityButtonTone::accent, {}).foreground,
            DesignColor::palette(PaletteColor::accentCool));
  EXPECT_EQ(studioUtilityButtonLook(StudioUtilityButtonTone::destructive, {}).foreground,
            DesignColor::palette(PaletteColor::danger));
}

TEST(StudioButtonLookTest, OnlyTheGhostFillGrowsMoreOpaqueWhenPressed) {
  for (const StudioButtonTone tone : kStudioTones) {
    SCOPED_TRACE(static_cast<int>(tone));
    const StudioButtonLook rest = studioButtonLook(tone, {});
    const StudioButtonLook pressed = studioButtonLook(tone, {.pressed = true});
    const bool moreOpaque = pressed.fillFirst.opacity > rest.fillFirst.opacity;
    EXPECT_EQ(moreOpaque, tone == StudioButtonTone::ghost);
    EXPECT_EQ(pressed.fillSecond.opacity > rest.fillSecond.opacity, tone == StudioButtonTone::ghost);
  }
}

}  // namespace studio_button_look_test
}  // namespace zividadaz::app
