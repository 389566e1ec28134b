#include "app/editor/brandkits/BrandKitWorker.h"

#include <pthread.h>

#include <utility>

namespace zividadaz::app {

// The thread starts with the first job: a workspace without a library never needs one, and
// starting a thread costs the main thread as much as the rest of a workspace's construction.
BrandKitWorker::BrandKitWorker() = default;

BrandKitWorker::~BrandKitWorker() {
  // No job can be posted any more, so the thread cannot start meanwhile.
  if (!thread_.joinable()) return;
  thread_.request_stop();
  thread_.join();
}

void BrandKitWorker::post(std::function<void()> job) {
  {
    const std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
    // Started under the lock, so two first posts start one thread; it waits for the lock.
    if (!thread_.joinable()) thread_ = std::jthread([this](std::stop_token stop) { run(stop); });
  }
  jobsChanged_.notify_one();
}

void BrandKitWorker::run(std::stop_token stop) {
  pthread_setname_np(pthread_self(), "brand-kits");
  while (true) {
    std::function<void()> job;
    {
      std::unique_lock lock(mutex_);
      // Once a stop is requested the wait returns at once, true while jobs remain: the queue
      // drains before the thread ends.
      if (!jobsChanged_.wait(lock, stop, [&] { return !jobs_.empty(); })) return;
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    job();
  }
}

}  // namespace zividadaz::app
