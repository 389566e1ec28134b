#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QObject>
#include <QThread>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>

#include "app/recorder/RecorderJobs.h"

namespace recorder_jobs_test {

using zividadaz::app::RecorderJobs;

// An owner that holds its jobs and cancels them first thing in its destructor, as the recorder
// model does.
class JobOwner : public QObject {
 public:
  ~JobOwner() override { jobs.cancelAndJoin(); }
  RecorderJobs jobs{this};
};

// Runs the main thread's event loop until `done` or five seconds have passed.
bool processEventsUntil(const std::function<bool()>& done) {
  QElapsedTimer timer;
  timer.start();
  while (!done() && timer.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  return done();
}

// Lets every queued call reach its receiver.
void drainEvents() {
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

TEST(RecorderJobsTest, StepRunsOnTheMainThreadWithTheWorkersResult) {
  JobOwner owner;
  int answer = 0;
  QThread* stepThread = nullptr;
  QThread* workThread = nullptr;
  owner.jobs.run([&](std::stop_token) -> RecorderJobs::MainThreadStep {
    workThread = QThread::currentThread();
    return [&, result = 42] {
      answer = result;
      stepThread = QThread::currentThread();
    };
  });
  ASSERT_TRUE(processEventsUntil([&] { return answer != 0; }));
  EXPECT_EQ(answer, 42);
  EXPECT_EQ(stepThread, QCoreApplication::instance()->thread());
  EXPECT_NE(workThread, stepThread);
}

TEST(RecorderJobsTest, OwnerDestroyedMidJobGetsNoCallback) {
  std::mutex mutex;
  std::condition_variable_any wake;
  std::atomic<bool> working = false;
  std::atomic<bool> stepRan = false;
  std::atomic<bool> sawStop = false;

  auto* blocked = new JobOwner;
  blocked->jobs.run([&](std::stop_token stop) -> RecorderJobs::MainThreadStep {
    working = true;
    std::unique_lock lock(mutex);
    wake.wait(lock, stop, [] { return false; });
    sawStop = stop.stop_requested();
    return [&] { stepRan = true; };
  });
  auto* finished = new JobOwner;
  std::atomic<bool> finishedWorking = false;
  finished->jobs.run([&](std::stop_token) -> RecorderJobs::MainThreadStep {
    finishedWorking = true;
    return [&] { stepRan = true; };
  });
  while (!working || !finishedWorking) QThread::yieldCurrentThread();

  // One job still waits, the other may already have posted its answer: neither may arrive.
  delete blocked;
  delete finished;
  drainEvents();

  EXPECT_TRUE(sawStop);
  EXPECT_FALSE(stepRan);
}

TEST(RecorderJobsTest, CancelledAnswersAreDroppedAndLaterJobsStillAnswer) {
  JobOwner owner;
  std::atomic<bool> posted = false;
  bool cancelledStepRan = false;
  owner.jobs.run([&](std::stop_token) -> RecorderJobs::MainThreadStep {
    posted = true;
    return [&] { cancelledStepRan = true; };
  });
  while (!posted) QThread::yieldCurrentThread();
  owner.jobs.cancelAndJoin();
  drainEvents();
  EXPECT_FALSE(cancelledStepRan);

  bool laterStepRan = false;
  owner.jobs.run([&](std::stop_token) -> RecorderJobs::MainThreadStep { return [&] { laterStepRan = true; }; });
  EXPECT_TRUE(processEventsUntil([&] { return laterStepRan; }));
}

}  // namespace recorder_jobs_test
