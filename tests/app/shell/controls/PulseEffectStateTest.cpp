// The pulse's state table and its swing, on a clock the test moves.
#include <gtest/gtest.h>

#include "app/shell/controls/PulseEffectState.h"

namespace zividadaz::app {
namespace pulse_effect_state_test {

class PulseEffectStateTest : public ::testing::Test {
 protected:
  double now_ = 100;
  PulseEffectState state_{[this] { return now_; }};
};

TEST_F(PulseEffectStateTest, SwingsOutAndBackEvery0Point9Seconds) {
  state_.appear(true, false);
  ASSERT_TRUE(state_.isPulsing());
  struct Case {
    double elapsed;
    double amount;
  };
  const Case cases[] = {{0, 0}, {0.45, 0.5}, {0.9, 1}, {1.35, 0.5}, {1.8, 0}, {2.7, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.elapsed);
    now_ = 100 + c.elapsed;
    EXPECT_NEAR(state_.amount(), c.amount, 1e-9);
  }
  now_ = 100.9;
  EXPECT_NEAR(state_.scale(), 1.08, 1e-9);
  EXPECT_NEAR(state_.opacity(), 0.72, 1e-9);
}

TEST_F(PulseEffectStateTest, EventsStartAndStopAsTheTableSays) {
  struct Step {
    const char* event;
    bool value;
    bool pulsing;
  };
  // Starts inactive with motion allowed.
  const Step steps[] = {
      {"active", true, true},         {"reduce", true, false}, {"active", false, false},
      {"reduce", false, false},       {"active", true, true},  {"active", false, false},
      {"reduce", true, false},        {"active", true, false}, {"reduce", false, true},
  };
  state_.appear(false, false);
  EXPECT_FALSE(state_.isPulsing());
  for (const Step& step : steps) {
    SCOPED_TRACE(std::string(step.event) + (step.value ? " on" : " off"));
    if (std::string(step.event) == "active") {
      state_.setActive(step.value);
    } else {
      state_.setReduceMotion(step.value);
    }
    EXPECT_EQ(state_.isPulsing(), step.pulsing);
    now_ += 0.45;
    if (!step.pulsing) {
      EXPECT_EQ(state_.scale(), 1);
      EXPECT_EQ(state_.opacity(), 1);
    }
  }
}

TEST_F(PulseEffectStateTest, AppearingWithReducedMotionStaysStill) {
  state_.appear(true, true);
  now_ += 0.9;
  EXPECT_FALSE(state_.isPulsing());
  EXPECT_EQ(state_.scale(), 1);
}

TEST_F(PulseEffectStateTest, StoppingPutsTheContentAtRestAtOnce) {
  state_.appear(true, false);
  now_ += 0.9;
  EXPECT_GT(state_.amount(), 0.99);
  state_.setActive(false);
  EXPECT_EQ(state_.amount(), 0);
  // A new start swings from rest again.
  state_.setActive(true);
  EXPECT_EQ(state_.amount(), 0);
}

}  // namespace pulse_effect_state_test
}  // namespace zividadaz::app
