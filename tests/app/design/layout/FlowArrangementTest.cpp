// The wrapping flow: where rows break, how rows stack and what size the arrangement reports.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "app/design/layout/FlowArrangement.h"

namespace zividadaz::app {
namespace flow_arrangement_test {

struct FlowCase {
  const char* name;
  std::vector<FlowSize> sizes;
  std::optional<double> maxWidth;
  std::vector<FlowFrame> frames;
  FlowSize size;
};

TEST(FlowArrangementTest, Cases) {
  // Item spacing 6 and row spacing 4 throughout.
  const std::vector<FlowCase> cases = {
      {"the third ends exactly at the limit and stays",
       {{40, 20}, {40, 20}, {40, 20}},
       132,
       {{0, 0, 40, 20}, {46, 0, 40, 20}, {92, 0, 40, 20}},
       {132, 20}},
      {"one point less and the third starts a row",
       {{40, 20}, {40, 20}, {40, 20}},
       131,
       {{0, 0, 40, 20}, {46, 0, 40, 20}, {0, 24, 40, 20}},
       {86, 44}},
      {"a limit of 0 makes one column",
       {{30, 10}, {50, 12}, {20, 8}},
       0,
       {{0, 0, 30, 10}, {0, 14, 50, 12}, {0, 30, 20, 8}},
       {50, 38}},
      {"no limit makes one row",
       {{30, 10}, {50, 12}, {20, 8}},
       std::nullopt,
       {{0, 0, 30, 10}, {36, 0, 50, 12}, {92, 0, 20, 8}},
       {112, 12}},
      {"a child wider than the limit sits alone at x 0",
       {{20, 10}, {200, 16}, {20, 10}},
       100,
       {{0, 0, 20, 10}, {0, 14, 200, 16}, {0, 34, 20, 10}},
       {200, 44}},
      {"rows align at their tops and the next row starts below the tallest",
       {{40, 10}, {40, 30}, {40, 20}},
       90,
       {{0, 0, 40, 10}, {46, 0, 40, 30}, {0, 34, 40, 20}},
       {86, 54}},
      {"no children", {}, 100, {}, {0, 0}},
      {"no children and no limit", {}, std::nullopt, {}, {0, 0}},
  };
  for (const FlowCase& c : cases) {
    SCOPED_TRACE(c.name);
    const FlowArrangement arrangement = arrangeFlow(c.sizes, c.maxWidth, 6, 4);
    EXPECT_EQ(arrangement.frames, c.frames);
    EXPECT_EQ(arrangement.size, c.size);
  }
}

TEST(FlowArrangementTest, WithoutALimitFractionalWidthsNeverWrap) {
  // Summed once in total and once item by item, these widths round differently; the one-row
  // width must not wrap the last item.
  const std::vector<FlowSize> sizes(50, FlowSize{10.1, 5});
  const FlowArrangement arrangement = arrangeFlow(sizes, std::nullopt, 0.7, 3);
  for (const FlowFrame& frame : arrangement.frames) EXPECT_EQ(frame.y, 0);
  EXPECT_EQ(arrangement.size.height, 5);
}

TEST(FlowArrangementTest, ArrangingIntoReusesTheFrames) {
  std::vector<FlowFrame> frames(10);
  const std::vector<FlowSize> sizes = {{10, 10}, {10, 10}};
  const FlowSize size = arrangeFlowInto(sizes, 15, 2, 2, frames);
  EXPECT_EQ(frames, (std::vector<FlowFrame>{{0, 0, 10, 10}, {0, 12, 10, 10}}));
  EXPECT_EQ(size, (FlowSize{10, 22}));
}

}  // namespace flow_arrangement_test
}  // namespace zividadaz::app
