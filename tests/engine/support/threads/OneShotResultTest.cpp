#include "engine/support/threads/OneShotResult.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

namespace zividadaz {
namespace one_shot_result_test {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

std::exception_ptr timeoutError() { return std::make_exception_ptr(std::runtime_error("deadline")); }

TEST(OneShotResultTest, AnOutcomeBeforeTheWaitIsKeptAndLaterOnesAreDropped) {
  OneShotResult<int> box;
  EXPECT_TRUE(box.succeed(7));
  EXPECT_FALSE(box.succeed(8));
  EXPECT_FALSE(box.fail(timeoutError()));
  // Neither a passed deadline nor a cancelled waiter overrides what was already there.
  std::stop_source cancelled;
  cancelled.request_stop();
  EXPECT_EQ(box.waitUntil(cancelled.get_token(), Clock::now() - 1s, timeoutError()), 7);
}

TEST(OneShotResultTest, AFailureIsThrownToTheWaiter) {
  OneShotResult<int> box;
  box.fail(std::make_exception_ptr(std::logic_error("broken")));
  EXPECT_THROW(box.wait({}), std::logic_error);
}

TEST(OneShotResultTest, TheWaiterEnforcesItsDeadlineAndLateOutcomesAreDropped) {
  OneShotResult<int> box;
  const auto begin = Clock::now();
  EXPECT_THROW(box.waitUntil({}, begin + 30ms, timeoutError()), std::runtime_error);
  EXPECT_GE(Clock::now() - begin, 30ms);
  EXPECT_TRUE(box.isResolved());
  EXPECT_FALSE(box.succeed(1));
}

TEST(OneShotResultTest, CancellingTheWaiterEndsTheWaitWithTheCancellationError) {
  OneShotResult<std::monostate> box;
  std::stop_source cancel;
  std::jthread canceller([&] {
    std::this_thread::sleep_for(20ms);
    cancel.request_stop();
  });
  EXPECT_THROW(box.wait(cancel.get_token()), CancellationError);
  EXPECT_FALSE(box.succeed({}));
}

TEST(OneShotResultTest, AnOutcomeFromAnotherThreadWakesTheWaiter) {
  OneShotResult<int> box;
  std::jthread producer([&] {
    std::this_thread::sleep_for(10ms);
    box.succeed(42);
  });
  EXPECT_EQ(box.waitUntil({}, Clock::now() + 10s, timeoutError()), 42);
}

TEST(OneShotResultTest, ExactlyOneOfManySimultaneousOutcomesCounts) {
  for (int round = 0; round < 50; ++round) {
    auto box = std::make_shared<OneShotResult<int>>();
    std::atomic<int> accepted = 0;
    std::stop_source cancel;
    {
      std::vector<std::jthread> producers;
      for (int i = 0; i < 4; ++i) {
        producers.emplace_back([&, i] {
          if (i % 2 == 0 ? box->succeed(i) : box->fail(timeoutError())) ++accepted;
        });
      }
      producers.emplace_back([&] { cancel.request_stop(); });
      try {
        box->waitUntil(cancel.get_token(), Clock::now() + 1ms, timeoutError());
      } catch (const std::exception&) {
      }
    }
    // The waiter's own outcome (cancellation or deadline) may have come first instead.
    EXPECT_LE(accepted.load(), 1);
    EXPECT_TRUE(box->isResolved());
  }
}

}  // namespace one_shot_result_test
}  // namespace zividadaz
