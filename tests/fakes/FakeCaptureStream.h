#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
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
  // After this many pictures the grabber hands over no more until `releaseSamples` (and tells
  // `samplesHeld`), so a test can act between two pictures however slowly the machine runs.
  int samplesBeforeHold = -1;
  // Pictures of noise instead of grey, so a second of the movie needs far more than one disk page.
  bool noisyPictures = false;

  std::mutex lock;
  std::condition_variable_any changed;
  bool stopEntered = false;
  bool stopReleased = false;
  bool samplesHeld = false;
  bool samplesReleased = false;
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
  void waitForSamplesHeld() {
    std::unique_lock guard(lock);
    changed.wait(guard, [this] { return samplesHeld; });
  }
  void releaseSamples() {
    const std::lock_guard guard(lock);
    samplesReleased = true;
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
    for (int handed = 0; !stop.stop_requested(); ++handed) {
      if (handed == script_->samplesBeforeHold && !holdUntilReleased(stop)) return;
      if (attached_) bridge_->didOutputScreenSample(picture(seconds));
      seconds += 0.01;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }

  ScreenSample picture(double seconds) {
    ScreenSample sample = screenSample(width_, height_, seconds);
    if (!script_->noisyPictures) return sample;
    for (int y = 0; y < height_; ++y) {
      std::uint8_t* row = sample.image.row(y);
      for (int x = 0; x < width_ * 4; ++x) {
        noise_ ^= noise_ << 13;
        noise_ ^= noise_ >> 17;
        noise_ ^= noise_ << 5;
        row[x] = static_cast<std::uint8_t>(noise_);
      }
    }
    return sample;
  }

  bool holdUntilReleased(std::stop_token stop) {
    std::unique_lock guard(script_->lock);
    script_->samplesHeld = true;
    script_->changed.notify_all();
    return script_->changed.wait(guard, stop, [this] { return script_->samplesReleased; });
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
  std::uint32_t noise_ = 2463534242u;
  std::jthread grabber_;
};

}  // namespace zividadaz::testing
