#pragma once

#include <functional>

#include "engine/support/threads/SerialWorker.h"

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

  void post(std::function<void()> job);

 private:
  SerialWorker worker_;
};

}  // namespace zividadaz::app
