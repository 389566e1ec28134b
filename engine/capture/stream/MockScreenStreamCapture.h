#pragma once

#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/capture/stream/ScreenStreamCapture.h"
#include "engine/support/errors/EngineError.h"

namespace zividadaz {

enum class MockCaptureErrorCase { notStarted };

// The capture twin's one failure: a stop without a start. It has no sentence of its own; its
// text is the case's name.
class MockCaptureError : public CaseError<MockCaptureErrorCase> {
 public:
  explicit MockCaptureError(MockCaptureErrorCase errorCase) : CaseError(errorCase, "notStarted") {}
  friend bool operator==(const MockCaptureError& a, const MockCaptureError& b) noexcept {
    return a.errorCase() == b.errorCase();
  }
};

// The screen recorder's scripted twin: records nothing and answers every stop with the result
// its configuration names. Idle until `start`; `stop` returns to idle, and a stop in idle throws
// `MockCaptureError` (notStarted). The fixture file is neither read nor checked.
//
// Calls may come from any thread; its one flag is kept under a lock.
class MockScreenStreamCapture final : public ScreenStreamCapture {
 public:
  struct Configuration {
    std::filesystem::path fixtureURL;
    double startTime = 0;  // seconds
    double endTime = 0;
    std::map<AudioTrackDescriptor::Kind, std::filesystem::path> optionalAudio;
    std::optional<CameraCaptureTrackResult> cameraTrack;
    std::vector<std::string> warnings;
    std::vector<CaptureGeometrySample> geometrySamples;
  };

  explicit MockScreenStreamCapture(Configuration configuration) : configuration_(std::move(configuration)) {}

  // Never throws; the options are ignored.
  void start(const CaptureOptions& options, std::stop_token cancel) override;
  // The configuration as a result, its times sanitised as `ScreenCaptureResult::make` does.
  ScreenCaptureResult stop(std::stop_token cancel) override;
  void cancelRecording() noexcept override;

 private:
  const Configuration configuration_;
  std::mutex mutex_;
  bool hasStarted_ = false;
};

}  // namespace zividadaz
