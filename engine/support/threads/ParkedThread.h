#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <thread>
#include <utility>

namespace zividadaz {

// A thread started ahead, on a thread that can afford the start, that waits for the one job it
// is then handed: handing it over costs the receiving thread a lock and a wake-up, where starting
// a thread costs it a quarter of a millisecond and more. Moved like a `std::jthread`; going (or
// being assigned to) asks its job to stop and joins it, whether or not a job was handed over.
//
//   ParkedThread probe = ParkedThread::start();            // on a worker
//   probe.run([](std::stop_token stop) { ... });           // later, on the main thread
class ParkedThread {
 public:
  using Job = std::function<void(std::stop_token)>;

  ParkedThread() = default;
  ParkedThread(ParkedThread&& other) noexcept = default;
  // The thread held before is stopped and joined before what it waits on is freed.
  ParkedThread& operator=(ParkedThread&& other) noexcept {
    if (this != &other) {
      thread_ = std::move(other.thread_);
      slot_ = std::move(other.slot_);
    }
    return *this;
  }
  ~ParkedThread() {
    thread_ = std::jthread();  // joined before the slot goes
  }

  // A thread waiting for its job.
  static ParkedThread start() {
    ParkedThread parked;
    parked.slot_ = std::make_unique<Slot>();
    parked.thread_ = std::jthread([slot = parked.slot_.get()](std::stop_token stop) {
      Job job;
      {
        std::unique_lock lock(slot->mutex);
        if (!slot->wake.wait(lock, stop, [slot] { return slot->job.has_value(); })) return;
        job = std::move(*slot->job);
      }
      job(stop);
    });
    return parked;
  }

  // Whether a started thread still waits for its job.
  bool parked() const {
    // A thread asked to stop before its job came has gone, or is going.
    if (!slot_ || !thread_.joinable() || thread_.get_stop_token().stop_requested()) return false;
    const std::lock_guard lock(slot_->mutex);
    return !slot_->job.has_value();
  }

  // Runs `job` on the parked thread; without one (none started, or its job already handed over)
  // on a thread started here, the thread held before stopped and joined first.
  void run(Job job) {
    if (parked()) {
      {
        const std::lock_guard lock(slot_->mutex);
        slot_->job = std::move(job);
      }
      slot_->wake.notify_one();
      return;
    }
    *this = ParkedThread();
    thread_ = std::jthread(std::move(job));
  }

  void request_stop() { thread_.request_stop(); }
  bool joinable() const { return thread_.joinable(); }

 private:
  struct Slot {
    std::mutex mutex;
    std::condition_variable_any wake;
    // Engaged once handed over, and after: the thread moves the job out, not the engagement.
    std::optional<Job> job;
  };

  std::unique_ptr<Slot> slot_;
  std::jthread thread_;  // after the slot: joined before it goes
};

}  // namespace zividadaz
