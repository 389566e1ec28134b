// The brand-kit worker: jobs run one after another in posting order off the caller's thread, its
// thread starts with the first job however many callers post it, and destruction neither cuts
// short nor drops what was posted.
#include "app/editor/brandkits/BrandKitWorker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace zividadaz::app {
namespace brand_kit_worker_test {

using namespace std::chrono_literals;

// What the jobs saw, written from the worker thread.
struct Journal {
  std::mutex mutex;
  std::vector<int> order;
  std::vector<std::thread::id> threads;

  void record(int job) {
    const std::lock_guard lock(mutex);
    order.push_back(job);
    threads.push_back(std::this_thread::get_id());
  }
};

TEST(BrandKitWorkerTest, RunsJobsInPostingOrderOnOneThreadOfItsOwn) {
  Journal journal;
  {
    BrandKitWorker worker;
    for (int job = 0; job < 50; ++job) worker.post([&journal, job] { journal.record(job); });
  }
  std::vector<int> expected(50);
  for (int job = 0; job < 50; ++job) expected[static_cast<std::size_t>(job)] = job;
  EXPECT_EQ(journal.order, expected);
  ASSERT_FALSE(journal.threads.empty());
  EXPECT_NE(journal.threads.front(), std::this_thread::get_id());
  for (const std::thread::id thread : journal.threads) EXPECT_EQ(thread, journal.threads.front());
}

TEST(BrandKitWorkerTest, FirstJobsPostedFromSeveralThreadsAtOnceRunOnOneThread) {
  Journal journal;
  {
    BrandKitWorker worker;
    std::atomic<bool> go = false;
    std::vector<std::jthread> posters;
    for (int poster = 0; poster < 4; ++poster) {
      posters.emplace_back([&, poster] {
        while (!go.load()) std::this_thread::yield();
        for (int job = 0; job < 25; ++job) worker.post([&journal, job, poster] { journal.record(poster * 100 + job); });
      });
    }
    go.store(true);
    posters.clear();
  }
  ASSERT_EQ(journal.order.size(), 100u);
  for (const std::thread::id thread : journal.threads) EXPECT_EQ(thread, journal.threads.front());
}

TEST(BrandKitWorkerTest, DestructionFinishesTheJobUnderWayAndThoseWaiting) {
  Journal journal;
  auto entered = std::make_shared<std::atomic<bool>>(false);
  auto release = std::make_shared<std::atomic<bool>>(false);
  auto worker = std::make_unique<BrandKitWorker>();
  worker->post([&journal, entered, release] {
    entered->store(true);
    while (!release->load()) std::this_thread::sleep_for(1ms);
    journal.record(1);
  });
  worker->post([&journal] { journal.record(2); });
  worker->post([&journal] { journal.record(3); });
  while (!entered->load()) std::this_thread::sleep_for(1ms);
  // Released once the destructor has (most likely) asked the thread to stop.
  std::jthread releaser([release] {
    std::this_thread::sleep_for(50ms);
    release->store(true);
  });
  worker.reset();
  EXPECT_EQ(journal.order, (std::vector<int>{1, 2, 3}));
}

}  // namespace brand_kit_worker_test
}  // namespace zividadaz::app
