#pragma once

#include <exception>
#include <string>

#include "engine/support/errors/WrappingCaseError.h"

namespace zividadaz {

enum class XcbStreamCaptureErrorCase {
  targetNotFound,
  captureStartFailed,
  captureStopFailed,
  writerFailed,
  microphoneStartFailed,
  microphoneStopFailed,
  cameraStartFailed,
  alreadyRecording,
  notRecording,
  permissionDenied,
  microphonePermissionDenied,
  cameraPermissionDenied,
  nothingRecorded,
};

// The one error type of the screen stream capture, its target selection and its writer. The six
// "...Failed" cases after `targetNotFound`, and `nothingRecorded`, wrap the error that caused them.
class XcbStreamCaptureError : public WrappingCaseError<XcbStreamCaptureErrorCase> {
 public:
  // "Unable to find capture target: " + targetID + "."
  static XcbStreamCaptureError targetNotFound(const std::string& targetID);
  // "Unable to start screen capture: " + the wrapped error's text; the others alike.
  static XcbStreamCaptureError captureStartFailed(std::exception_ptr underlying);
  static XcbStreamCaptureError captureStopFailed(std::exception_ptr underlying);
  // "Failed to finalize captured media: " + ...
  static XcbStreamCaptureError writerFailed(std::exception_ptr underlying);
  static XcbStreamCaptureError microphoneStartFailed(std::exception_ptr underlying);
  static XcbStreamCaptureError microphoneStopFailed(std::exception_ptr underlying);
  static XcbStreamCaptureError cameraStartFailed(std::exception_ptr underlying);
  // "An X11 capture session is already running."
  static XcbStreamCaptureError alreadyRecording();
  // "No X11 capture session is currently running."
  static XcbStreamCaptureError notRecording();
  static XcbStreamCaptureError permissionDenied();
  static XcbStreamCaptureError microphonePermissionDenied();
  static XcbStreamCaptureError cameraPermissionDenied();
  // "Nothing was recorded: " + the text of the write failure that left the take without a picture.
  static XcbStreamCaptureError nothingRecorded(std::exception_ptr underlying);

  // A start that failed for want of space on the disk (`isOutOfSpace`): "PRE_DISK_SPACE_CRITICAL".
  // Otherwise targetNotFound: "CAP_TARGET_UNAVAILABLE"; microphoneStartFailed: the code of the
  // error it wraps; alreadyRecording: "CAP_ALREADY_RECORDING"; permissionDenied:
  // "CAP_PERMISSION_SCREEN_DENIED"; microphonePermissionDenied: "CAP_PERMISSION_MICROPHONE_DENIED";
  // cameraPermissionDenied: "PRE_PERMISSION_DENIED"; every other case: "CAP_FINALIZE_FAILED".
  AppErrorCode appErrorCode() const noexcept override;

  // The target that could not be resolved; empty for every other case.
  const std::string& targetID() const noexcept { return targetID_; }

 private:
  using WrappingCaseError::WrappingCaseError;

  std::string targetID_;
};

// Whether `error`, or an error a capture error wraps, is a write that found no space left (ENOSPC,
// or EDQUOT for a full quota).
bool isOutOfSpace(const std::exception_ptr& error) noexcept;

}  // namespace zividadaz
