// The Typing module's rows: the steppers while the overlay is on, the notice while it is off,
// their value texts, their bounds and their writes.
#include <gtest/gtest.h>

#include <memory>

#include "app/editor/inspector/looks/TypingInspectorRows.h"
#include "tests/app/editor/InspectorRowsFixture.h"

namespace zividadaz::app {
namespace typing_inspector_rows_test {

using zividadaz::testing::InspectorRowsFixture;

struct Module : InspectorRowsFixture<TypingInspectorRows> {
  explicit Module(const TypingStyle& style) : InspectorRowsFixture(edits(style)) {}
  static EditsDocument edits(const TypingStyle& style) {
    EditsDocument document;
    document.timeline.typingTrack.style = style;
    return document;
  }
};

TypingStyle typing(bool enabled, double gap, double hold, double fade, int chips) {
  TypingStyle style;
  style.enabled = enabled;
  style.burstGapSeconds = gap;
  style.holdDurationSeconds = hold;
  style.fadeDurationSeconds = fade;
  style.maxVisibleChips = chips;
  return style;
}

TEST(TypingInspectorRowsTest, AnEnabledOverlayShowsItsTimingInEachFormat) {
  Module m(typing(true, 0.42, 0.9, 0.4, 10));
  EXPECT_FALSE(m.rows.showsNotice());
  EXPECT_EQ(m.rows.burstGapRow()->valueText(), QStringLiteral("0.42s"));
  EXPECT_EQ(m.rows.holdRow()->valueText(), QStringLiteral("0.9s"));
  EXPECT_EQ(m.rows.fadeRow()->valueText(), QStringLiteral("0.40s"));
  EXPECT_EQ(m.rows.maxVisibleChipsRow()->valueText(), QStringLiteral("10"));
  for (InspectorStepperRow* row : {m.rows.burstGapRow(), m.rows.holdRow(), m.rows.fadeRow(), m.rows.maxVisibleChipsRow()}) {
    EXPECT_TRUE(row->present());
  }
}

TEST(TypingInspectorRowsTest, TheOffLookSwapsTheSteppersForTheNoticeAndKeepsTheValues) {
  Module m(typing(true, 0.42, 0.9, 0.4, 10));
  m.model->applyWorkflowShortcut(EditorWorkflowShortcutID::typingOff);
  EXPECT_TRUE(m.rows.showsNotice());
  EXPECT_FALSE(m.rows.burstGapRow()->present());
  EXPECT_FALSE(m.rows.maxVisibleChipsRow()->present());
  EXPECT_EQ(m.model->typingStyle().burstGapSeconds, 0.42);
  EXPECT_EQ(m.model->typingStyle().maxVisibleChips, 10);

  m.model->applyWorkflowShortcut(EditorWorkflowShortcutID::typingBalanced);
  EXPECT_FALSE(m.rows.showsNotice());
  EXPECT_EQ(m.rows.burstGapRow()->valueText(), QStringLiteral("0.32s"));
  EXPECT_EQ(m.rows.holdRow()->valueText(), QStringLiteral("1.0s"));
  EXPECT_EQ(m.rows.fadeRow()->valueText(), QStringLiteral("0.28s"));
  EXPECT_EQ(m.rows.maxVisibleChipsRow()->valueText(), QStringLiteral("8"));
}

TEST(TypingInspectorRowsTest, StepsMoveByTheirStepAndStopAtTheBounds) {
  Module m(typing(true, 0.42, 0.1, 0.4, 1));
  m.rows.burstGapRow()->increase();
  m.rows.burstGapRow()->increase();
  EXPECT_NEAR(m.model->typingStyle().burstGapSeconds, 0.50, 1e-12);
  EXPECT_EQ(m.rows.burstGapRow()->valueText(), QStringLiteral("0.50s"));

  EXPECT_FALSE(m.rows.holdRow()->canDecrease());
  EXPECT_FALSE(m.rows.maxVisibleChipsRow()->canDecrease());
  EXPECT_TRUE(m.rows.maxVisibleChipsRow()->canIncrease());
  for (int i = 0; i < 20; ++i) m.rows.maxVisibleChipsRow()->increase();
  EXPECT_EQ(m.model->typingStyle().maxVisibleChips, 16);
  EXPECT_FALSE(m.rows.maxVisibleChipsRow()->canIncrease());
  EXPECT_TRUE(m.rows.maxVisibleChipsRow()->canDecrease());

  m.rows.burstGapRow()->edit(5);
  EXPECT_EQ(m.model->typingStyle().burstGapSeconds, 1.2);
  EXPECT_FALSE(m.rows.burstGapRow()->canIncrease());
}

TEST(TypingInspectorRowsTest, EachStepperWritesItsOwnFieldAsOneStep) {
  const TypingStyle start = typing(true, 0.4, 1, 0.4, 8);
  struct Case {
    const char* name;
    InspectorStepperRow* (TypingInspectorRows::*row)() const;
    double value;
    TypingStyle expected;
  };
  for (const Case& c : {Case{"gap", &TypingInspectorRows::burstGapRow, 0.6, typing(true, 0.6, 1, 0.4, 8)},
                        Case{"hold", &TypingInspectorRows::holdRow, 2, typing(true, 0.4, 2, 0.4, 8)},
                        Case{"fade", &TypingInspectorRows::fadeRow, 0.8, typing(true, 0.4, 1, 0.8, 8)},
                        Case{"chips", &TypingInspectorRows::maxVisibleChipsRow, 11.0000001,
                             typing(true, 0.4, 1, 0.4, 11)}}) {
    SCOPED_TRACE(c.name);
    Module m(start);
    (m.rows.*c.row)()->edit(c.value);
    EXPECT_EQ(m.model->typingStyle(), c.expected);
    m.model->undo();
    EXPECT_EQ(m.model->typingStyle(), start);
    EXPECT_FALSE(m.model->canUndo());
  }
}

}  // namespace typing_inspector_rows_test
}  // namespace zividadaz::app
