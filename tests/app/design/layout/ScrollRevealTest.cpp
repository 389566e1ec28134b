// How far a scrolling view moves to show a control: not at all when it shows, as little as
// possible otherwise, its start first when it is longer than the view, never past the content.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "app/design/layout/ScrollReveal.h"

namespace zividadaz::app {
namespace scroll_reveal_test {

struct RevealCase {
  const char* name;
  ScrollAxis axis;
  double itemStart;
  double itemEnd;
  double expected;
};

TEST(ScrollRevealTest, Cases) {
  // A view of 300 over content of 1000 (offsets 0...700), a margin of 8 throughout.
  const ScrollAxis top{0, 300, 0, 700};
  const ScrollAxis middle{400, 300, 0, 700};
  const std::vector<RevealCase> cases = {
      {"in view with its margin: unchanged", top, 8, 292, 0},
      {"below the fold: its end plus the margin at the view's end", top, 500, 540, 248},
      {"partly below: moved just far enough", top, 280, 310, 18},
      {"within the margin of the end: moved by the margin's want", top, 250, 295, 3},
      {"above: its start less the margin at the view's top", middle, -100, -60, 292},
      {"partly above", middle, -5, 20, 387},
      {"longer than the view: its start shows", top, 100, 500, 92},
      {"longer than the view and above", middle, -200, 400, 192},
      {"at the content's end: kept within range", ScrollAxis{650, 300, 0, 700}, 340, 360, 700},
      {"at the content's start: kept within range", ScrollAxis{5, 300, 0, 700}, 2, 20, 0},
      {"content shorter than the view: never scrolls", ScrollAxis{0, 300, 0, 0}, 290, 330, 0},
      {"a view with an origin", ScrollAxis{-50, 300, -50, 650}, -10, 10, -50},
      {"an empty view: unchanged", ScrollAxis{120, 0, 0, 700}, 500, 540, 120},
      {"no position: unchanged", top, std::numeric_limits<double>::quiet_NaN(), 10, 0},
  };
  for (const RevealCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_DOUBLE_EQ(offsetRevealing(c.axis, c.itemStart, c.itemEnd, 8), c.expected);
  }
}

}  // namespace scroll_reveal_test
}  // namespace zividadaz::app
