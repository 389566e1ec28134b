#include "app/recorder/model/RecorderJobs.h"

#include <QMetaObject>

#include <utility>

#include "app/support/MainThread.h"

namespace zividadaz::app {

RecorderJobs::RecorderJobs(QObject* owner) : owner_(owner) {}

RecorderJobs::~RecorderJobs() { cancelAndJoin(); }

void RecorderJobs::run(Work work) {
  assertMainThread("RecorderJobs");
  for (Worker& worker : workers_) {
    // Only this thread sets a worker busy, so an idle one stays free until it is handed the job.
    if (!worker.idle.load(std::memory_order_acquire)) continue;
    worker.idle.store(false, std::memory_order_relaxed);
    worker.thread.post(job(worker, std::move(work)));
    return;
  }
  startWorker(std::move(work));
  // A spare from the first job on: an open's job and the release of the workspace it replaced
  // overlap, and neither should start a thread then.
  if (workers_.size() == 1) startWorker(std::nullopt);
}

void RecorderJobs::startWorker(std::optional<Work> work) {
  Worker& worker = workers_.emplace_back();
  worker.idle.store(!work.has_value(), std::memory_order_relaxed);
  if (work) worker.thread.post(job(worker, std::move(*work)));
}

SerialWorker::Job RecorderJobs::job(Worker& worker, Work work) const {
  return [&worker, work = std::move(work), owner = owner_, context = owner_.data(),
          accepting = accepting_](std::stop_token stop) mutable {
    MainThreadStep step = work(stop);
    // What the job captured goes here, before the worker counts as free.
    work = nullptr;
    const bool answers = step && context != nullptr && !stop.stop_requested();
    if (!answers) step = nullptr;
    // Free before its answer can reach the main thread, which may hand it the next job at once.
    worker.idle.store(true, std::memory_order_release);
    if (answers) {
      // Queued on the owner: Qt drops the call when the owner is destroyed first, and the checks
      // inside, on the main thread, cover a cancel that came after the post.
      QMetaObject::invokeMethod(
          context,
          [owner, accepting, step = std::move(step)] {
            if (owner && *accepting) step();
          },
          Qt::QueuedConnection);
    }
  };
}

void RecorderJobs::cancelAndJoin() {
  *accepting_ = false;
  for (Worker& worker : workers_) worker.thread.requestStop();
  workers_.clear();  // joins
  accepting_ = std::make_shared<bool>(true);
}

}  // namespace zividadaz::app
