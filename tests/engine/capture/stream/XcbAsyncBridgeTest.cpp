#include "engine/capture/stream/XcbAsyncBridge.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <thread>

#include "tests/support/ScopedLocale.h"

namespace zividadaz {
namespace xcb_async_bridge_test {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using Completion = OneShotCompletion<int>;

constexpr const char* kOperation = "Loading shareable capture content";

// A start step whose completion never comes.
void neverAnswers(const Completion&) {}

XcbAsyncBridgeError timeoutOf(double requestedSeconds) {
  try {
    XcbAsyncBridge::awaitResult<int>(kOperation, requestedSeconds, neverAnswers, {});
  } catch (const XcbAsyncBridgeError& error) {
    return error;
  }
  ADD_FAILURE() << "no time-out for " << requestedSeconds;
  return XcbAsyncBridgeError::missingResult("none");
}

TEST(XcbAsyncBridgeTest, ShortAndMeaninglessTimeOutsWaitATenthOfASecond) {
  for (double requested : {0.0, -3.0, std::nan(""), 0.05}) {
    SCOPED_TRACE(requested);
    const auto begin = Clock::now();
    const XcbAsyncBridgeError error = timeoutOf(requested);
    EXPECT_GE(Clock::now() - begin, 100ms);
    EXPECT_EQ(error.errorCase(), XcbAsyncBridgeErrorCase::timedOut);
    EXPECT_EQ(error.timeoutSeconds(), 0.1);
    EXPECT_STREQ(error.what(), "Loading shareable capture content timed out after 0.1 seconds.");
  }
}

TEST(XcbAsyncBridgeTest, MessagesShowOneDecimalInEveryLocale) {
  const testing::ScopedLocale german("de_DE.UTF-8");
  if (!german.active()) GTEST_SKIP() << "de_DE.UTF-8 is not installed";
  EXPECT_STREQ(XcbAsyncBridgeError::timedOut(kOperation, 5).what(),
               "Loading shareable capture content timed out after 5.0 seconds.");
  EXPECT_STREQ(XcbAsyncBridgeError::timedOut("Starting screen capture", 12.34).what(),
               "Starting screen capture timed out after 12.3 seconds.");
  EXPECT_STREQ(XcbAsyncBridgeError::missingResult(kOperation).what(),
               "Loading shareable capture content finished without returning a result.");
}

TEST(XcbAsyncBridgeTest, ACompletionInsideStartAnswersAtOnceAndOnlyTheFirstCounts) {
  const int value = XcbAsyncBridge::awaitResult<int>(
      kOperation, 5,
      [](const Completion& done) {
        EXPECT_TRUE(done.succeed(3));
        EXPECT_FALSE(done.succeed(4));
        EXPECT_FALSE(done.fail(std::make_exception_ptr(std::runtime_error("late"))));
      },
      {});
  EXPECT_EQ(value, 3);
}

TEST(XcbAsyncBridgeTest, AReportedErrorIsThrownAsItCame) {
  const auto fails = [](const Completion& done) {
    done.fail(std::make_exception_ptr(XcbAsyncBridgeError::missingResult(kOperation)));
  };
  try {
    XcbAsyncBridge::awaitResult<int>(kOperation, 5, fails, {});
    FAIL() << "no error";
  } catch (const XcbAsyncBridgeError& error) {
    EXPECT_EQ(error.errorCase(), XcbAsyncBridgeErrorCase::missingResult);
  }
  EXPECT_THROW(XcbAsyncBridge::awaitCancellableResult<int>(
                   [](const Completion& done) { done.fail(std::make_exception_ptr(std::logic_error("refused"))); }, {}),
               std::logic_error);
}

TEST(XcbAsyncBridgeTest, AnAlreadyCancelledCallerIsCancelledYetTheOperationIsStillIssued) {
  std::stop_source cancel;
  cancel.request_stop();
  for (bool withTimeout : {true, false}) {
    SCOPED_TRACE(withTimeout);
    bool started = false;
    const auto answersAtOnce = [&](const Completion& done) {
      started = true;
      EXPECT_FALSE(done.succeed(1));
    };
    if (withTimeout) {
      EXPECT_THROW(XcbAsyncBridge::awaitResult<int>(kOperation, 5, answersAtOnce, cancel.get_token()),
                   CancellationError);
    } else {
      EXPECT_THROW(XcbAsyncBridge::awaitCancellableResult<int>(answersAtOnce, cancel.get_token()), CancellationError);
    }
    EXPECT_TRUE(started);
  }
}

// The callback arrives later on a thread of its own; `late` says whether it was dropped.
struct LateCallback {
  std::optional<Completion> completion;
  std::jthread thread;
  std::atomic<bool> dropped = false;

  void answerAfter(std::chrono::milliseconds delay, const Completion& done) {
    completion.emplace(done);
    thread = std::jthread([this, delay] {
      std::this_thread::sleep_for(delay);
      dropped = !completion->succeed(9);
    });
  }
};

TEST(XcbAsyncBridgeTest, CancellingAWaitingCallerEndsItAndTheLaterCallbackIsDropped) {
  LateCallback callback;
  std::stop_source cancel;
  std::jthread canceller([&] {
    std::this_thread::sleep_for(20ms);
    cancel.request_stop();
  });
  EXPECT_THROW(XcbAsyncBridge::awaitCancellableResult<int>(
                   [&](const Completion& done) { callback.answerAfter(150ms, done); }, cancel.get_token()),
               CancellationError);
  callback.thread.join();
  EXPECT_TRUE(callback.dropped);
}

TEST(XcbAsyncBridgeTest, ACallbackAfterTheTimeOutIsDropped) {
  LateCallback callback;
  EXPECT_THROW(XcbAsyncBridge::awaitResult<int>(
                   kOperation, 0.1, [&](const Completion& done) { callback.answerAfter(300ms, done); }, {}),
               XcbAsyncBridgeError);
  callback.thread.join();
  EXPECT_TRUE(callback.dropped);
}

TEST(XcbAsyncBridgeTest, AnEndlessTimeOutWaitsWithoutDeadline) {
  for (double endless : {std::numeric_limits<double>::infinity(), 1e300, 2e10}) {
    SCOPED_TRACE(endless);
    LateCallback callback;
    EXPECT_EQ(XcbAsyncBridge::awaitResult<int>(
                  kOperation, endless, [&](const Completion& done) { callback.answerAfter(20ms, done); }, {}),
              9);
    std::stop_source cancel;
    std::jthread canceller([&] {
      std::this_thread::sleep_for(20ms);
      cancel.request_stop();
    });
    EXPECT_THROW(XcbAsyncBridge::awaitResult<int>(kOperation, endless, neverAnswers, cancel.get_token()),
                 CancellationError);
  }
}

}  // namespace xcb_async_bridge_test
}  // namespace zividadaz
