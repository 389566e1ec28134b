#pragma once

#include <exception>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <variant>

#include "engine/support/threads/OneShotResult.h"

namespace zividadaz {

// Turns the camera recording's two events, its first picture written and its file finished, into
// waits. The recording thread reports them; the recorder waits on them. A finish that comes
// before anyone waits is kept, and every later wait sees it again.
class CameraRecordingDelegateProxy {
 public:
  CameraRecordingDelegateProxy();

  // Returns once the first picture is written. Throws the recording's failure when it finished
  // before that (a `std::runtime_error` when it finished without one), and `CancellationError`
  // when `cancel` comes first.
  void waitForStart(std::stop_token cancel);
  // The finished file, or the recorded failure thrown (`CameraCaptureError::recordingFailed`
  // or `outputMissing`).
  std::filesystem::path waitForFinish();
  // The finish outcome if one is known: the file, or the failure.
  std::optional<std::variant<std::filesystem::path, std::exception_ptr>> finishedState() const;

  // Reports of the recording thread; each counts once.
  void didStartRecording();
  // `error`: null when writing succeeded; any error counts as failure, whatever was written.
  void didFinishRecording(const std::filesystem::path& file, std::exception_ptr error);

 private:
  std::shared_ptr<OneShotResult<std::monostate>> start_;
  std::shared_ptr<OneShotResult<std::filesystem::path>> finish_;
  mutable std::mutex lock_;
  std::optional<std::filesystem::path> finishedURL_;
  std::exception_ptr finishError_;
};

}  // namespace zividadaz
