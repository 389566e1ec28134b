#include <gtest/gtest.h>

#include <QRegion>

#include "app/recorder/x11/X11WindowHints.h"

namespace x11_window_hints_test {

using namespace zividadaz::app;

TEST(X11WindowHintsTest, TheRoundedMaskLeavesOutOnlyTheCorners) {
  const QRegion mask = roundedWindowMask(QSize(352, 78), 20);
  EXPECT_EQ(mask.boundingRect(), QRect(0, 0, 352, 78));
  // Each corner pixel is outside, the middle of each edge inside.
  for (const QPoint corner : {QPoint(0, 0), QPoint(351, 0), QPoint(0, 77), QPoint(351, 77), QPoint(3, 3)}) {
    SCOPED_TRACE(corner.x() * 1000 + corner.y());
    EXPECT_FALSE(mask.contains(corner));
  }
  for (const QPoint edge : {QPoint(176, 0), QPoint(176, 77), QPoint(0, 39), QPoint(351, 39), QPoint(6, 6)}) {
    SCOPED_TRACE(edge.x() * 1000 + edge.y());
    EXPECT_TRUE(mask.contains(edge));
  }
  // Symmetric left to right and top to bottom.
  for (int y = 0; y < 78; ++y) {
    for (int x = 0; x < 352; ++x) {
      ASSERT_EQ(mask.contains(QPoint(x, y)), mask.contains(QPoint(351 - x, 77 - y))) << x << "," << y;
    }
  }
}

TEST(X11WindowHintsTest, ARadiusBeyondHalfTheSideIsClampedAndNoRadiusKeepsTheRectangle) {
  EXPECT_EQ(roundedWindowMask(QSize(40, 10), 0), QRegion(0, 0, 40, 10));
  const QRegion pill = roundedWindowMask(QSize(40, 10), 50);
  EXPECT_EQ(pill.boundingRect(), QRect(0, 0, 40, 10));
  EXPECT_TRUE(pill.contains(QPoint(20, 0)));
  EXPECT_FALSE(pill.contains(QPoint(0, 0)));
  EXPECT_TRUE(roundedWindowMask(QSize(0, 10), 4).isEmpty());
}

}  // namespace x11_window_hints_test
