#include "engine/support/threads/SerialWorker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <future>
#include <mutex>
#include <stop_token>
#include <thread>
#include <vector>

namespace zividadaz {
namespace serial_worker_test {

// Jobs posted from several threads run one after another on one thread that is none of theirs,
// each poster's jobs in the order posted.
TEST(SerialWorkerTest, RunsJobsOneAfterAnotherInTheOrderPosted) {
  for (const SerialWorker::Start start : {SerialWorker::Start::Now, SerialWorker::Start::WithFirstJob}) {
    std::mutex mutex;
    std::vector<int> ran;
    std::vector<std::thread::id> runners;
    {
      SerialWorker worker("serial-test", SerialWorker::AtStop::RunsWaitingJobs, start);
      auto postFrom = [&](int first) {
        for (int i = first; i < first + 50; ++i) {
          worker.post([&, i](std::stop_token) {
            const std::lock_guard lock(mutex);
            ran.push_back(i);
            runners.push_back(std::this_thread::get_id());
          });
        }
      };
      std::thread other([&] { postFrom(1000); });
      postFrom(0);
      other.join();
    }  // runs what is queued, then joins
    ASSERT_EQ(ran.size(), 100u);
    std::vector<int> mine;
    std::vector<int> theirs;
    for (const int i : ran) (i < 1000 ? mine : theirs).push_back(i);
    EXPECT_TRUE(std::is_sorted(mine.begin(), mine.end()));
    EXPECT_TRUE(std::is_sorted(theirs.begin(), theirs.end()));
    for (const std::thread::id& runner : runners) {
      EXPECT_EQ(runner, runners.front());
      EXPECT_NE(runner, std::this_thread::get_id());
    }
  }
}

// A stop lets the job under way end of itself; the jobs still waiting then run, with their token
// stopped, or are left, as the owner chose.
TEST(SerialWorkerTest, AStopRunsOrLeavesTheWaitingJobsAsChosen) {
  struct Case {
    SerialWorker::AtStop atStop;
    int expectedRuns;
  };
  for (const Case& c :
       {Case{SerialWorker::AtStop::RunsWaitingJobs, 3}, Case{SerialWorker::AtStop::DropsWaitingJobs, 1}}) {
    std::promise<void> firstStarted;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::vector<bool> stoppedAtRun;
    {
      SerialWorker worker("serial-test", c.atStop);
      worker.post([&](std::stop_token stop) {
        firstStarted.set_value();
        released.wait();
        stoppedAtRun.push_back(stop.stop_requested());
      });
      for (int i = 0; i < 2; ++i) {
        worker.post([&](std::stop_token stop) { stoppedAtRun.push_back(stop.stop_requested()); });
      }
      firstStarted.get_future().wait();
      worker.requestStop();
      EXPECT_TRUE(worker.stopRequested());
      release.set_value();
    }  // joins
    ASSERT_EQ(static_cast<int>(stoppedAtRun.size()), c.expectedRuns);
    for (const bool stopped : stoppedAtRun) EXPECT_TRUE(stopped);
  }
}

// A stop holds from the moment it is asked, whether or not the thread has started: a job posted
// afterwards is refused, not queued to wait for a thread that has ended or will never start.
TEST(SerialWorkerTest, RefusesEveryJobPostedAfterAStop) {
  struct Case {
    SerialWorker::AtStop atStop;
    SerialWorker::Start start;
    bool postBeforeStop;
  };
  for (const Case& c : {Case{SerialWorker::AtStop::RunsWaitingJobs, SerialWorker::Start::Now, true},
                        Case{SerialWorker::AtStop::DropsWaitingJobs, SerialWorker::Start::Now, true},
                        Case{SerialWorker::AtStop::RunsWaitingJobs, SerialWorker::Start::WithFirstJob, true},
                        Case{SerialWorker::AtStop::RunsWaitingJobs, SerialWorker::Start::WithFirstJob, false},
                        Case{SerialWorker::AtStop::DropsWaitingJobs, SerialWorker::Start::WithFirstJob, false}}) {
    SCOPED_TRACE(::testing::Message() << "drops=" << (c.atStop == SerialWorker::AtStop::DropsWaitingJobs)
                                    << " withFirstJob=" << (c.start == SerialWorker::Start::WithFirstJob)
                                    << " postBeforeStop=" << c.postBeforeStop);
    std::atomic<int> lateRuns{0};
    {
      SerialWorker worker("serial-test", c.atStop, c.start);
      if (c.postBeforeStop) {
        std::promise<void> ran;
        EXPECT_TRUE(worker.post([&](std::stop_token) { ran.set_value(); }));
        ran.get_future().wait();
      }
      worker.requestStop();
      EXPECT_TRUE(worker.stopRequested());
      EXPECT_FALSE(worker.post([&](std::stop_token) { ++lateRuns; }));
    }  // joins whatever thread there is
    EXPECT_EQ(lateRuns.load(), 0);
  }
}

}  // namespace serial_worker_test
}  // namespace zividadaz
