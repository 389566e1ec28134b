// Where a tooltip bubble goes relative to its control and its host.
#include <gtest/gtest.h>

#include "app/design/tooltip/TooltipPlacement.h"

namespace zividadaz::app {
namespace tooltip_placement_test {

QPointF origin(QSizeF host, QRectF anchor, QSizeF measured = {}) {
  return anchor.topLeft() + placeTooltip(host, anchor, measured).offset;
}

TEST(TooltipPlacementTest, BeforeMeasuringTheBubbleIsTakenAs240By44) {
  EXPECT_EQ(estimatedTooltipSize({0, 0}), QSizeF(240, 44));
  EXPECT_EQ(estimatedTooltipSize({300, 30}), QSizeF(300, 44));
  EXPECT_EQ(estimatedTooltipSize({200, 80}), QSizeF(240, 80));
}

TEST(TooltipPlacementTest, TheBubbleStaysTwelveInsideTheHostsSides) {
  const QSizeF host(1000, 600);
  EXPECT_DOUBLE_EQ(origin(host, {960, 300, 40, 20}).x(), 748);  // right edge: 1000 - 240 - 12
  EXPECT_DOUBLE_EQ(origin(host, {0, 300, 40, 20}).x(), 12);
  EXPECT_DOUBLE_EQ(origin(host, {480, 300, 40, 20}).x(), 380);  // centred on the control
  EXPECT_DOUBLE_EQ(origin(host, {960, 300, 40, 20}, {300, 44}).x(), 688);
}

TEST(TooltipPlacementTest, ItGoesAboveUnlessThereIsTooLittleRoomAndMoreBelow) {
  struct Row {
    const char* name;
    double hostHeight;
    QRectF anchor;
    TooltipSide side;
    double y;
  };
  const Row rows[] = {
      {"room above 18, more below", 600, {100, 30, 40, 20}, TooltipSide::below, 62},
      {"room above exactly 56", 600, {100, 68, 40, 20}, TooltipSide::above, 12},
      {"plenty above", 600, {100, 300, 40, 20}, TooltipSide::above, 244},
      {"room above 18, below 18: a tie", 80, {100, 30, 40, 20}, TooltipSide::above, 12},
      {"room above 18, below 10", 70, {100, 30, 40, 18}, TooltipSide::above, 12},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const TooltipPlacement placement = placeTooltip({1000, row.hostHeight}, row.anchor, {});
    EXPECT_EQ(placement.side, row.side);
    EXPECT_DOUBLE_EQ(row.anchor.top() + placement.offset.y(), row.y);
  }
}

TEST(TooltipPlacementTest, PreferringBelowItGoesBelowUnlessThereIsTooLittleRoomAndMoreAbove) {
  struct Row {
    const char* name;
    double hostHeight;
    QRectF anchor;
    TooltipSide side;
    double y;
  };
  const Row rows[] = {
      {"plenty of room either way", 600, {100, 300, 40, 20}, TooltipSide::below, 332},
      {"room below exactly 56", 400, {100, 312, 40, 20}, TooltipSide::below, 344},
      {"room below 18, more above", 400, {100, 350, 40, 20}, TooltipSide::above, 294},
      {"room below 18, above 18: a tie", 80, {100, 30, 40, 20}, TooltipSide::below, 24},
      {"room below 10, above 18", 78, {100, 30, 40, 26}, TooltipSide::above, 12},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const TooltipPlacement placement = placeTooltip({1000, row.hostHeight}, row.anchor, {}, TooltipSide::below);
    EXPECT_EQ(placement.side, row.side);
    EXPECT_DOUBLE_EQ(row.anchor.top() + placement.offset.y(), row.y);
  }
  // Without a host it still sits above: there is nothing to measure the room by.
  EXPECT_EQ(placeTooltip({}, {10, 10, 40, 20}, {}, TooltipSide::below).side, TooltipSide::above);
}

TEST(TooltipPlacementTest, AHostSmallerThanTheBubbleAndMarginsPutsItAtTwelveTwelve) {
  EXPECT_EQ(origin({200, 60}, {80, 20, 40, 20}), QPointF(12, 12));
  EXPECT_EQ(origin({263, 67}, {200, 40, 40, 20}), QPointF(12, 12));
}

TEST(TooltipPlacementTest, WithoutAHostOrAMeasuredControlItSitsAboveWithLeadingEdgesAligned) {
  const QRectF anchor(500, 5, 40, 20);
  for (const QSizeF host : {QSizeF(0, 0), QSizeF(1000, 0), QSizeF(-5, 600)}) {
    const TooltipPlacement placement = placeTooltip(host, anchor, {});
    EXPECT_EQ(placement.offset, QPointF(0, -56));
    EXPECT_EQ(placement.side, TooltipSide::above);
  }
  EXPECT_EQ(placeTooltip({1000, 600}, {10, 10, 0, 0}, {250, 60}).offset, QPointF(0, -72));
}

}  // namespace tooltip_placement_test
}  // namespace zividadaz::app
