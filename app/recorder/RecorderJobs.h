#pragma once

#include <atomic>
#include <functional>
#include <list>
#include <memory>
#include <stop_token>
#include <thread>

#include <QObject>
#include <QPointer>

namespace zividadaz::app {

// The recorder model's blocking work (listing sources, permission probes, file work), each job on
// a thread of its own, answering on the main thread through the owner.
//
// A job's `work` runs on its thread and returns the step to run on the main thread; that step
// runs only while the owner lives and these jobs have not been cancelled. `cancelAndJoin` (and the
// destructor) request every job's stop and wait for them, so once it returns no step of theirs
// can run: a job must watch its stop token wherever it may wait long. Jobs must not throw. The
// owner holds its jobs and cancels them in its destructor, so it outlives every job's thread.
// Main thread only.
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
  struct Job {
    std::shared_ptr<std::atomic<bool>> finished = std::make_shared<std::atomic<bool>>(false);
    std::jthread thread;
  };

  void reapFinished();

  QPointer<QObject> owner_;
  // Shared with every delivered step: false once cancelled.
  std::shared_ptr<bool> accepting_ = std::make_shared<bool>(true);
  std::list<Job> jobs_;
};

}  // namespace zividadaz::app
