#include "engine/capture/camera/CameraRecordingDelegateProxy.h"

#include <stdexcept>
#include <system_error>

#include "engine/capture/camera/CameraCaptureError.h"

namespace zividadaz {

CameraRecordingDelegateProxy::CameraRecordingDelegateProxy()
    : start_(std::make_shared<OneShotResult<std::monostate>>()),
      finish_(std::make_shared<OneShotResult<std::filesystem::path>>()) {}

void CameraRecordingDelegateProxy::waitForStart(std::stop_token cancel) { start_->wait(std::move(cancel)); }

std::filesystem::path CameraRecordingDelegateProxy::waitForFinish() {
  {
    const std::lock_guard lock(lock_);
    if (finishedURL_) return *finishedURL_;
    if (finishError_) std::rethrow_exception(finishError_);
  }
  // The box hands its outcome to one wait; later ones read the kept copy above, which the
  // finish report stores before it settles the box.
  return finish_->wait(std::stop_token());
}

std::optional<std::variant<std::filesystem::path, std::exception_ptr>> CameraRecordingDelegateProxy::finishedState()
    const {
  const std::lock_guard lock(lock_);
  if (finishedURL_) return *finishedURL_;
  if (finishError_) return finishError_;
  return std::nullopt;
}

void CameraRecordingDelegateProxy::didStartRecording() { start_->succeed(std::monostate()); }

void CameraRecordingDelegateProxy::didFinishRecording(const std::filesystem::path& file, std::exception_ptr error) {
  std::error_code existsError;
  std::exception_ptr failure;
  {
    const std::lock_guard lock(lock_);
    if (finishedURL_ || finishError_) return;
    if (error) {
      failure = std::make_exception_ptr(CameraCaptureError::recordingFailed(error));
    } else if (std::filesystem::exists(file, existsError)) {
      finishedURL_ = file;
    } else {
      failure = std::make_exception_ptr(CameraCaptureError::outputMissing());
    }
    finishError_ = failure;
  }
  if (!failure) {
    finish_->succeed(file);
    // A device that ends before its first picture finishes cleanly yet never starts.
    start_->fail(std::make_exception_ptr(std::runtime_error("The camera ended before its first picture.")));
  } else {
    finish_->fail(failure);
    // A recording that ends before its first picture never starts: its start wait fails now
    // instead of waiting for a start that cannot come.
    start_->fail(error ? error : failure);
  }
}

}  // namespace zividadaz
