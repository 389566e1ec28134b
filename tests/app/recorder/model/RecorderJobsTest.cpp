#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QObject>
#include <QThread>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "app/recorder/model/RecorderJobs.h"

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

// A worker whose job has ended takes the next one, so the main thread starts no thread for it;
// a job handed over while another runs gets a worker of its own and does not wait behind it.
TEST(RecorderJobsTest, AFreeWorkerTakesTheNextJobAndABusyOneIsNotMadeToWait) {
  JobOwner owner;
  std::thread::id firstThread;
  bool firstAnswered = false;
  owner.jobs.run([&](std::stop_token) -> RecorderJobs::MainThreadStep {
    firstThread = std::this_thread::get_id();
    return [&] { firstAnswered = true; };
  });
  ASSERT_TRUE(processEventsUntil([&] { return firstAnswered; }));

  // Ends only once the second job has run: the two run side by side.
  std::mutex mutex;
  std::condition_variable_any wake;
  bool secondRan = false;
  std::thread::id blockedThread;
  std::thread::id secondThread;
  int answers = 0;
  owner.jobs.run([&](std::stop_token stop) -> RecorderJobs::MainThreadStep {
    blockedThread = std::this_thread::get_id();
    std::unique_lock lock(mutex);
    wake.wait(lock, stop, [&] { return secondRan; });
    return [&] { ++answers; };
  });
  owner.jobs.run([&](std::stop_token) -> RecorderJobs::MainThreadStep {
    secondThread = std::this_thread::get_id();
    {
      const std::lock_guard lock(mutex);
      secondRan = true;
    }
    wake.notify_all();
    return [&] { ++answers; };
  });
  ASSERT_TRUE(processEventsUntil([&] { return answers == 2; }));
  // The first job's worker was free again once its answer came.
  EXPECT_EQ(blockedThread, firstThread);
  EXPECT_NE(secondThread, blockedThread);
}

// What a job captured is gone before the worker takes another job, and before the owner's cancel
// returns, also for a job that never got to answer.
TEST(RecorderJobsTest, AJobsCapturesGoWithItsEnd) {
  JobOwner owner;
  auto held = std::make_shared<int>(1);
  const std::weak_ptr<int> watch = held;
  bool answered = false;
  owner.jobs.run([&, held = std::move(held)](std::stop_token) -> RecorderJobs::MainThreadStep {
    return [&] { answered = true; };
  });
  ASSERT_TRUE(processEventsUntil([&] { return answered; }));
  EXPECT_TRUE(watch.expired());

  std::atomic<bool> started = false;
  auto waiting = std::make_shared<int>(2);
  const std::weak_ptr<int> watchWaiting = waiting;
  owner.jobs.run([&, waiting = std::move(waiting)](std::stop_token stop) -> RecorderJobs::MainThreadStep {
    started = true;
    std::mutex mutex;
    std::condition_variable_any wake;
    std::unique_lock lock(mutex);
    wake.wait(lock, stop, [] { return false; });
    return {};
  });
  while (!started) QThread::yieldCurrentThread();
  owner.jobs.cancelAndJoin();
  EXPECT_TRUE(watchWaiting.expired());
}

}  // namespace recorder_jobs_test
