#include "engine/support/threads/SerialWorker.h"

#include <utility>

#include "engine/support/threads/ThreadName.h"

namespace zividadaz {

SerialWorker::SerialWorker(std::string name, AtStop atStop, Start start)
    : name_(std::move(name)), atStop_(atStop) {
  if (start == Start::Now) {
    const std::lock_guard lock(mutex_);
    startLocked();
  }
}

SerialWorker::~SerialWorker() {
  requestStop();
  // No job can be posted any more, so a thread started with the first one cannot start meanwhile.
  if (thread_.joinable()) thread_.join();
}

bool SerialWorker::post(Job job) {
  {
    const std::lock_guard lock(mutex_);
    // Queued after a stop, a job would wait for a thread that has ended or will never start.
    if (stopAsked_) return false;
    jobs_.push_back(std::move(job));
    // Started under the lock, so two first posts start one thread; it waits for the lock.
    if (!thread_.joinable()) startLocked();
  }
  wake_.notify_one();
  return true;
}

void SerialWorker::requestStop() {
  // The stop runs the callbacks its jobs registered; they may post or ask, so not under the lock.
  std::stop_source stop;
  {
    const std::lock_guard lock(mutex_);
    stopAsked_ = true;
    stop = thread_.get_stop_source();
  }
  stop.request_stop();
}

bool SerialWorker::stopRequested() const {
  const std::lock_guard lock(mutex_);
  return stopAsked_;
}

void SerialWorker::startLocked() {
  thread_ = std::jthread([this](const std::stop_token& stop) { serve(stop); });
}

void SerialWorker::serve(const std::stop_token& stop) {
  if (!name_.empty()) nameCurrentThread(name_);
  while (true) {
    Job job;
    {
      std::unique_lock lock(mutex_);
      // Once a stop is requested the wait returns at once, true while jobs remain.
      if (!wake_.wait(lock, stop, [this] { return !jobs_.empty(); })) return;
      if (atStop_ == AtStop::DropsWaitingJobs && stop.stop_requested()) return;
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    // What the job captured goes with it, before the next one is taken.
    job(stop);
  }
}

}  // namespace zividadaz
