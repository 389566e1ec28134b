#include <gtest/gtest.h>

#include <optional>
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

}  // namespace uncaptured_placement_test
