#pragma once

#include <exception>

#include "engine/support/errors/WrappingCaseError.h"

namespace zividadaz {

enum class CameraCaptureErrorCase {
  recordingStartFailed,
  recordingFailed,
  alreadyStarted,
  notStarted,
  permissionDenied,
  deviceUnavailable,
  unableToAddInput,
  unableToAddOutput,
  outputMissing,
};

// A failure of the camera recorder. The two recording cases wrap the error the device reported.
class CameraCaptureError : public WrappingCaseError<CameraCaptureErrorCase> {
 public:
  // "Unable to start camera recording: " + the wrapped error's text.
  static CameraCaptureError recordingStartFailed(std::exception_ptr underlying);
  // "Camera recording failed: " + the wrapped error's text.
  static CameraCaptureError recordingFailed(std::exception_ptr underlying);
  // The seven cases without payload, with their fixed messages.
  static CameraCaptureError alreadyStarted();
  static CameraCaptureError notStarted();
  static CameraCaptureError permissionDenied();
  static CameraCaptureError deviceUnavailable();
  static CameraCaptureError unableToAddInput();
  static CameraCaptureError unableToAddOutput();
  static CameraCaptureError outputMissing();

  // permissionDenied: "PRE_PERMISSION_DENIED"; every other case: "CAP_FINALIZE_FAILED".
  AppErrorCode appErrorCode() const noexcept override {
    return errorCase() == CameraCaptureErrorCase::permissionDenied ? AppErrorCode::preflightPermissionDenied
                                                                   : AppErrorCode::captureFinalizeFailed;
  }

 private:
  using WrappingCaseError::WrappingCaseError;
};

}  // namespace zividadaz
