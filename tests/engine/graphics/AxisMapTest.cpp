// Axis maps compose like the transforms they stand for, and the y-up to row-order flip is right.
#include <gtest/gtest.h>

#include "engine/graphics/AxisMap.h"

namespace zividadaz::graphics {
namespace axis_map_test {

TEST(AxisMapTest, ComposesInnerFirst) {
  const AxisMap doubleIt{2, 0};
  const AxisMap addThree{1, 3};
  EXPECT_EQ(addThree.after(doubleIt).apply(5), 13);
  EXPECT_EQ(doubleIt.after(addThree).apply(5), 16);
}

TEST(AxisMapTest, FlipsBetweenYUpAndRowOrder) {
  // y-up: source y = 0.5 * target y + 10, target 100 high, source 200 high.
  const AxisMap yUp{0.5, 10};
  const AxisMap rows = rowOrderFromYUp(yUp, 100, 200);
  for (const double rowT : {0.0, 25.0, 100.0}) {
    const double yUpT = 100 - rowT;
    EXPECT_DOUBLE_EQ(rows.apply(rowT), 200 - yUp.apply(yUpT));
  }
  EXPECT_EQ(rowOrderSpan(10, 30, 100), (RowSpan{70, 90}));
  // Row r of a 50-row target sits at plane y = yUp(50 - r).
  EXPECT_DOUBLE_EQ(planeFromRows({2, 1}, 50).apply(10), 2 * 40 + 1);
  // A map onto a 30-high y-up source, read as that source's rows.
  EXPECT_DOUBLE_EQ(sourceRowsFromYUp({0.5, 4}, 30).apply(8), 30 - (0.5 * 8 + 4));
  const AxisMap map{4, -2};
  EXPECT_DOUBLE_EQ(map.inverse().apply(map.apply(3)), 3);
}

}  // namespace axis_map_test
}  // namespace zividadaz::graphics
