#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace zividadaz::app {

// The one thread on which a workspace calls its brand-kit library, so the calls run one after
// another in the order they were posted and never on the main thread.
//
// Jobs must not throw. Destruction waits for the job under way and for those still waiting, then
// joins: a kit saved, renamed or deleted just before the editor closes is still written. `post`
// may be called from any thread.
class BrandKitWorker {
 public:
  BrandKitWorker();
  BrandKitWorker(const BrandKitWorker&) = delete;
  BrandKitWorker& operator=(const BrandKitWorker&) = delete;
  ~BrandKitWorker();

  void post(std::function<void()> job);

 private:
  void run(std::stop_token stop);

  std::mutex mutex_;
  std::condition_variable_any jobsChanged_;
  std::deque<std::function<void()>> jobs_;
  std::jthread thread_;  // last: it starts once the queue exists
};

}  // namespace zividadaz::app
