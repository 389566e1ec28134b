#include "engine/capture/stream/FramePacer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>

namespace zividadaz {
namespace frame_pacer_test {

using std::chrono::nanoseconds;
using Clock = FramePacer::Clock;

const Clock::time_point kStart = Clock::time_point(std::chrono::seconds(1000));

std::string traceOf(AVRational interval, std::int64_t frame) {
  return std::to_string(interval.num) + "/" + std::to_string(interval.den) + " frame " + std::to_string(frame);
}

// Each deadline comes from the frame number, so an hour at 60 or at 29.97 frames per second ends
// where it should to the nanosecond, with no rounding summed over the frames.
TEST(FramePacerTest, DeadlinesAreExactMultiplesOfTheIntervalFromTheStart) {
  struct Case {
    AVRational interval;
    std::int64_t frame;
    std::int64_t expectedNanoseconds;
  };
  const Case cases[] = {
      {{1, 60}, 0, 0},
      {{1, 60}, 1, 16'666'667},
      {{1, 60}, 60, 1'000'000'000},
      {{1, 60}, 3600 * 60, 3600'000'000'000},
      {{1, 30}, 1, 33'333'333},
      {{1, 30}, 2, 66'666'667},
      {{1001, 30000}, 30000, 1001'000'000'000},
      // Unpaced: every frame is due at once.
      {{0, 1}, 5, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(traceOf(c.interval, c.frame));
    const FramePacer pacer(kStart, c.interval);
    EXPECT_EQ(pacer.deadline(c.frame) - kStart, nanoseconds(c.expectedNanoseconds));
  }
}

TEST(FramePacerTest, ALateFrameSkipsOnlyTheFramesWhoseDeadlinesPassedAWholeIntervalAgo) {
  struct Case {
    AVRational interval;
    std::int64_t frame;
    std::int64_t doneNanoseconds;  // after the start
    std::int64_t expectedNext;
  };
  const Case cases[] = {
      // On time, or late by less than an interval: the next frame, taken at once if due.
      {{1, 60}, 0, 1'000'000, 1},
      {{1, 60}, 0, 16'666'668, 1},
      {{1, 60}, 0, 33'333'332, 1},
      // A whole interval past frame 1's deadline: frame 1 is skipped, frame 2 is due now.
      {{1, 60}, 0, 33'333'334, 2},
      {{1, 60}, 10, 1'675'000'000, 100},
      // A clock read before the start (or a frame done early) still moves on by one.
      {{1, 60}, 5, -1'000, 6},
      {{1, 30}, 3, 200'000'000, 6},
      {{0, 1}, 7, 5'000'000'000, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(traceOf(c.interval, c.frame) + " done at " + std::to_string(c.doneNanoseconds));
    const FramePacer pacer(kStart, c.interval);
    EXPECT_EQ(pacer.nextFrame(c.frame, kStart + nanoseconds(c.doneNanoseconds)), c.expectedNext);
  }
}

}  // namespace frame_pacer_test
}  // namespace zividadaz
