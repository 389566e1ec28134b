#include <gtest/gtest.h>

#include <limits>

#include "app/editor/canvas/TrimSelectionGeometry.h"

namespace zividadaz::app {
namespace trim_selection_geometry_test {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(TrimSelectionGeometryTest, TimesSpreadOverTheHandlesTravel) {
  const TrimSelectionGeometry bar(210, 28, 20, 10);  // 200 pt for 20 s
  struct Case {
    double seconds;
    double x;
  };
  const Case cases[] = {{0, 5}, {5, 55}, {20, 205}, {25, 205}, {-3, 5}, {kNaN, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    EXPECT_DOUBLE_EQ(bar.x(c.seconds), c.x);
  }
  EXPECT_DOUBLE_EQ(bar.midY(), 14);
}

TEST(TrimSelectionGeometryTest, APointerReportsTheTimeDrawnUnderIt) {
  const TrimSelectionGeometry bar(210, 28, 20, 10);
  for (double seconds : {0.0, 0.25, 7.5, 19.99, 20.0}) {
    SCOPED_TRACE(seconds);
    EXPECT_NEAR(bar.time(bar.x(seconds)), seconds, 1e-12);
  }
  EXPECT_EQ(bar.time(-40), 0);   // left of the travel
  EXPECT_EQ(bar.time(2), 0);     // on the first half handle
  EXPECT_EQ(bar.time(500), 20);  // right of the travel
  EXPECT_EQ(bar.time(kNaN), 0);
}

TEST(TrimSelectionGeometryTest, DegenerateBarsStillDraw) {
  struct Case {
    const char* name;
    double width;
    double duration;
    double x;  // of a time of 1 s
  };
  const Case cases[] = {
      {"a take of 0 s is drawn against 1/60 s", 210, 0, 205},
      {"a negative duration too", 210, -4, 205},
      {"a bar no wider than a handle plus 1 pt", 11, 20, 5 + 1.0 / 20},
      {"no width at all counts as 1 pt", 0, 20, 5 + 1.0 / 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TrimSelectionGeometry bar(c.width, 0, c.duration, 10);
    EXPECT_DOUBLE_EQ(bar.x(1), c.x);
    EXPECT_GE(bar.height(), 1);
  }
  const TrimSelectionGeometry empty(210, 28, 0, 10);
  EXPECT_DOUBLE_EQ(empty.x(0), 5);
  EXPECT_DOUBLE_EQ(empty.selectionWidth(empty.x(0), empty.x(0)), 10);
  EXPECT_DOUBLE_EQ(empty.time(1000), 1.0 / 60);
}

TEST(TrimSelectionGeometryTest, TheBandIsAtLeastOneHandleWide) {
  const TrimSelectionGeometry bar(210, 28, 20, 10);
  EXPECT_DOUBLE_EQ(bar.selectionWidth(bar.x(2), bar.x(12)), 100);
  EXPECT_DOUBLE_EQ(bar.selectionWidth(bar.x(2), bar.x(2.5)), 10);
  EXPECT_DOUBLE_EQ(bar.selectionWidth(bar.x(5), bar.x(2)), 10);  // start past the end
}

TEST(TrimSelectionGeometryTest, TheAccessibilityValueReadsTheRange) {
  EXPECT_EQ(TrimSelectionGeometry::accessibilityValue(0, 0), "Start 00:00:00, end 00:00:00, keep 0.00 seconds");
  EXPECT_EQ(TrimSelectionGeometry::accessibilityValue(61.5, 3725.9),
            "Start 00:01:01, end 01:02:05, keep 3664.40 seconds");
}

}  // namespace trim_selection_geometry_test
}  // namespace zividadaz::app
