#pragma once

#include <condition_variable>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>

#include "engine/capture/stream/ScreenStreamCapture.h"
#include "engine/support/errors/CancellationError.h"

namespace zividadaz::testing {

// What a test scripts of a `ScriptedScreenCapture` and sees of it afterwards (the script outlives
// the capture, which the coordinator owns).
struct ScreenCaptureScript {
  // Each call throws this (and is cleared, so a later call succeeds).
  std::exception_ptr startError;
  std::exception_ptr stopError;
  // The call blocks until its stop token asks it to end, then throws `CancellationError`.
  bool startHangs = false;
  bool stopHangs = false;
  // `cancelRecording` blocks until `releaseCancel`.
  bool cancelBlocks = false;
  // Run at a successful start (to make the capture's files) and to build the stop's result.
  std::function<void()> onStart;
  std::function<ScreenCaptureResult()> result = [] { return ScreenCaptureResult{}; };
  // What the capture's interruption subscribers hear; a test notifies it as a capture thread would.
  ObserverList<const CaptureInterruption&> interruptions;

  std::mutex lock;
  std::condition_variable changed;
  int starts = 0;
  int stops = 0;
  int cancels = 0;
  int cancelsEnded = 0;
  bool cancelReleased = false;

  void releaseCancel() {
    const std::lock_guard guard(lock);
    cancelReleased = true;
    changed.notify_all();
  }
  int count(const int& counter) {
    const std::lock_guard guard(lock);
    return counter;
  }
};

// A screen capture back end whose every call does what its script says.
class ScriptedScreenCapture final : public ScreenStreamCapture {
 public:
  explicit ScriptedScreenCapture(std::shared_ptr<ScreenCaptureScript> script) : script_(std::move(script)) {}

  void start(const CaptureOptions&, std::stop_token cancel) override {
    std::exception_ptr error;
    bool hangs = false;
    {
      const std::lock_guard guard(script_->lock);
      ++script_->starts;
      error = std::exchange(script_->startError, nullptr);
      hangs = std::exchange(script_->startHangs, false);
    }
    if (error) std::rethrow_exception(error);
    if (hangs) hangUntil(cancel);
    if (script_->onStart) script_->onStart();
  }

  ScreenCaptureResult stop(std::stop_token cancel) override {
    std::exception_ptr error;
    bool hangs = false;
    {
      const std::lock_guard guard(script_->lock);
      ++script_->stops;
      error = std::exchange(script_->stopError, nullptr);
      hangs = std::exchange(script_->stopHangs, false);
    }
    if (error) std::rethrow_exception(error);
    if (hangs) hangUntil(cancel);
    return script_->result();
  }

  Subscription subscribeInterruption(std::function<void(const CaptureInterruption&)> callback) override {
    return script_->interruptions.subscribe(std::move(callback));
  }

  void cancelRecording() noexcept override {
    std::unique_lock guard(script_->lock);
    ++script_->cancels;
    if (script_->cancelBlocks) script_->changed.wait(guard, [this] { return script_->cancelReleased; });
    ++script_->cancelsEnded;
  }

 private:
  static void hangUntil(std::stop_token cancel) {
    std::mutex waitLock;
    std::condition_variable_any wake;
    std::unique_lock guard(waitLock);
    wake.wait(guard, cancel, [] { return false; });
    throw CancellationError();
  }

  std::shared_ptr<ScreenCaptureScript> script_;
};

}  // namespace zividadaz::testing
