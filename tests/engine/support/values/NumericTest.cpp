#include "engine/support/values/Numeric.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace zividadaz {
namespace numeric_test {

constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(NumericTest, ClampTakesLowerBoundFirstThenUpper) {
  struct Case {
    double value, lower, upper, expected;
  };
  const Case cases[] = {
      {0.5, 0, 1, 0.5}, {-1, 0, 1, 0}, {0, 0, 1, 0}, {1, 0, 1, 1}, {2, 0, 1, 1}, {kInf, 0, 1, 1}, {-kInf, 0, 1, 0},
      // An inverted range ends at the upper bound: the lower step runs first.
      {5, 3, 2, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(clampValue(c.value, c.lower, c.upper), c.expected);
  }
  EXPECT_TRUE(std::isnan(clampValue(std::nan(""), 0, 1)));
}

TEST(NumericTest, RoundingRules) {
  struct Case {
    double value, halfEven, halfAway;
  };
  const Case cases[] = {{0.5, 0, 1},  {1.5, 2, 2},   {2.5, 2, 3},   {-0.5, -0.0, -1}, {-1.5, -2, -2},
                        {2.4, 2, 2},  {2.6, 3, 3},   {-2.5, -2, -3}, {3.0, 3, 3},      {1e16 + 2, 1e16 + 2, 1e16 + 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(roundHalfToEven(c.value), c.halfEven);
    EXPECT_EQ(roundHalfAwayFromZero(c.value), c.halfAway);
  }
}

}  // namespace numeric_test
}  // namespace zividadaz
