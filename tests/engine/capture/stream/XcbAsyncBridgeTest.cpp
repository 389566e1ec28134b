#include "engine/capture/stream/XcbAsyncBridge.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <limits>
#include <stdexcept>
#include <thread>
#include <utility>

#include "tests/support/PrivateXServer.h"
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

// The content query against an X server of its own, which a test can freeze as a hung server.
TEST(XcbAsyncBridgeTest, TheContentQueryAnswersTimesOutOrIsCancelledAndALateAnswerIsDropped) {
  XcbAsyncBridge bridge;
  testing::PrivateXServer server(320, 240);
  ASSERT_TRUE(server.running());
  const desktop::XcbShareableContent content = bridge.shareableContent(server.displayName(), 5, {});
  ASSERT_EQ(content.displays.size(), 1u);
  EXPECT_EQ(content.displays.front().pixelsWide, 320);

  server.freeze();
  try {
    bridge.shareableContent(server.displayName(), 0.3, {});
    ADD_FAILURE() << "a frozen server answered";
  } catch (const XcbAsyncBridgeError& error) {
    EXPECT_EQ(error.errorCase(), XcbAsyncBridgeErrorCase::timedOut);
    EXPECT_STREQ(error.what(), "Loading shareable capture content timed out after 0.3 seconds.");
  }
  std::stop_source cancel;
  std::jthread canceller([&] {
    std::this_thread::sleep_for(50ms);
    cancel.request_stop();
  });
  EXPECT_THROW(bridge.shareableContent(server.displayName(), 60, cancel.get_token()), CancellationError);
  // The queries that were given up on now get their answers, which nobody waits for any more.
  server.thaw();
  EXPECT_EQ(bridge.shareableContent(server.displayName(), 5, {}).displays.size(), 1u);
}

TEST(XcbAsyncBridgeTest, AMissingDisplayFailsWithTheQuerysOwnError) {
  XcbAsyncBridge bridge;
  EXPECT_THROW(bridge.shareableContent(":31999", 5, {}), std::exception);
  try {
    bridge.shareableContent(":31999", 5, {});
  } catch (const XcbAsyncBridgeError&) {
    ADD_FAILURE() << "the connection error became a bridge error";
  } catch (...) {
  }
}

// A stream whose start and stop calls block until the test opens their gates, or fail as told.
struct GatedStreamLog {
  std::mutex lock;
  std::condition_variable_any changed;
  bool startOpen = false;
  bool stopOpen = false;
  bool startCancelled = false;
  bool startReturned = false;
  bool stopReturned = false;
  std::exception_ptr startError;
  std::exception_ptr stopError;

  void open(bool GatedStreamLog::*gate) {
    const std::lock_guard guard(lock);
    this->*gate = true;
    changed.notify_all();
  }
  bool waitFor(bool GatedStreamLog::*flag) {
    std::unique_lock guard(lock);
    return changed.wait_for(guard, 10s, [&] { return this->*flag; });
  }
};

class GatedStream final : public CaptureStream {
 public:
  explicit GatedStream(std::shared_ptr<GatedStreamLog> log) : log_(std::move(log)) {}

  void startCapture(std::stop_token cancel) override {
    std::unique_lock guard(log_->lock);
    const bool opened = log_->changed.wait(guard, cancel, [&] { return log_->startOpen; });
    if (!opened) log_->startCancelled = true;
    log_->startReturned = true;
    log_->changed.notify_all();
    if (!opened) throw CancellationError();
    if (log_->startError) std::rethrow_exception(log_->startError);
  }
  void stopCapture() override {
    std::unique_lock guard(log_->lock);
    log_->changed.wait(guard, [&] { return log_->stopOpen; });
    log_->stopReturned = true;
    log_->changed.notify_all();
    if (log_->stopError) std::rethrow_exception(log_->stopError);
  }
  void removeOutputs() noexcept override {}

 private:
  std::shared_ptr<GatedStreamLog> log_;
};

// Opens `gate` of `log` after a moment, from a thread of its own.
std::jthread openLater(const std::shared_ptr<GatedStreamLog>& log, bool GatedStreamLog::*gate) {
  return std::jthread([log, gate] {
    std::this_thread::sleep_for(30ms);
    log->open(gate);
  });
}

TEST(XcbAsyncBridgeTest, StartAndStopReturnWhenTheStreamAnswersAndPassItsErrorOn) {
  XcbAsyncBridge bridge;
  auto log = std::make_shared<GatedStreamLog>();
  auto stream = std::make_shared<GatedStream>(log);
  {
    const std::jthread opener = openLater(log, &GatedStreamLog::startOpen);
    bridge.startCapture(stream, {});
    EXPECT_TRUE(log->startReturned);
  }
  {
    const std::jthread opener = openLater(log, &GatedStreamLog::stopOpen);
    bridge.stopCapture(stream, {});
    EXPECT_TRUE(log->stopReturned);
  }
  log->startError = std::make_exception_ptr(std::runtime_error("no such window"));
  log->stopError = std::make_exception_ptr(std::logic_error("stuck grabber"));
  try {
    bridge.startCapture(stream, {});
    ADD_FAILURE() << "the start's error was lost";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "no such window");
  }
  EXPECT_THROW(bridge.stopCapture(stream, {}), std::logic_error);
}

TEST(XcbAsyncBridgeTest, ACancelledStartOrStopEndsAtOnceAndTheStreamsLateAnswerIsDropped) {
  XcbAsyncBridge bridge;
  auto log = std::make_shared<GatedStreamLog>();
  auto stream = std::make_shared<GatedStream>(log);
  std::stop_source cancelStart;
  std::jthread canceller([&] {
    std::this_thread::sleep_for(30ms);
    cancelStart.request_stop();
  });
  EXPECT_THROW(bridge.startCapture(stream, cancelStart.get_token()), CancellationError);
  // The start call hears the same cancellation and ends by itself.
  ASSERT_TRUE(log->waitFor(&GatedStreamLog::startReturned));
  EXPECT_TRUE(log->startCancelled);

  std::stop_source cancelStop;
  cancelStop.request_stop();
  std::weak_ptr<GatedStream> watched = stream;
  EXPECT_THROW(bridge.stopCapture(std::exchange(stream, nullptr), cancelStop.get_token()),
               CancellationError);
  // The stop goes on without its caller, holding the stream, and its answer reaches nobody.
  EXPECT_FALSE(log->stopReturned);
  EXPECT_FALSE(watched.expired());
  log->stopError = std::make_exception_ptr(std::logic_error("late"));
  log->open(&GatedStreamLog::stopOpen);
  ASSERT_TRUE(log->waitFor(&GatedStreamLog::stopReturned));
}

}  // namespace xcb_async_bridge_test
}  // namespace zividadaz
