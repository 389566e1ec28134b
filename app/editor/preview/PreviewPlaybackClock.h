#pragma once

#include <chrono>

namespace zividadaz::app {

// The preview's clock while its sound plays. A sound device reports no played time until its
// server first answers, which can take seconds after a start; meanwhile the clock runs on the
// monotonic clock from where playback started, so the picture does not wait for it. From the
// device's first report on, the clock follows the device's time without ever going back: behind
// the device it takes the device's time; ahead of it (the device began late) it runs at half speed
// until the device has caught up, and never moves further ahead of the device than it was then.
// A value type fed the times, so it can be driven without a device; not thread-safe.
class PreviewPlaybackClock {
 public:
  using TimePoint = std::chrono::steady_clock::time_point;

  // How fast the clock runs, against real time, while it is ahead of the device.
  static constexpr double kCatchUpRate = 0.5;

  // Playback (and the device's count) starts at `position` seconds at `now`.
  void start(double position, TimePoint now);
  // The playback time at `now`, with `deviceSeconds` the device's played time since the start
  // (0 until it reports). Never less than what it returned before since the start.
  double read(double deviceSeconds, TimePoint now);

 private:
  double origin_ = 0;
  TimePoint startedAt_{};
  TimePoint lastRead_{};
  double shown_ = 0;
  // Whether the device has reported since the start.
  bool following_ = false;
  // How far ahead of the device the clock may still be.
  double lead_ = 0;
};

}  // namespace zividadaz::app
