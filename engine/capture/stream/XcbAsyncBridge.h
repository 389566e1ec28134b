#pragma once

#include <chrono>
#include <cmath>
#include <exception>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <utility>

#include "engine/capture/stream/CaptureStream.h"
#include "engine/capture/stream/XcbAsyncBridgeError.h"
#include "engine/desktop/XcbShareableContent.h"
#include "engine/support/errors/CancellationError.h"
#include "engine/support/threads/BlockingCallRunner.h"
#include "engine/support/threads/OneShotResult.h"

namespace zividadaz {

// Turns an operation that reports through a completion callback into a blocking call that the
// caller can cancel through its stop token and, for `awaitResult`, bound by a time-out. The first
// of callback, time-out and cancellation decides; every later one is dropped without trace.
//
// `start` receives a `OneShotCompletion<T>` and must not block; the completion may be called
// from any thread, at any time (also before `start` returns), any number of times. `start` runs
// even when the caller is already cancelled, so the operation is still issued and its answer
// dropped. Any number of threads may wait at once: each wait has its own box.
//
// The capture engine calls the three named operations on a bridge it owns; each issues its call
// on a named thread of the bridge's own that holds what the call needs, so a caller that gave up
// leaves the call to end by itself. When the bridge goes, a call still running is waited for
// within `BlockingCallRunner`'s shutdown bound, then logged and left behind.
class XcbAsyncBridge {
 public:
  using Clock = std::chrono::steady_clock;

  XcbAsyncBridge();

  // The monitors and the on-screen windows of the X display `displayName` (nullopt: $DISPLAY).
  // Throws `XcbAsyncBridgeError::timedOut("Loading shareable capture content", …)` when the
  // display has not answered within the effective time-out, the query's own error as it came, or
  // `CancellationError`.
  desktop::XcbShareableContent shareableContent(const std::optional<std::string>& displayName,
                                                double timeoutSeconds, std::stop_token cancel);
  // Starts `stream` ("Starting screen capture"): returns once it runs, throws its start error as it
  // came, or `CancellationError` at once when `cancel` comes first; the start call then gets the
  // same cancellation and its answer is dropped. No time-out: the caller bounds it.
  void startCapture(std::shared_ptr<CaptureStream> stream, std::stop_token cancel);
  // Stops `stream` ("Stopping screen capture"): returns once its threads are joined, throws its
  // stop error as it came, or `CancellationError` at once when `cancel` comes first, while the
  // stop goes on by itself.
  void stopCapture(std::shared_ptr<CaptureStream> stream, std::stop_token cancel);

  // The time-out a request really gets: at least 0.1 seconds, and 0.1 for NaN. +∞ stays, and
  // means no deadline.
  static double effectiveTimeoutSeconds(double requestedSeconds) noexcept {
    return std::isnan(requestedSeconds) || requestedSeconds < kMinimumTimeoutSeconds ? kMinimumTimeoutSeconds
                                                                                     : requestedSeconds;
  }

  // Waits for the callback for at most the effective time-out; then throws
  // `XcbAsyncBridgeError::timedOut(operation, effective time-out)`. A cancelled caller gets
  // `CancellationError`; an error the callback reports is thrown as it came.
  template <class T, class Start>
  static T awaitResult(const std::string& operation, double timeoutSeconds, Start&& start, std::stop_token cancel) {
    const double effective = effectiveTimeoutSeconds(timeoutSeconds);
    const std::optional<Clock::time_point> deadline = deadlineAfter(effective);
    auto box = std::make_shared<OneShotResult<T>>();
    settleIfCancelled(*box, cancel);
    std::forward<Start>(start)(OneShotCompletion<T>(box));
    return box->waitUntil(std::move(cancel), deadline,
                          std::make_exception_ptr(XcbAsyncBridgeError::timedOut(operation, effective)));
  }

  // The same without a time-out: a callback that never comes keeps the caller until it cancels.
  template <class T, class Start>
  static T awaitCancellableResult(Start&& start, std::stop_token cancel) {
    auto box = std::make_shared<OneShotResult<T>>();
    settleIfCancelled(*box, cancel);
    std::forward<Start>(start)(OneShotCompletion<T>(box));
    return box->wait(std::move(cancel));
  }

 private:
  static constexpr double kMinimumTimeoutSeconds = 0.1;
  // Beyond this (about 31 years) a deadline could overflow the clock; such a wait has none.
  static constexpr double kLongestDeadlineSeconds = 1.0e9;

  static std::optional<Clock::time_point> deadlineAfter(double seconds) {
    if (!(seconds <= kLongestDeadlineSeconds)) return std::nullopt;
    return Clock::now() + std::chrono::round<std::chrono::nanoseconds>(std::chrono::duration<double>(seconds));
  }

  // A caller that is cancelled before it starts waiting is answered with the cancellation even
  // when the callback then comes at once, inside `start`.
  template <class T>
  static void settleIfCancelled(OneShotResult<T>& box, const std::stop_token& cancel) {
    if (cancel.stop_requested()) box.fail(std::make_exception_ptr(CancellationError()));
  }

  BlockingCallRunner calls_;
};

}  // namespace zividadaz
