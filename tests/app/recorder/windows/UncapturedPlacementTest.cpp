#include <gtest/gtest.h>

#include <optional>
#include <span>
#include <vector>

#include "app/recorder/windows/UncapturedPlacement.h"

namespace uncaptured_placement_test {

using namespace zividadaz;
using namespace zividadaz::app;

X11Screens oneScreen() {
  return X11Screens(std::vector<desktop::XcbDisplay>{desktop::XcbDisplay{1, Rect2D{0, 0, 1920, 1080}, 1920, 1080, true}});
}

Rect2D nearBottomLeft(const X11Screen& screen) { return Rect2D{screen.frame.x + 120, screen.frame.y + 120, 420, 520}; }

// An area over the upper half of the screen: the panel near the bottom-left corner moves down,
// just below it, where a title bar above the panel would reach into the area unless counted.
TEST(UncapturedPlacementTest, TheWholeFrameStaysOutOfTheCapturedArea) {
  const Rect2D captured{0, 600, 1920, 480};
  struct Case {
    const char* name;
    FrameExtents frame;
    Rect2D client;
  };
  const Case cases[] = {
      {"no frame", FrameExtents{}, Rect2D{120, 72, 420, 520}},
      {"a title bar of 20 and borders of 1", FrameExtents{1, 1, 20, 1}, Rect2D{120, 52, 420, 520}},
      {"the frame assumed before the manager says", FrameExtents::assumed(), Rect2D{120, 40, 420, 520}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Rect2D placed =
        placeFrameOutsideCapture(Rect2D{120, 120, 420, 520}, c.frame, captured, oneScreen(), nearBottomLeft);
    EXPECT_EQ(placed, c.client);
    EXPECT_FALSE(overlaps(c.frame.around(placed), captured));
  }
}

TEST(UncapturedPlacementTest, AFrameOutsideTheAreaStaysWhereItIs) {
  const Rect2D client{120, 120, 420, 520};
  // The title bar ends 8 points below the area.
  const Rect2D captured{0, 120 + 520 + 20 + 8, 1920, 100};
  EXPECT_EQ(placeFrameOutsideCapture(client, FrameExtents{1, 1, 20, 1}, captured, oneScreen(), nearBottomLeft), client);
  EXPECT_EQ(placeFrameOutsideCapture(client, FrameExtents{1, 1, 20, 1}, std::nullopt, oneScreen(), nearBottomLeft),
            client);
}

X11Screens twoScreens() {
  return X11Screens(std::vector<desktop::XcbDisplay>{
      desktop::XcbDisplay{1, Rect2D{0, 0, 1920, 1080}, 1920, 1080, true},
      desktop::XcbDisplay{2, Rect2D{1920, 0, 1920, 1080}, 1920, 1080, false}});
}

bool onAScreen(const Rect2D& rect, const X11Screens& screens) {
  for (const X11Screen& screen : screens.screens()) {
    const Rect2D& area = screen.availableFrame;
    if (rect.minX() >= area.minX() && rect.maxX() <= area.maxX() && rect.minY() >= area.minY() &&
        rect.maxY() <= area.maxY()) {
      return true;
    }
  }
  return false;
}

// Our two floating windows never cover each other: a window over the other one moves off it, out
// of the recording where there is room and recorded where there is none, and never off the screen.
// Global points, y up; the strip's place on the 1920 x 1080 screen is {784, 984, 352, 78}.
TEST(UncapturedPlacementTest, AFloatingWindowNeverCoversOurOtherOne) {
  const Rect2D strip{784, 984, 352, 78};
  struct Case {
    const char* name;
    bool secondScreen;
    Rect2D preferred;
    std::optional<Rect2D> captured;
    Rect2D other;
    Rect2D expected;
  };
  const Case cases[] = {
      {"clear of both: stays", false, Rect2D{120, 120, 420, 520}, Rect2D{1000, 0, 400, 300}, strip,
       Rect2D{120, 120, 420, 520}},
      {"over the other, no recording: off it, down since up leaves the screen", false, Rect2D{700, 700, 420, 300},
       std::nullopt, strip, Rect2D{700, 676, 420, 300}},
      {"moved past the recording onto the other: on past the other", false, Rect2D{120, 120, 420, 520},
       Rect2D{0, 0, 600, 700}, Rect2D{700, 300, 352, 78}, Rect2D{608, 386, 420, 520}},
      {"the strip under a teleprompter at the top: below it", false, strip, std::nullopt,
       Rect2D{700, 520, 436, 560}, Rect2D{784, 434, 352, 78}},
      {"no room out of the recording: off the other, recorded", false, Rect2D{700, 700, 420, 300},
       Rect2D{0, 0, 1920, 1080}, strip, Rect2D{700, 676, 420, 300}},
      {"the recorded screen full: on the other screen, past the other window there", true,
       Rect2D{120, 120, 420, 520}, Rect2D{0, 0, 1920, 1080}, Rect2D{2000, 100, 300, 300},
       Rect2D{2040, 408, 420, 520}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const X11Screens screens = c.secondScreen ? twoScreens() : oneScreen();
    const Rect2D placed = placeOutsideCapture(c.preferred, c.captured, screens, nearBottomLeft,
                                              std::span<const Rect2D>(&c.other, 1));
    EXPECT_EQ(placed, c.expected);
    EXPECT_FALSE(overlaps(placed, c.other));
    EXPECT_TRUE(onAScreen(placed, screens));
  }
  // Nowhere clear of the other window: it stays where it was.
  const Rect2D everywhere{0, 0, 1920, 1080};
  EXPECT_EQ(placeOutsideCapture(strip, std::nullopt, oneScreen(), nearBottomLeft,
                                std::span<const Rect2D>(&everywhere, 1)),
            strip);
}

}  // namespace uncaptured_placement_test
