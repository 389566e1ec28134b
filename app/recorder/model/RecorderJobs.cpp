#include "app/recorder/model/RecorderJobs.h"

#include <QMetaObject>

#include <utility>

#include "app/support/MainThread.h"
#include "engine/support/ThreadName.h"

namespace zividadaz::app {

RecorderJobs::RecorderJobs(QObject* owner) : owner_(owner) {}

RecorderJobs::~RecorderJobs() { cancelAndJoin(); }

void RecorderJobs::run(Work work) {
  assertMainThread("RecorderJobs");
  for (Worker& worker : workers_) {
    // Only this thread sets a worker busy, so an idle one stays free until it is handed the job.
    if (!worker.idle.load(std::memory_order_acquire)) continue;
    worker.idle.store(false, std::memory_order_relaxed);
    {
      const std::lock_guard lock(worker.mutex);
      worker.next = std::move(work);
    }
    worker.wake.notify_one();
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
  worker.next = std::move(work);
  worker.thread = std::jthread([&worker, owner = owner_, accepting = accepting_](std::stop_token stop) {
    serve(worker, owner, accepting, stop);
  });
}

void RecorderJobs::serve(Worker& worker, QPointer<QObject> owner, std::shared_ptr<bool> accepting,
                         std::stop_token stop) {
  nameCurrentThread("recorder-job");
  QObject* const context = owner.data();
  while (true) {
    Work work;
    {
      std::unique_lock lock(worker.mutex);
      // A job handed over before a stop still runs, with its token stopped.
      if (!worker.wake.wait(lock, stop, [&] { return worker.next.has_value(); })) return;
      work = std::move(*worker.next);
      worker.next.reset();
    }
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
  }
}

void RecorderJobs::cancelAndJoin() {
  *accepting_ = false;
  for (Worker& worker : workers_) worker.thread.request_stop();
  workers_.clear();  // joins
  accepting_ = std::make_shared<bool>(true);
}

}  // namespace zividadaz::app
