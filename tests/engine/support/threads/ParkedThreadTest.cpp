#include "engine/support/threads/ParkedThread.h"

#include <gtest/gtest.h>
#include <pthread.h>

#include <atomic>
#include <future>
#include <thread>

namespace zividadaz {
namespace parked_thread_test {

// The job runs on the thread started ahead (named as asked), not on one started when it is
// handed over.
TEST(ParkedThreadTest, TheJobRunsOnTheThreadStartedAhead) {
  std::promise<std::thread::id> started;
  ParkedThread parked;
  std::thread([&] {
    parked = ParkedThread::start("movie-probe");
    started.set_value(std::this_thread::get_id());
  }).join();
  ASSERT_TRUE(parked.parked());
  std::promise<std::thread::id> ran;
  char name[16] = {};
  parked.run([&](std::stop_token) {
    pthread_getname_np(pthread_self(), name, sizeof name);
    ran.set_value(std::this_thread::get_id());
  });
  const std::thread::id runner = ran.get_future().get();
  EXPECT_STREQ(name, "movie-probe");
  EXPECT_NE(runner, std::this_thread::get_id());
  EXPECT_NE(runner, started.get_future().get());
  EXPECT_FALSE(parked.parked());
}

// Going without a job, or after a stop, joins the thread; a job handed after a stop still runs,
// on a thread of its own.
TEST(ParkedThreadTest, StopsJoinsAndStartsAnewWhenNoLongerParked) {
  { ParkedThread idle = ParkedThread::start(); }  // must not hang

  ParkedThread stopped = ParkedThread::start();
  stopped.request_stop();
  EXPECT_FALSE(stopped.parked());
  std::promise<bool> ran;
  stopped.run([&](std::stop_token stop) { ran.set_value(stop.stop_requested()); });
  EXPECT_FALSE(ran.get_future().get());
  stopped = ParkedThread();  // joins

  // A second job replaces the first: the first is asked to stop and joined before the second runs.
  ParkedThread twice = ParkedThread::start();
  std::atomic<bool> firstStopped = false;
  twice.run([&](std::stop_token stop) {
    while (!stop.stop_requested()) std::this_thread::yield();
    firstStopped = true;
  });
  std::promise<bool> second;
  twice.run([&](std::stop_token) { second.set_value(firstStopped.load()); });
  EXPECT_TRUE(second.get_future().get());
}

}  // namespace parked_thread_test
}  // namespace zividadaz
