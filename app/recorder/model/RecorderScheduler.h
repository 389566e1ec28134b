#pragma once

#include <chrono>
#include <functional>
#include <memory>

namespace zividadaz::app {

// A pending wait of the scheduler: the callback runs only while this is alive and not cancelled.
// Main thread only; move-only.
class ScheduledWait {
 public:
  ScheduledWait() = default;
  explicit ScheduledWait(std::shared_ptr<bool> cancelled) : cancelled_(std::move(cancelled)) {}
  ScheduledWait(ScheduledWait&&) noexcept = default;
  ScheduledWait& operator=(ScheduledWait&& other) noexcept {
    if (this != &other) {
      cancel();
      cancelled_ = std::move(other.cancelled_);
    }
    return *this;
  }
  ScheduledWait(const ScheduledWait&) = delete;
  ScheduledWait& operator=(const ScheduledWait&) = delete;
  ~ScheduledWait() { cancel(); }

  void cancel() noexcept {
    if (cancelled_) *cancelled_ = true;
    cancelled_.reset();
  }

 private:
  std::shared_ptr<bool> cancelled_;
};

// Where the recorder's timed steps wait (countdown seconds, retry pauses, polls): the main
// thread's event loop in the application, a clock the test advances in tests. Nothing sleeps.
class RecorderScheduler {
 public:
  virtual ~RecorderScheduler() = default;
  // Runs `callback` on the main thread once `delay` has passed, unless the wait is cancelled or
  // destroyed first.
  [[nodiscard]] virtual ScheduledWait schedule(std::chrono::nanoseconds delay, std::function<void()> callback) = 0;
};

}  // namespace zividadaz::app
