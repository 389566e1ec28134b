#include "app/editor/brandkits/BrandKitWorker.h"

#include <utility>

namespace zividadaz::app {

// The thread starts with the first job: a workspace without a library never needs one, and
// starting a thread costs the main thread as much as the rest of a workspace's construction.
BrandKitWorker::BrandKitWorker()
    : worker_("brand-kits", SerialWorker::AtStop::RunsWaitingJobs, SerialWorker::Start::WithFirstJob) {}

void BrandKitWorker::post(std::function<void()> job) {
  worker_.post([job = std::move(job)](std::stop_token) { job(); });
}

}  // namespace zividadaz::app
