// The inspector stepper's clamping, stepping, preset tolerance and preset grid.
#include "app/editor/inspector/InspectorStepperRules.h"

#include <gtest/gtest.h>

#include <limits>

namespace zividadaz::app {
namespace inspector_stepper_rules_test {

using Rules = InspectorStepperRules;

TEST(InspectorStepperRulesTest, PresetsCountAsCurrentWithinHalfAStepOfTheShownValue) {
  struct Case {
    const char* name;
    double value, preset, lower, upper, step;
    bool selected;
  };
  const Case cases[] = {
      {"step 1, 10 at 10.2", 10.2, 10, 0, 20, 1, true},
      {"step 1, 10.4 at 10.2", 10.2, 10.4, 0, 20, 1, true},
      {"exactly half a step", 1.25, 1.0, 0, 2, 0.5, true},
      {"beyond half a step", 1.2501, 1.0, 0, 2, 0.5, false},
      {"tiny step uses 0.0001", 0.50009, 0.5, 0, 1, 0.00001, true},
      {"tiny step, too far", 0.50011, 0.5, 0, 1, 0.00001, false},
      // The clamped value is compared: below the range it shows the bound.
      {"below the range", -3, 0, 0, 1, 0.1, true},
      {"preset outside the range, bound within tolerance", 5, 1.04, 0, 1, 0.1, true},
      {"preset outside the range, bound too far", 5, 1.2, 0, 1, 0.1, false},
      {"step not a number", 0.5, 0.50005, 0, 1, std::numeric_limits<double>::quiet_NaN(), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Rules::presetSelected(c.value, c.preset, c.lower, c.upper, c.step), c.selected);
  }
}

TEST(InspectorStepperRulesTest, ShownAndWrittenValuesStayInRangeAndSteppingKeepsTheOffset) {
  EXPECT_EQ(Rules::current(-2, 0, 1), 0);
  EXPECT_EQ(Rules::current(7, 0, 1), 1);
  EXPECT_EQ(Rules::written(1.2, 0.25, 1), 1);
  EXPECT_NEAR(Rules::incremented(0.33, 0, 1, 0.05), 0.38, 1e-12);
  EXPECT_NEAR(Rules::decremented(0.33, 0, 1, 0.05), 0.28, 1e-12);
  EXPECT_EQ(Rules::incremented(0.98, 0, 1, 0.05), 1);
  EXPECT_EQ(Rules::decremented(-4, 0, 1, 0.05), 0);
  EXPECT_FALSE(Rules::canDecrement(-4, 0, 1));
  EXPECT_TRUE(Rules::canIncrement(-4, 0, 1));
  EXPECT_FALSE(Rules::canIncrement(1, 0, 1));
}

TEST(InspectorStepperRulesTest, ThePresetGridFitsColumnsOfAtLeast86Points) {
  struct Case {
    double width;
    int columns;
    double columnWidth;
  };
  for (const Case c : {Case{280, 3, (280 - 16) / 3.0}, Case{179, 1, 179}, Case{180, 2, 86}, Case{40, 1, 40},
                       Case{0, 1, 0}, Case{-20, 1, 0},
                       Case{std::numeric_limits<double>::infinity(), 1, 0}}) {
    SCOPED_TRACE(c.width);
    EXPECT_EQ(Rules::presetColumnCount(c.width), c.columns);
    EXPECT_NEAR(Rules::presetColumnWidth(c.width), c.columnWidth, 1e-12);
  }
}

}  // namespace inspector_stepper_rules_test
}  // namespace zividadaz::app
