// The preview's clock with sound: monotonic until the device first reports, then the device's
// time reached without a jump back and without a stall.
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "app/editor/preview/PreviewPlaybackClock.h"

namespace zividadaz::app {
namespace preview_playback_clock_test {

using namespace std::chrono_literals;
using TimePoint = PreviewPlaybackClock::TimePoint;

const TimePoint kStart = TimePoint{} + 100s;

TimePoint at(double seconds) {
  return kStart + std::chrono::duration_cast<TimePoint::duration>(std::chrono::duration<double>(seconds));
}

TEST(PreviewPlaybackClockTest, RunsOnTheMonotonicClockWhileTheDeviceReportsNothing) {
  PreviewPlaybackClock clock;
  clock.start(3, kStart);
  EXPECT_DOUBLE_EQ(clock.read(0, kStart), 3);
  // A device that stays at 0 for two seconds: the clock has gone on all that time.
  for (const double t : {0.1, 0.5, 1.3, 2.0}) EXPECT_NEAR(clock.read(0, at(t)), 3 + t, 1e-9) << t;
}

// What the clock reads after the device's first report, for where the device is then.
TEST(PreviewPlaybackClockTest, FromTheFirstReportItFollowsTheDeviceNeverGoingBack) {
  struct Case {
    const char* name;
    double firstReport;  // device seconds at 1.0 s of real time
    double atReport;     // what the clock reads then
    double afterHalf;    // and 0.5 s later, the device having played 0.5 s more
  };
  const std::vector<Case> cases = {
      // Reports where the monotonic clock is: no change at all.
      {"in step", 1.0, 1.0, 1.5},
      // Ahead of the monotonic clock: the clock takes the device's time.
      {"device ahead", 1.2, 1.2, 1.7},
      // The device started 0.4 s late: the clock holds its place and runs at half speed until the
      // device has caught up (0.4 s lead less 0.25 s).
      {"device behind", 0.6, 1.0, 1.25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PreviewPlaybackClock clock;
    clock.start(0, kStart);
    ASSERT_NEAR(clock.read(0, at(0.9)), 0.9, 1e-9);
    EXPECT_NEAR(clock.read(c.firstReport, at(1.0)), c.atReport, 1e-9);
    EXPECT_NEAR(clock.read(c.firstReport + 0.5, at(1.5)), c.afterHalf, 1e-9);
  }

  // Behind by 0.4 s, read every 10 ms: the gap closes after 0.8 s, the clock always moves on,
  // and it then is the device's time.
  PreviewPlaybackClock clock;
  clock.start(0, kStart);
  double last = clock.read(0, at(1.0));
  for (int step = 1; step <= 100; ++step) {
    const double t = 1.0 + step * 0.01;
    const double now = clock.read(t - 0.4, at(t));
    EXPECT_GT(now, last) << t;
    last = now;
  }
  EXPECT_NEAR(last, 2.0 - 0.4, 1e-9);
}

TEST(PreviewPlaybackClockTest, AStalledDeviceHoldsTheClockAndARestartBeginsAgain) {
  PreviewPlaybackClock clock;
  clock.start(0, kStart);
  EXPECT_NEAR(clock.read(0.5, at(0.5)), 0.5, 1e-9);
  // The device stops playing (an underrun): the picture waits for the sound.
  EXPECT_NEAR(clock.read(0.5, at(1.5)), 0.5, 1e-9);
  EXPECT_NEAR(clock.read(0.7, at(1.7)), 0.7, 1e-9);

  // A new start (a seek) counts from its own position, on the monotonic clock again.
  clock.start(10, at(2.0));
  EXPECT_NEAR(clock.read(0, at(2.2)), 10.2, 1e-9);
}

}  // namespace preview_playback_clock_test
}  // namespace zividadaz::app
