#pragma once

#include <atomic>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <stop_token>

#include <QObject>
#include <QPointer>

#include "engine/support/threads/SerialWorker.h"

namespace zividadaz::app {

// The recorder model's blocking work (listing sources, permission probes, file work, freeing a
// replaced workspace), each job on a thread of its own while it runs, answering on the main
// thread through the owner.
//
// A job's `work` runs on a worker thread and returns the step to run on the main thread; that step
// runs only while the owner lives and these jobs have not been cancelled. A worker whose job has
// ended (its work and everything it captured destroyed) waits for the next job, so the main thread
// starts a thread only when every worker is busy (and one spare with the first job): starting one
// costs it a quarter of a millisecond and more on a loaded machine. `cancelAndJoin` (and the
// destructor) request every job's stop and join every worker, so once it returns no job runs and
// no step of theirs can run: a job must watch its stop token wherever it may wait long. Jobs must
// not throw. The owner holds its jobs and cancels them in its destructor, so it outlives every
// worker. Main thread only.
class RecorderJobs {
 public:
  using MainThreadStep = std::function<void()>;
  using Work = std::function<MainThreadStep(std::stop_token)>;

  explicit RecorderJobs(QObject* owner);
  RecorderJobs(const RecorderJobs&) = delete;
  RecorderJobs& operator=(const RecorderJobs&) = delete;
  ~RecorderJobs();

  void run(Work work);
  void cancelAndJoin();

 private:
  // One thread, one job at a time; idle between jobs.
  struct Worker {
    std::atomic<bool> idle = false;
    // Last: joined before the rest goes. A job handed over before a stop still runs, with its
    // token stopped.
    SerialWorker thread{"recorder-job", SerialWorker::AtStop::RunsWaitingJobs};
  };

  // Starts a worker with `work`, none: idle.
  void startWorker(std::optional<Work> work);
  // `work` as the job of `worker`, which answers through the owner.
  SerialWorker::Job job(Worker& worker, Work work) const;

  QPointer<QObject> owner_;
  // Shared with every delivered step: false once cancelled.
  std::shared_ptr<bool> accepting_ = std::make_shared<bool>(true);
  std::list<Worker> workers_;
};

}  // namespace zividadaz::app
