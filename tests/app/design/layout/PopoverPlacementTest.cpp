// Where a popover opened from a control goes: below it where it fits, above it at the window's
// foot, on the roomier side when neither fits, and always inside the window.
#include "app/design/layout/PopoverPlacement.h"

#include <gtest/gtest.h>

namespace zividadaz::app {
namespace popover_placement_test {

TEST(PopoverPlacementTest, APopoverOpensWhereItFits) {
  struct Case {
    const char* name;
    QSizeF window;
    QRectF control;
    QSizeF popover;
    bool alignTrailing;
    QPointF expected;
  };
  const Case cases[] = {
      {"room below: below, trailing edges aligned", {1440, 900}, {1000, 100, 80, 28}, {340, 400}, true, {740, 134}},
      {"room below: below, leading edges aligned", {1440, 900}, {1000, 100, 80, 28}, {340, 400}, false, {1000, 134}},
      {"at the window's foot: above", {1440, 900}, {1000, 800, 80, 28}, {340, 400}, true, {740, 394}},
      {"just fits below", {1440, 900}, {1000, 458, 80, 28}, {340, 400}, true, {740, 492}},
      {"one point too low for below: above", {1440, 900}, {1000, 459, 80, 28}, {340, 400}, true, {740, 53}},
      {"fits nowhere, more room below: pulled up inside", {1440, 600}, {1000, 200, 80, 28}, {340, 500}, true, {740, 92}},
      {"fits nowhere, more room above: pulled down inside", {1440, 600}, {1000, 400, 80, 28}, {340, 500}, true, {740, 8}},
      {"taller than the window: its top shows", {1440, 300}, {1000, 100, 80, 28}, {340, 500}, true, {740, 8}},
      {"trailing edge past the window's left: pulled in", {1440, 900}, {10, 100, 80, 28}, {340, 400}, true, {8, 134}},
      {"leading edge near the right: pulled in", {1440, 900}, {1300, 100, 80, 28}, {340, 400}, false, {1092, 134}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QPointF placed = PopoverPlacement::place(c.window, c.control, c.popover, c.alignTrailing);
    EXPECT_EQ(placed, c.expected);
    // Inside the window wherever it fits in it.
    if (c.popover.height() <= c.window.height() - 2 * PopoverPlacement::kEdge) {
      EXPECT_LE(placed.y() + c.popover.height(), c.window.height() - PopoverPlacement::kEdge);
    }
    EXPECT_GE(placed.y(), PopoverPlacement::kEdge);
  }
}

}  // namespace popover_placement_test
}  // namespace zividadaz::app
