#include "engine/support/threads/BlockingCallRunner.h"

#include <gtest/gtest.h>
#include <pthread.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <future>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

namespace zividadaz {
namespace blocking_call_runner_test {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

RecoverableFailureLog testLog() { return kitFailureLog("BlockingCallRunnerTest"); }

std::string currentThreadName() {
  char name[16] = {};
  pthread_getname_np(pthread_self(), name, sizeof name);
  return name;
}

// A call that never answers by itself: it ignores its stop token and waits for the test to open
// the latch at its end. The latch is shared, since the call may outlive the test's frame.
struct Latch {
  std::promise<void> open;
  std::shared_future<void> opened = open.get_future().share();
};

TEST(BlockingCallRunnerTest, AQuickCallsValueOrErrorComesBackFromANamedThread) {
  BlockingCallRunner runner(testLog());
  const std::optional<std::string> name = runner.callWithin<std::string>(
      "quick-call", 10s, [](std::stop_token) { return currentThreadName(); }, BlockingCallRunner::AtBound::LetsItRun);
  EXPECT_EQ(name, "quick-call");

  // Names longer than Linux keeps are cut, not refused.
  EXPECT_EQ(runner.callWithin<std::string>(
                "a-very-long-thread-name", 10s, [](std::stop_token) { return currentThreadName(); },
                BlockingCallRunner::AtBound::LetsItRun),
            "a-very-long-thr");

  try {
    runner.callWithin<std::monostate>(
        "failing-call", 10s, [](std::stop_token) { throw std::runtime_error("no answer today"); },
        BlockingCallRunner::AtBound::LetsItRun);
    ADD_FAILURE() << "the call's error was lost";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "no answer today");
  }
}

// The wait ends at its bound; the call runs on, asked to stop or not as the caller chose.
TEST(BlockingCallRunnerTest, AWaitEndsAtItsBoundAndTheLateCallIsAskedToStopOnlyWhenChosen) {
  for (const auto atBound : {BlockingCallRunner::AtBound::LetsItRun, BlockingCallRunner::AtBound::AsksItToStop}) {
    SCOPED_TRACE(atBound == BlockingCallRunner::AtBound::LetsItRun ? "lets it run" : "asks it to stop");
    auto latch = std::make_shared<Latch>();
    auto stopped = std::make_shared<std::promise<bool>>();
    BlockingCallRunner runner(testLog());
    const std::optional<std::monostate> outcome = runner.callWithin<std::monostate>(
        "late-call", 100ms,
        [latch, stopped](std::stop_token stop) {
          // Ends either when asked to stop or when the test opens the latch.
          std::promise<void> asked;
          std::stop_callback onStop(stop, [&] { asked.set_value(); });
          std::future<void> askedFuture = asked.get_future();
          while (askedFuture.wait_for(5ms) == std::future_status::timeout) {
            if (latch->opened.wait_for(0ms) == std::future_status::ready) break;
          }
          stopped->set_value(stop.stop_requested());
        },
        atBound);
    EXPECT_FALSE(outcome.has_value());
    std::future<bool> askedToStop = stopped->get_future();
    if (atBound == BlockingCallRunner::AtBound::AsksItToStop) {
      ASSERT_EQ(askedToStop.wait_for(10s), std::future_status::ready);
      EXPECT_TRUE(askedToStop.get());
    } else {
      EXPECT_EQ(askedToStop.wait_for(200ms), std::future_status::timeout);
      latch->open.set_value();
      ASSERT_EQ(askedToStop.wait_for(10s), std::future_status::ready);
      EXPECT_FALSE(askedToStop.get());
    }
  }
}

// Shutdown asks every call to stop and joins those that listen, logging nothing.
TEST(BlockingCallRunnerTest, ShutdownStopsAndJoinsTheCallsThatListen) {
  std::atomic<bool> ended = false;
  ::testing::internal::CaptureStderr();
  {
    BlockingCallRunner runner(testLog(), 5s);
    auto box = std::make_shared<OneShotResult<std::monostate>>();
    runner.start(
        "listening-call",
        [&ended](std::stop_token stop) {
          std::mutex mutex;
          std::condition_variable_any never;
          std::unique_lock lock(mutex);
          never.wait(lock, stop, [] { return false; });
          ended = true;
        },
        OneShotCompletion<std::monostate>(box));
  }
  EXPECT_TRUE(ended);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

// A call that never answers holds the shutdown no longer than its bound; it is logged, left to
// end by itself, and keeps what it owns alive until then. Its answer is never handed over.
TEST(BlockingCallRunnerTest, ACallThatNeverAnswersDoesNotHoldTheShutdownPastItsBound) {
  auto latch = std::make_shared<Latch>();
  auto owned = std::make_shared<int>(7);
  const std::weak_ptr<int> watched = owned;
  std::atomic<int> answers = 0;
  auto box = std::make_shared<OneShotResult<int>>();
  constexpr auto kBound = 300ms;

  ::testing::internal::CaptureStderr();
  Clock::duration shutdownTook{};
  {
    BlockingCallRunner runner(testLog(), kBound);
    runner.startThen(
        "never-answers",
        [latch, owned = std::move(owned)](std::stop_token) {
          latch->opened.wait();
          return *owned;
        },
        [&answers](int) { ++answers; });
    runner.start(
        "never-answers-2", [latch](std::stop_token) {
          latch->opened.wait();
          return 1;
        },
        OneShotCompletion<int>(box));
    const Clock::time_point began = Clock::now();
    runner.shutdown();
    shutdownTook = Clock::now() - began;

    // After shutdown nothing starts, and a waiter hears so.
    auto refused = std::make_shared<OneShotResult<int>>();
    EXPECT_TRUE(runner.start("refused", [](std::stop_token) { return 0; }, OneShotCompletion<int>(refused))
                    .stop_requested());
    EXPECT_THROW(refused->wait({}), CancellationError);
  }
  const std::string logged = ::testing::internal::GetCapturedStderr();

  EXPECT_GE(shutdownTook, kBound);
  EXPECT_LT(shutdownTook, 2 * kBound);
  EXPECT_NE(logged.find("[ZividadazKit.BlockingCallRunnerTest] shutdown"), std::string::npos) << logged;
  EXPECT_NE(logged.find("thread=never-answers\n"), std::string::npos) << logged;
  EXPECT_NE(logged.find("thread=never-answers-2\n"), std::string::npos) << logged;
  EXPECT_FALSE(watched.expired());

  latch->open.set_value();
  // The completion's box is shared: the late value lands there, and nobody reads it.
  EXPECT_EQ(box->wait({}), 1);
  const Clock::time_point deadline = Clock::now() + 10s;
  while (!watched.expired() && Clock::now() < deadline) std::this_thread::sleep_for(5ms);
  EXPECT_TRUE(watched.expired());
  EXPECT_EQ(answers, 0);
}

}  // namespace blocking_call_runner_test
}  // namespace zividadaz
