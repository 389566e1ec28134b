#include "engine/support/values/Easing.h"

#include <gtest/gtest.h>

namespace zividadaz {
namespace easing_test {

TEST(EasingTest, CurvesMatchTheirFormulas) {
  struct Case {
    const char* name;
    double (*curve)(double);
    double p;
    double expected;
  };
  const Case cases[] = {
      {"quintInOut", Easing::quintInOut, 0, 0},
      {"quintInOut", Easing::quintInOut, 0.25, 16.0 / 1024},
      {"quintInOut", Easing::quintInOut, 0.5, 0.5},
      {"quintInOut", Easing::quintInOut, 0.75, 1 - 1.0 / 64},
      {"quintInOut", Easing::quintInOut, 1, 1},
      {"cubicInOut", Easing::cubicInOut, 0, 0},
      {"cubicInOut", Easing::cubicInOut, 0.25, 4.0 / 64},
      {"cubicInOut", Easing::cubicInOut, 0.5, 0.5},
      {"cubicInOut", Easing::cubicInOut, 0.75, 1 - 0.125 / 2},
      {"cubicInOut", Easing::cubicInOut, 1, 1},
      {"cubicOut", Easing::cubicOut, 0, 0},
      {"cubicOut", Easing::cubicOut, 0.5, 0.875},
      {"cubicOut", Easing::cubicOut, 1, 1},
      // Inputs are not clamped.
      {"cubicOut", Easing::cubicOut, 2, 2},
      {"cubicInOut", Easing::cubicInOut, -1, -4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.name << "(" << c.p << ")");
    EXPECT_DOUBLE_EQ(c.curve(c.p), c.expected);
  }
}

TEST(EasingTest, InOutCurvesMeetAtTheMiddle) {
  for (const auto curve : {Easing::quintInOut, Easing::cubicInOut}) {
    EXPECT_NEAR(curve(0.5 - 1e-9), 0.5, 1e-8);
    EXPECT_NEAR(curve(0.5 + 1e-9), 0.5, 1e-8);
  }
}

}  // namespace easing_test
}  // namespace zividadaz
