// The chip grids' columns: as many as fit between their least and greatest widths, and a grid of
// fewer chips than that shares its whole width among them.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/editor/inspector/InspectorChipGrid.h"

namespace zividadaz::app {
namespace inspector_chip_grid_test {

struct GridCase {
  const char* name;
  double width;
  int chips;
  AdaptiveGridColumns look;
  AdaptiveGridColumns choice;
};

TEST(InspectorChipGridTest, Cases) {
  const std::vector<GridCase> cases = {
      {"a side-by-side column full of chips", 360, 12, {4, 85.5}, {4, 85.5}},
      {"room for 13, holding 24: the widths the columns allow", 1150, 24, {13, (1150 - 72) / 13.0},
       {13, (1150 - 72) / 13.0}},
      {"room for 6, holding 9", 530, 9, {6, (530 - 30) / 6.0}, {6, (530 - 30) / 6.0}},
      {"a stacked card of four looks shares its width", 1150, 4, {4, (1150 - 18) / 4.0}, {4, (1150 - 18) / 4.0}},
      {"two chips in a side-by-side column", 360, 2, {2, 177}, {2, 177}},
      {"exactly as many chips as fit", 360, 4, {4, 85.5}, {4, 85.5}},
      {"one column wider than the greatest width", 140, 5, {1, 128}, {1, 124}},
      {"a lone chip takes the row", 360, 1, {1, 360}, {1, 360}},
      {"less room than one column: one at its least width", 50, 3, {1, 78}, {1, 78}},
      {"an empty grid keeps the fitted columns", 360, 0, {4, 85.5}, {4, 85.5}},
  };
  for (const GridCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(InspectorChipGrid::lookColumns(c.width, c.chips), c.look);
    EXPECT_EQ(InspectorChipGrid::choiceColumns(c.width, c.chips), c.choice);
  }
}

// A chip whose title the columns would cut takes fewer, wider columns: its title shows whole.
TEST(InspectorChipGridTest, AGridTakesFewerColumnsRatherThanCutATitle) {
  struct Case {
    const char* name;
    double width;
    int chips;
    double widestChip;
    AdaptiveGridColumns look;
  };
  const Case cases[] = {
      {"every title fits the fitted columns: as before", 300, 3, 90, {3, 96}},
      {"\"Studio frame\" needs 100 of 96: two columns", 300, 3, 100, {2, 128}},
      {"a chip as wide as the grid: one column", 300, 3, 300, {1, 300}},
      {"a chip wider than the grid: one column of the grid's width, cut anyway", 300, 3, 420, {1, 300}},
      {"a wide card: the chips share the row, every title whole", 1150, 4, 160, {4, (1150 - 18) / 4.0}},
      {"nothing measured yet", 300, 3, 0, {3, 96}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(InspectorChipGrid::lookColumns(c.width, c.chips, c.widestChip), c.look);
    EXPECT_GE(InspectorChipGrid::lookColumns(c.width, c.chips, c.widestChip).width, std::min(c.widestChip, c.width));
  }
}

}  // namespace inspector_chip_grid_test
}  // namespace zividadaz::app
