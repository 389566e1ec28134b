#include "engine/export/ProgressHeartbeat.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "engine/support/threads/ThreadName.h"

namespace zividadaz {

ProgressHeartbeat::ProgressHeartbeat(std::chrono::steady_clock::duration period, std::function<void()> beat)
    : period_(std::max<std::chrono::steady_clock::duration>(period, std::chrono::milliseconds(1))),
      beat_(std::move(beat)),
      thread_([this](std::stop_token stop) { run(std::move(stop)); }) {}

ProgressHeartbeat::~ProgressHeartbeat() {
  thread_.request_stop();  // wakes the wait below
  thread_.join();
}

void ProgressHeartbeat::run(std::stop_token stop) {
  nameCurrentThread("progress-beat");
  auto deadline = std::chrono::steady_clock::now() + period_;
  while (true) {
    {
      std::unique_lock lock(mutex_);
      wake_.wait_until(lock, stop, deadline, [] { return false; });
    }
    if (stop.stop_requested()) return;
    try {
      if (beat_) beat_();
    } catch (...) {
      return;  // a caller's report that throws is not repeated; the step goes on
    }
    // A beat that ran long does not make the next ones come in a burst.
    deadline += period_;
    const auto now = std::chrono::steady_clock::now();
    if (deadline < now) deadline = now + period_;
  }
}

}  // namespace zividadaz
