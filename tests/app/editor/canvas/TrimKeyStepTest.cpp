#include <gtest/gtest.h>

#include <limits>
#include <optional>

#include "app/editor/canvas/TrimKeyStep.h"

namespace zividadaz::app {
namespace trim_key_step_test {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kFrame = 1.0 / 60;
constexpr double kGap = 1.0 / 60;

TEST(TrimKeyStepTest, KeysMoveByAFrameASecondOrToTheEndsWithinTheTravel) {
  // A 10 s take trimmed to [2, 6].
  const TrimKeyStep::Travel start = TrimKeyStep::startTravel(6, 10, kGap);
  const TrimKeyStep::Travel end = TrimKeyStep::endTravel(2, 10, kGap);
  const TrimKeyStep::Travel playhead = TrimKeyStep::playheadTravel(10);
  struct Case {
    const char* name;
    int key;
    Qt::KeyboardModifiers modifiers;
    double current;
    TrimKeyStep::Travel travel;
    double expected;
  };
  const Case cases[] = {
      {"start, right", Qt::Key_Right, Qt::NoModifier, 2, start, 2 + kFrame},
      {"start, left", Qt::Key_Left, Qt::NoModifier, 2, start, 2 - kFrame},
      {"start, keypad left", Qt::Key_Left, Qt::KeypadModifier, 2, start, 2 - kFrame},
      {"start, shift+right", Qt::Key_Right, Qt::ShiftModifier, 2, start, 3},
      {"start, shift+left", Qt::Key_Left, Qt::ShiftModifier, 2, start, 1},
      {"start, home", Qt::Key_Home, Qt::NoModifier, 2, start, 0},
      {"start, end stops short of the end handle", Qt::Key_End, Qt::NoModifier, 2, start, 6 - kGap},
      {"start, shift+right against the end handle", Qt::Key_Right, Qt::ShiftModifier, 5.5, start, 6 - kGap},
      {"start, shift+left past the take's start", Qt::Key_Left, Qt::ShiftModifier, 0.4, start, 0},
      {"start, left at the start", Qt::Key_Left, Qt::NoModifier, 0, start, 0},
      {"end, left", Qt::Key_Left, Qt::NoModifier, 6, end, 6 - kFrame},
      {"end, shift+left against the start handle", Qt::Key_Left, Qt::ShiftModifier, 2.5, end, 2 + kGap},
      {"end, home stops short of the start handle", Qt::Key_Home, Qt::NoModifier, 6, end, 2 + kGap},
      {"end, end", Qt::Key_End, Qt::NoModifier, 6, end, 10},
      {"end, shift+right past the take's end", Qt::Key_Right, Qt::ShiftModifier, 9.5, end, 10},
      {"playhead, right past the trim", Qt::Key_Right, Qt::ShiftModifier, 6, playhead, 7},
      {"playhead, end is the take's end", Qt::Key_End, Qt::NoModifier, 3, playhead, 10},
      {"playhead, home", Qt::Key_Home, Qt::NoModifier, 3, playhead, 0},
      {"playhead out of range comes back in", Qt::Key_Left, Qt::NoModifier, 14, playhead, 10},
      {"a time that is not a number starts at the lower end", Qt::Key_Right, Qt::NoModifier, kNaN, playhead, kFrame},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<double> seconds = TrimKeyStep::target(c.key, c.modifiers, c.current, c.travel, kFrame);
    ASSERT_TRUE(seconds.has_value());
    EXPECT_NEAR(*seconds, c.expected, 1e-12);
  }
}

TEST(TrimKeyStepTest, OtherKeysAndShortcutCombinationsAreLeftAlone) {
  const TrimKeyStep::Travel travel = TrimKeyStep::playheadTravel(10);
  struct Case {
    const char* name;
    int key;
    Qt::KeyboardModifiers modifiers;
  };
  const Case cases[] = {
      {"space", Qt::Key_Space, Qt::NoModifier},
      {"up", Qt::Key_Up, Qt::NoModifier},
      {"tab", Qt::Key_Tab, Qt::NoModifier},
      {"ctrl+left", Qt::Key_Left, Qt::ControlModifier},
      {"alt+right", Qt::Key_Right, Qt::AltModifier},
      {"ctrl+shift+home", Qt::Key_Home, Qt::ControlModifier | Qt::ShiftModifier},
      {"meta+end", Qt::Key_End, Qt::MetaModifier},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(TrimKeyStep::target(c.key, c.modifiers, 3, travel, kFrame).has_value());
  }
}

TEST(TrimKeyStepTest, DegenerateTakesAndRatesStayInRange) {
  // An empty or unknown take leaves nowhere to go.
  for (double duration : {0.0, -4.0, kNaN}) {
    SCOPED_TRACE(duration);
    for (const TrimKeyStep::Travel travel : {TrimKeyStep::startTravel(0, duration, kGap),
                                             TrimKeyStep::endTravel(0, duration, kGap),
                                             TrimKeyStep::playheadTravel(duration)}) {
      EXPECT_EQ(TrimKeyStep::target(Qt::Key_Right, Qt::ShiftModifier, 0, travel, kFrame), 0.0);
      EXPECT_EQ(TrimKeyStep::target(Qt::Key_End, Qt::NoModifier, 0, travel, kFrame), 0.0);
    }
  }
  // A take shorter than the shortest trim: each handle stays where the other lets it.
  EXPECT_EQ(TrimKeyStep::target(Qt::Key_End, Qt::NoModifier, 0, TrimKeyStep::startTravel(0.01, 0.01, kGap), kFrame),
            0.0);
  EXPECT_EQ(TrimKeyStep::target(Qt::Key_Home, Qt::NoModifier, 0.01, TrimKeyStep::endTravel(0, 0.01, kGap), kFrame),
            0.01);
  // A trim beyond the take is read within it.
  EXPECT_NEAR(*TrimKeyStep::target(Qt::Key_End, Qt::NoModifier, 1, TrimKeyStep::startTravel(25, 10, kGap), kFrame),
              10 - kGap, 1e-12);
  // A frame interval that is unusable steps by a thirtieth of a second.
  for (double frame : {0.0, -1.0, kNaN}) {
    SCOPED_TRACE(frame);
    EXPECT_NEAR(*TrimKeyStep::target(Qt::Key_Right, Qt::NoModifier, 1, TrimKeyStep::playheadTravel(10), frame),
                1 + 1.0 / 30, 1e-12);
  }
}

}  // namespace trim_key_step_test
}  // namespace zividadaz::app
