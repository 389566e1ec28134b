// Where a tooltip bubble goes relative to its control and its host.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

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

TEST(TooltipPlacementTest, ItGoesAboveUnlessItDoesNotFitThereThenBelowThenBeside) {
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
      {"room above 18, below 18: beside it", 80, {100, 30, 40, 20}, TooltipSide::right, 18},
      {"room above 18, below 10: beside it", 70, {100, 30, 40, 18}, TooltipSide::right, 14},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const TooltipPlacement placement = placeTooltip({1000, row.hostHeight}, row.anchor, {});
    EXPECT_EQ(placement.side, row.side);
    EXPECT_DOUBLE_EQ(row.anchor.top() + placement.offset.y(), row.y);
  }
}

TEST(TooltipPlacementTest, PreferringBelowItGoesBelowUnlessItDoesNotFitThereThenAboveThenBeside) {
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
      {"room below 18, above 18: beside it", 80, {100, 30, 40, 20}, TooltipSide::right, 18},
      {"room below 10, above 18: beside it", 78, {100, 30, 40, 26}, TooltipSide::right, 21},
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

// The editor's controls at the window sizes people use: the bubble of each control keeps off every
// other control in sight and off the control itself, inside the window.
TEST(TooltipPlacementTest, TheBubbleCoversNoOtherControlAtEveryWindowSize) {
  struct Case {
    const char* name;
    QSizeF host;
    QRectF anchor;
    std::vector<QRectF> controls;
    TooltipSide preferred;
    TooltipSide side;
  };
  // A toolbar button 40 from the top with the Utilities button right under it and the preview's
  // maximise and detach buttons under its neighbours: below is taken, above is too tight.
  const std::vector<QRectF> underToolbar{{1180, 92, 90, 28}, {880, 92, 28, 28}, {912, 92, 28, 28}};
  const Case cases[] = {
      {"toolbar at 1366x768", {1366, 768}, {1000, 40, 32, 32}, underToolbar, TooltipSide::below, TooltipSide::left},
      {"toolbar at 1200x800, the right edge", {1200, 800}, {1150, 40, 32, 32},
       {{1100, 92, 90, 28}, {860, 84, 28, 28}}, TooltipSide::below, TooltipSide::left},
      {"toolbar's first button", {1366, 768}, {12, 40, 32, 32}, {{12, 84, 240, 28}}, TooltipSide::below,
       TooltipSide::right},
      {"a module chip under the module title", {1200, 800}, {900, 120, 80, 24},
       {{900, 80, 280, 28}, {990, 120, 80, 24}}, TooltipSide::below, TooltipSide::below},
      {"a chip in a full row with controls on every side", {1366, 768}, {600, 300, 80, 24},
       {{600, 150, 80, 90}, {600, 334, 80, 90}, {300, 300, 290, 24}, {690, 300, 290, 24}}, TooltipSide::above,
       TooltipSide::above},
      {"a row at the bottom of 1200x800", {1200, 800}, {400, 740, 300, 30}, {{400, 690, 300, 30}},
       TooltipSide::above, TooltipSide::left},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TooltipPlacement placement = placeTooltip(c.host, c.anchor, {}, c.preferred, {c.controls, std::nullopt});
    const QRectF bubble(c.anchor.topLeft() + placement.offset, estimatedTooltipSize({}));
    EXPECT_EQ(placement.side, c.side);
    EXPECT_FALSE(bubble.intersects(c.anchor));
    for (const QRectF& control : c.controls) EXPECT_FALSE(bubble.intersects(control)) << control.x() << "," << control.y();
    EXPECT_TRUE(QRectF(12, 12, c.host.width() - 24, c.host.height() - 24).contains(bubble));
  }
}

// The Cursor module's cut note at 1200 x 800 (its text beside the notice's icon), between the
// look chips above and the idle row, the click-highlight chips and the trim bar below: every
// side's centred place covers a control. Slid along its left side to the nearest clear place
// (just above the trim bar's end, below the chips), the bubble covers none and still lies beside
// the note, before the pointer is asked.
TEST(TooltipPlacementTest, WhereEveryCentredPlaceIsTakenItSlidesAlongASideToAClearPlace) {
  const QSizeF host(1200, 780);
  const QRectF note(900, 595, 232, 42);
  const QSizeF bubble(240, 104);
  const std::vector<QRectF> controls{
      {858, 540, 96, 37},  {961, 540, 96, 37},  {1063, 540, 97, 37},  // Quiet, Balanced, Spotlight
      {1110, 657, 33, 19},                                              // hide when idle
      {858, 735, 96, 37},  {961, 735, 96, 37},  {1063, 735, 97, 37},  // None, Ring, Halo
      {16, 645, 36, 36},   {22, 695, 803, 12},  {818, 690, 12, 22},   // play, scrubber, trim end
      {766, 249, 24, 24},  {800, 249, 24, 24},                          // maximise, detach
  };
  struct Row {
    const char* name;
    std::optional<QPointF> pointer;
  };
  for (const Row& row : {Row{"no pointer", std::nullopt}, Row{"resting on the note", QPointF(1000, 612)}}) {
    SCOPED_TRACE(row.name);
    const TooltipPlacement placement = placeTooltip(host, note, bubble, TooltipSide::above, {controls, row.pointer});
    const QRectF frame(note.topLeft() + placement.offset, bubble);
    EXPECT_EQ(placement.side, TooltipSide::left);
    EXPECT_EQ(frame.topLeft(), QPointF(900 - 12 - 240, 690 - 6 - 104));
    for (const QRectF& control : controls) EXPECT_FALSE(frame.intersects(control)) << control.x() << "," << control.y();
    EXPECT_FALSE(frame.intersects(note));
  }
}

// Where every side covers a control, the bubble goes beside the pointer: below and right of it, or
// above and left where the window ends; without a pointer, above or below by the room there.
TEST(TooltipPlacementTest, WithEverySideTakenItSitsBesideThePointer) {
  const QSizeF host(1000, 600);
  const QRectF anchor(400, 300, 80, 24);
  const std::vector<QRectF> everywhere{{0, 0, 1000, 290}, {0, 334, 1000, 266}, {0, 290, 390, 44}, {490, 290, 510, 44}};
  struct Row {
    const char* name;
    std::optional<QPointF> pointer;
    QPointF at;
  };
  const Row rows[] = {
      {"in the middle", QPointF(420, 310), {436, 330}},
      {"near the right and bottom edges", QPointF(980, 590), {980 - 16 - 240, 590 - 20 - 44}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const TooltipPlacement placement = placeTooltip(host, anchor, {}, TooltipSide::above, {everywhere, row.pointer});
    EXPECT_EQ(placement.side, TooltipSide::atPointer);
    EXPECT_EQ(anchor.topLeft() + placement.offset, row.at);
  }
  const TooltipPlacement unknown = placeTooltip(host, anchor, {}, TooltipSide::above, {everywhere, std::nullopt});
  EXPECT_EQ(unknown.side, TooltipSide::above);
  EXPECT_EQ(anchor.topLeft() + unknown.offset, QPointF(320, 244));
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
