// The stepper's arithmetic for doubles and 64-bit integers, and the preset grid's columns.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "app/design/layout/CompactStepperLogic.h"
#include "app/design/layout/CompactStepperRules.h"

namespace zividadaz::app {
namespace compact_stepper_logic_test {

TEST(CompactStepperLogicTest, StepsLandOnTheBounds) {
  const DoubleStepperLogic quarter = DoubleStepperLogic::make(0, 1, 0.25);
  EXPECT_EQ(quarter.incremented(0.9), 1);
  EXPECT_FALSE(quarter.canIncrement(1));
  EXPECT_TRUE(quarter.canDecrement(1));
  EXPECT_EQ(quarter.decremented(0.1), 0);
  EXPECT_FALSE(quarter.canDecrement(0));
  EXPECT_TRUE(quarter.canIncrement(0));
  EXPECT_EQ(quarter.incremented(0.25), 0.5);
}

TEST(CompactStepperLogicTest, AStoredValueOutsideTheRangeIsUsedClamped) {
  const DoubleStepperLogic logic = DoubleStepperLogic::make(0, 3, 0.25);
  EXPECT_EQ(logic.clamp(5), 3);
  EXPECT_FALSE(logic.canIncrement(5));
  EXPECT_TRUE(logic.canDecrement(5));
  EXPECT_EQ(logic.decremented(5), 2.75);
  EXPECT_EQ(logic.incremented(-4), 0.25);
}

TEST(CompactStepperLogicTest, EqualBoundsDisableBothSteps) {
  const DoubleStepperLogic logic = DoubleStepperLogic::make(2, 2, 1);
  EXPECT_EQ(logic.clamp(7), 2);
  EXPECT_FALSE(logic.canIncrement(2));
  EXPECT_FALSE(logic.canDecrement(2));
}

TEST(CompactStepperLogicTest, BoundsTheWrongWayRoundAreOrdered) {
  const DoubleStepperLogic logic = DoubleStepperLogic::make(3, 0, 1);
  EXPECT_EQ(logic.lower, 0);
  EXPECT_EQ(logic.upper, 3);
  EXPECT_EQ(logic.incremented(2.5), 3);
}

TEST(CompactStepperLogicTest, ANotANumberValueCountsAsTheLowerBound) {
  const DoubleStepperLogic logic = DoubleStepperLogic::make(1, 4, 1);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(logic.clamp(nan), 1);
  EXPECT_EQ(logic.incremented(nan), 2);
  EXPECT_FALSE(logic.canDecrement(nan));
}

TEST(CompactStepperLogicTest, PresetsSelectOnlyOnExactEquality) {
  const DoubleStepperLogic logic = DoubleStepperLogic::make(0, 1, 0.1);
  EXPECT_FALSE(logic.isPresetSelected(0.1 + 0.2, 0.3));
  EXPECT_TRUE(logic.isPresetSelected(0.5, 0.5));
  // A stored 5 shows as 1, which is not the out-of-range preset 5.
  EXPECT_FALSE(logic.isPresetSelected(5, 5));
  EXPECT_TRUE(logic.isPresetSelected(5, 1));
  EXPECT_EQ(logic.presetChoice(5), 1);
  EXPECT_EQ(logic.presetChoice(-2), 0);
  EXPECT_EQ(logic.presetChoice(0.3), 0.3);
}

TEST(CompactStepperLogicTest, IntegersStepByWholeNumbers) {
  const IntegerStepperLogic logic = IntegerStepperLogic::make(1, 16, 1);
  EXPECT_EQ(logic.incremented(4), 5);
  EXPECT_EQ(logic.decremented(1), 1);
  EXPECT_EQ(logic.incremented(16), 16);
  EXPECT_EQ(logic.decremented(40), 15);
  EXPECT_FALSE(logic.canIncrement(16));
}

TEST(CompactStepperLogicTest, AnIntegerStepNearTheTypesLimitLandsOnTheBound) {
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
  struct Case {
    const char* name;
    IntegerStepperLogic logic;
    std::int64_t from;
    std::int64_t up;
    std::int64_t down;
  };
  const Case cases[] = {
      {"up to the maximum", IntegerStepperLogic::make(0, kMax, 10), kMax - 3, kMax, kMax - 13},
      {"down to the minimum", IntegerStepperLogic::make(kMin, 0, 10), kMin + 3, kMin + 13, kMin},
      {"a step as large as the type", IntegerStepperLogic::make(kMin, kMax, kMax), 5, kMax, 5 - kMax},
      {"the type's minimum as step, going down", IntegerStepperLogic::make(kMin, kMax, kMin), 5, kMin + 5, kMax},
      {"the type's minimum as step, going up", IntegerStepperLogic::make(kMin, kMax, kMin), -5, kMin, kMax - 4},
      {"a negative step reverses the buttons", IntegerStepperLogic::make(-10, 10, -4), 0, -4, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.logic.incremented(c.from), c.up);
    EXPECT_EQ(c.logic.decremented(c.from), c.down);
  }
}

TEST(CompactPresetGridTest, ColumnsOf72To132SixApart) {
  struct Case {
    double width;
    int count;
    double columnWidth;
  };
  const Case cases[] = {
      {0, 1, 72},     {50, 1, 72},    {72, 1, 72},    {140, 1, 132}, {149, 1, 132},
      {150, 2, 72},   {300, 3, 96},   {306, 4, 72},   {500, 6, 470.0 / 6},
      {-20, 1, 72},   {std::numeric_limits<double>::infinity(), 1, 72},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    const AdaptiveGridColumns columns = CompactPresetGrid::columns(c.width);
    EXPECT_EQ(columns.count, c.count);
    EXPECT_DOUBLE_EQ(columns.width, c.columnWidth);
  }
}

}  // namespace compact_stepper_logic_test
}  // namespace zividadaz::app
