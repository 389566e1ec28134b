#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <stop_token>
#include <thread>

namespace zividadaz {

// The clock of a progress report that must not fall silent through a step that reports nothing
// of its own for a while (the render plan being built, a bake): every `period`, on absolute
// deadlines of the monotonic clock, it calls `beat` on its own thread "progress-beat", which
// decides whether anything is to be said. The destructor stops and joins that thread, so no beat
// comes after the owner's scope ends. A `beat` that throws ends the beating.
class ProgressHeartbeat {
 public:
  // Often enough for reports at least twice a second.
  static constexpr std::chrono::milliseconds kPeriod{100};

  ProgressHeartbeat(std::chrono::steady_clock::duration period, std::function<void()> beat);
  ProgressHeartbeat(const ProgressHeartbeat&) = delete;
  ProgressHeartbeat& operator=(const ProgressHeartbeat&) = delete;
  ~ProgressHeartbeat();

 private:
  void run(std::stop_token stop);

  std::chrono::steady_clock::duration period_;
  std::function<void()> beat_;
  std::mutex mutex_;  // only for the wait
  std::condition_variable_any wake_;
  std::jthread thread_;  // last: started once the members above exist
};

}  // namespace zividadaz
