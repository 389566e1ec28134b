// The preview bezel's tick marks around the picture's content rectangle.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "app/editor/preview/PreviewScopeBezel.h"

namespace zividadaz::app {
namespace preview_scope_bezel_test {

// The x positions of the ticks on the top edge and the y positions of those on the left edge.
struct EdgeTicks {
  std::vector<double> top;
  std::vector<double> left;
};

EdgeTicks edgeTicks(const Rect2D& content) {
  EdgeTicks edges;
  for (const BezelTick& tick : PreviewScopeBezel::bezelTicks(content)) {
    if (tick.from.y == content.minY() - 8) edges.top.push_back(tick.from.x);
    if (tick.from.x == content.minX() - 8) edges.left.push_back(tick.from.y);
  }
  return edges;
}

TEST(PreviewScopeBezelTest, TicksAlongEachEdgeFollowTheStepRule) {
  struct Case {
    const char* name;
    Rect2D content;
    std::vector<double> top;
    std::vector<double> left;
  };
  const Case cases[] = {
      {"narrower than 24: no top ticks", {0, 0, 23, 100}, {}, {12, 34, 56, 78}},
      {"exactly 24: one, centred", {0, 0, 24, 100}, {12}, {12, 34, 56, 78}},
      {"48: two, the last on the bound", {0, 0, 48, 100}, {12, 36}, {12, 34, 56, 78}},
      {"a sixth of the width once it passes 24", {10, 20, 600, 300}, {22, 122, 222, 322, 422, 522}, {32, 92, 152, 212, 272}},
      {"shorter than 24: no side ticks", {5, 5, 100, 23.9}, {17, 41, 65, 89}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const EdgeTicks edges = edgeTicks(c.content);
    ASSERT_EQ(edges.top.size(), c.top.size());
    for (std::size_t i = 0; i < c.top.size(); ++i) EXPECT_DOUBLE_EQ(edges.top[i], c.top[i]);
    ASSERT_EQ(edges.left.size(), c.left.size());
    for (std::size_t i = 0; i < c.left.size(); ++i) EXPECT_DOUBLE_EQ(edges.left[i], c.left[i]);
  }
}

TEST(PreviewScopeBezelTest, EachTickIsFourteenPointsPointingInFromEightOutside) {
  const Rect2D content{100, 50, 24, 22 + 24};
  const std::vector<BezelTick> ticks = PreviewScopeBezel::bezelTicks(content);
  const std::vector<BezelTick> expected{
      {{112, 42}, {112, 56}},   // top, downwards
      {{112, 104}, {112, 90}},  // bottom, upwards
      {{92, 62}, {106, 62}},    // left, rightwards
      {{132, 62}, {118, 62}},   // right, leftwards
      {{92, 84}, {106, 84}},
      {{132, 84}, {118, 84}},
  };
  EXPECT_EQ(ticks, expected);
}

TEST(PreviewScopeBezelTest, AnUnusableRectangleHasNoTicks) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (const Rect2D& content : {Rect2D{0, 0, 0, 0}, Rect2D{0, 0, -50, 100}, Rect2D{0, 0, inf, 100},
                                Rect2D{0, 0, 100, inf}, Rect2D{nan, 0, 100, 100}, Rect2D{0, 0, 100, nan}}) {
    SCOPED_TRACE(::testing::Message() << content.x << " " << content.y << " " << content.width << " " << content.height);
    EXPECT_TRUE(PreviewScopeBezel::bezelTicks(content).empty());
  }
}

}  // namespace preview_scope_bezel_test
}  // namespace zividadaz::app
