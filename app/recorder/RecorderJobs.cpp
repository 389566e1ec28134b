#include "app/recorder/RecorderJobs.h"

#include <QMetaObject>

#include "app/support/MainThread.h"

namespace zividadaz::app {

RecorderJobs::RecorderJobs(QObject* owner) : owner_(owner) {}

RecorderJobs::~RecorderJobs() { cancelAndJoin(); }

void RecorderJobs::run(Work work) {
  assertMainThread("RecorderJobs");
  reapFinished();
  Job& job = jobs_.emplace_back();
  job.thread = std::jthread([context = owner_.data(), owner = owner_, accepting = accepting_,
                             finished = job.finished, work = std::move(work)](std::stop_token stop) {
    MainThreadStep step = work(stop);
    if (step && context != nullptr && !stop.stop_requested()) {
      // Queued on the owner: Qt drops the call when the owner is destroyed first, and the checks
      // inside, on the main thread, cover a cancel that came after the post.
      QMetaObject::invokeMethod(
          context,
          [owner, accepting, step = std::move(step)] {
            if (owner && *accepting) step();
          },
          Qt::QueuedConnection);
    }
    finished->store(true);
  });
}

void RecorderJobs::cancelAndJoin() {
  *accepting_ = false;
  for (Job& job : jobs_) job.thread.request_stop();
  jobs_.clear();  // joins
  accepting_ = std::make_shared<bool>(true);
}

void RecorderJobs::reapFinished() {
  jobs_.remove_if([](const Job& job) { return job.finished->load(); });
}

}  // namespace zividadaz::app
