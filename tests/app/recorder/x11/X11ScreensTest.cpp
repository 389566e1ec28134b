// The monitors in global points (origin at the primary's bottom-left corner, y up) and the
// conversion from and to X11 root coordinates.
#include <gtest/gtest.h>

#include "app/recorder/x11/X11Screens.h"
#include "tests/app/recorder/RecorderScreenFixtures.h"

namespace zividadaz::app {
namespace x11_screens_test {

using testing::laptopScreens;

TEST(X11ScreensTest, ScreensAreInGlobalPointsWithThePrimaryFirst) {
  // The primary is listed second by RandR and sits right of and below the other display.
  const X11Screens screens({desktop::XcbDisplay{3, {0, 0, 1920, 1080}, 1920, 1080, false},
                            desktop::XcbDisplay{4, {1920, 98, 1512, 982}, 1512, 982, true}},
                           Rect2D{0, 0, 3432, 1050});
  ASSERT_EQ(screens.screens().size(), 2u);
  EXPECT_EQ(screens.screens()[0], (X11Screen{"4", {0, 0, 1512, 982}, {0, 30, 1512, 952}, true}));
  EXPECT_EQ(screens.screens()[1], (X11Screen{"3", {-1920, 0, 1920, 1080}, {-1920, 30, 1920, 1050}, false}));
  EXPECT_EQ(screens.mainDisplayHeight(), 982.0);
}

TEST(X11ScreensTest, FindsScreensByNumberAndPoint) {
  const X11Screens screens = laptopScreens(true);
  ASSERT_NE(screens.screenFor("9"), nullptr);
  EXPECT_EQ(screens.screenFor("9")->frame, (Rect2D{1512, -200, 1920, 1080}));
  EXPECT_EQ(screens.screenFor("09"), nullptr);
  EXPECT_EQ(screens.screenFor("main"), nullptr);
  EXPECT_EQ(screens.screenContaining({0, 0})->displayID, "7");
  EXPECT_EQ(screens.screenContaining({1511.5, 981.5})->displayID, "7");
  EXPECT_EQ(screens.screenContaining({1512, 0})->displayID, "9");
  EXPECT_EQ(screens.screenContaining({100, 982}), nullptr);
  EXPECT_EQ(X11Screens().screenContaining({0, 0}), nullptr);
  EXPECT_EQ(X11Screens().mainDisplayHeight(), std::nullopt);
}

TEST(X11ScreensTest, RootAndGlobalRectanglesConvertBothWays) {
  const X11Screens screens = laptopScreens(true);
  const Rect2D teleprompter{120, 120, 420, 520};
  EXPECT_EQ(screens.rootFromGlobal(teleprompter), (Rect2D{120, 342, 420, 520}));
  EXPECT_EQ(screens.globalFromRoot(screens.rootFromGlobal(teleprompter)), teleprompter);
  EXPECT_EQ(screens.rootFromGlobal(Rect2D{1512, -200, 1920, 1080}), (Rect2D{1512, 102, 1920, 1080}));
}

TEST(X11ScreensTest, TheTestDesktopHasAPrimaryAtTheOrigin) {
  const X11Screens screens = X11Screens::query();
  ASSERT_FALSE(screens.screens().empty());
  EXPECT_TRUE(screens.screens().front().primary);
  EXPECT_EQ(screens.screens().front().frame.x, 0);
  EXPECT_EQ(screens.screens().front().frame.y, 0);
}

}  // namespace x11_screens_test
}  // namespace zividadaz::app
