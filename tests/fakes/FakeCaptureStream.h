#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <thread>

#include "engine/capture/stream/CaptureStream.h"
#include "engine/support/errors/CancellationError.h"
#include "tests/support/CaptureSamples.h"

namespace zividadaz::testing {

// What a test scripts of the streams a `FakeCaptureStream::factory` makes, and what it sees of
// them afterwards (the record outlives the streams).
struct FakeStreamScript {
  // The start call throws this.
  std::exception_ptr startError;
  // The start call blocks until cancelled.
  bool startHangs = false;
  // The stop call throws this (after ending the stream).
  std::exception_ptr stopError;
  // The stop call waits until `releaseStop` (and tells `stopEntered`).
  bool stopWaits = false;

  std::mutex lock;
  std::condition_variable changed;
  bool stopEntered = false;
  bool stopReleased = false;
  int streamsMade = 0;
  int stopCalls = 0;
  bool grabbing = false;
  std::optional<CaptureSelection> selection;
  std::optional<XcbStreamConfiguration> configuration;
  CaptureStreamFailureHandler failed;

  void releaseStop() {
    const std::lock_guard guard(lock);
    stopReleased = true;
    changed.notify_all();
  }
  void waitForStopEntered() {
    std::unique_lock guard(lock);
    changed.wait(guard, [this] { return stopEntered; });
  }
  bool isGrabbing() {
    const std::lock_guard guard(lock);
    return grabbing;
  }
};

// A screen stream whose "grabber" thread hands a small grey picture to the bridge every 10 ms.
class FakeCaptureStream final : public CaptureStream {
 public:
  FakeCaptureStream(std::shared_ptr<FakeStreamScript> script, const CaptureSelection& selection,
                    std::shared_ptr<StreamOutputBridge> bridge)
      : script_(std::move(script)), width_(selection.width), height_(selection.height), bridge_(std::move(bridge)) {}
  ~FakeCaptureStream() override { endGrabber(); }

  static CaptureStreamFactory factory(std::shared_ptr<FakeStreamScript> script) {
    return [script](const CaptureSelection& selection, const XcbStreamConfiguration& configuration,
                    std::shared_ptr<StreamOutputBridge> bridge,
                    CaptureStreamFailureHandler failed) -> std::unique_ptr<CaptureStream> {
      {
        const std::lock_guard guard(script->lock);
        ++script->streamsMade;
        script->selection = selection;
        script->configuration = configuration;
        script->failed = std::move(failed);
      }
      return std::make_unique<FakeCaptureStream>(script, selection, std::move(bridge));
    };
  }

  void startCapture(std::stop_token cancel) override {
    {
      // A stop that came first (a start the caller gave up on) leaves nothing to start.
      const std::lock_guard ending(endLock_);
      if (ended_) throw CancellationError();
      {
        const std::lock_guard guard(script_->lock);
        script_->grabbing = true;
      }
      grabber_ = std::jthread([this](std::stop_token stop) { run(stop); });
    }
    if (script_->startError) std::rethrow_exception(script_->startError);
    if (script_->startHangs) {
      std::mutex waitLock;
      std::condition_variable_any wake;
      std::unique_lock guard(waitLock);
      wake.wait(guard, cancel, [] { return false; });
      throw CancellationError();
    }
  }

  void stopCapture() override {
    {
      std::unique_lock guard(script_->lock);
      ++script_->stopCalls;
      script_->stopEntered = true;
      script_->changed.notify_all();
      if (script_->stopWaits) script_->changed.wait(guard, [this] { return script_->stopReleased; });
    }
    endGrabber();
    if (script_->stopError) std::rethrow_exception(script_->stopError);
  }

  void removeOutputs() noexcept override { attached_ = false; }

 private:
  void run(std::stop_token stop) {
    // The start race's first sample comes only when the start itself did not fail or hang.
    if (script_->startError || script_->startHangs) return;
    double seconds = 1000;
    while (!stop.stop_requested()) {
      if (attached_) bridge_->didOutputScreenSample(screenSample(width_, height_, seconds));
      seconds += 0.01;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }

  void endGrabber() {
    const std::lock_guard ending(endLock_);
    ended_ = true;
    if (grabber_.joinable()) {
      grabber_.request_stop();
      grabber_.join();
    }
    const std::lock_guard guard(script_->lock);
    script_->grabbing = false;
  }

  std::shared_ptr<FakeStreamScript> script_;
  int width_;
  int height_;
  std::shared_ptr<StreamOutputBridge> bridge_;
  std::atomic<bool> attached_ = true;
  std::mutex endLock_;  // a start, a stop and a cancel may meet
  bool ended_ = false;
  std::jthread grabber_;
};

}  // namespace zividadaz::testing
