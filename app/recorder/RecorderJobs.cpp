#include "app/recorder/RecorderJobs.h"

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
  Worker& worker = workers_.emplace_back();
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
    step = nullptr;
    worker.idle.store(true, std::memory_order_release);
  }
}

void RecorderJobs::cancelAndJoin() {
  *accepting_ = false;
  for (Worker& worker : workers_) worker.thread.request_stop();
  workers_.clear();  // joins
  accepting_ = std::make_shared<bool>(true);
}

}  // namespace zividadaz::app
