// The measuring grid: clamping of its settings and the lines it draws.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "app/design/backdrop/SignalGrid.h"

namespace zividadaz::app {
namespace signal_grid_test {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

TEST(SignalGridTest, SettingsAreClampedToTheirFloors) {
  struct Row {
    double spacing;
    int majorEvery;
    double lineOpacity;
    SignalGridSettings expected;
  };
  const Row rows[] = {
      {4, 0, -1, {12, 1, 0}},
      {20, 3, 0.5, {20, 3, 0.5}},
      {12, 1, 0, {12, 1, 0}},
      {500, 100, 7, {500, 100, 7}},  // no upper limits
      {kNaN, -5, kNaN, {12, 1, 0}},
      {kInfinity, 2, kInfinity, {12, 2, 0}},
      {-kInfinity, 2, -kInfinity, {12, 2, 0}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.spacing);
    EXPECT_EQ(SignalGridSettings::make(row.spacing, row.majorEvery, row.lineOpacity), row.expected);
  }
}

std::vector<GridLine> lines(std::initializer_list<std::pair<double, bool>> list) {
  std::vector<GridLine> result;
  for (const auto& [position, major] : list) result.push_back({position, major});
  return result;
}

TEST(SignalGridTest, LinesRunToOrPastTheFarEdgeWithEveryNthMajor) {
  const GridLines grid = gridLines(100, 40, 20, 2);
  EXPECT_EQ(grid.vertical, lines({{0, true}, {20, false}, {40, true}, {60, false}, {80, true}, {100, false}}));
  EXPECT_EQ(grid.horizontal, lines({{0, true}, {20, false}, {40, true}}));

  const GridLines wide = gridLines(50, 10, 20, 1);
  EXPECT_EQ(wide.vertical, lines({{0, true}, {20, true}, {40, true}, {60, true}}));
  EXPECT_EQ(wide.horizontal, lines({{0, true}, {20, true}}));
}

TEST(SignalGridTest, TheLinesUseTheClampedSettings) {
  const GridLines grid = gridLines(30, 12, 4, 0);
  EXPECT_EQ(grid.vertical, lines({{0, true}, {12, true}, {24, true}, {36, true}}));
  EXPECT_EQ(grid.horizontal, lines({{0, true}, {12, true}}));
}

TEST(SignalGridTest, AnEmptyOrUnusableSizeDrawsNoLineInItsDirection) {
  for (const double bad : {0.0, -10.0, kNaN, kInfinity}) {
    SCOPED_TRACE(bad);
    const GridLines grid = gridLines(bad, 24, 12, 2);
    EXPECT_TRUE(grid.vertical.empty());
    EXPECT_EQ(grid.horizontal.size(), 3u);
  }
}

TEST(SignalGridTest, AnEnormousCanvasIsCapped) {
  const GridLines grid = gridLines(1e300, 1e20, 12, 2);
  EXPECT_EQ(grid.vertical.size(), static_cast<std::size_t>(kMaxGridLines));
  EXPECT_EQ(grid.horizontal.size(), static_cast<std::size_t>(kMaxGridLines));
  EXPECT_TRUE(grid.vertical.front().major);
}

}  // namespace signal_grid_test
}  // namespace zividadaz::app
