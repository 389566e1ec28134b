#include "engine/capture/stream/MockScreenStreamCapture.h"

namespace zividadaz {

void MockScreenStreamCapture::start(const CaptureOptions&, std::stop_token) {
  const std::lock_guard lock(mutex_);
  hasStarted_ = true;
}

ScreenCaptureResult MockScreenStreamCapture::stop(std::stop_token) {
  {
    const std::lock_guard lock(mutex_);
    if (!hasStarted_) throw MockCaptureError(MockCaptureErrorCase::notStarted);
    hasStarted_ = false;
  }
  return ScreenCaptureResult::make({configuration_.fixtureURL, configuration_.startTime, configuration_.endTime,
                                    configuration_.optionalAudio, configuration_.cameraTrack,
                                    configuration_.warnings, configuration_.geometrySamples});
}

void MockScreenStreamCapture::cancelRecording() noexcept {
  const std::lock_guard lock(mutex_);
  hasStarted_ = false;
}

}  // namespace zividadaz
