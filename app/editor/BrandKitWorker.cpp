#include "app/editor/BrandKitWorker.h"

#include <pthread.h>

#include <utility>

namespace zividadaz::app {

BrandKitWorker::BrandKitWorker() : thread_([this](std::stop_token stop) { run(stop); }) {}

BrandKitWorker::~BrandKitWorker() {
  thread_.request_stop();
  thread_.join();
}

void BrandKitWorker::post(std::function<void()> job) {
  {
    const std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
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
