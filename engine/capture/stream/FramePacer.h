#pragma once

#include <chrono>
#include <cstdint>

extern "C" {
#include <libavutil/rational.h>
}

namespace zividadaz {

// Absolute deadlines for pictures taken at a fixed rate on the monotonic clock: frame k is due at
// start + k × interval, worked out from k each time (whole nanoseconds, rounded once), so no
// rounding adds up however long the recording runs. An interval of zero or less is due at once.
class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;

  FramePacer(Clock::time_point start, AVRational interval) noexcept : start_(start), interval_(interval) {}

  Clock::time_point deadline(std::int64_t frame) const noexcept;
  // The frame to take after `frame`, which was done at `now`: the next one, or, when `now` is a
  // whole interval or more past that one's deadline, the latest whose deadline has passed (the
  // frames between are skipped rather than taken in a burst).
  std::int64_t nextFrame(std::int64_t frame, Clock::time_point now) const noexcept;

 private:
  bool paced() const noexcept { return interval_.num > 0 && interval_.den > 0; }

  Clock::time_point start_;
  AVRational interval_;
};

}  // namespace zividadaz
