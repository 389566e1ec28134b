#include "engine/capture/XcbStreamCaptureError.h"

#include <utility>

namespace zividadaz {

using Case = XcbStreamCaptureErrorCase;

XcbStreamCaptureError XcbStreamCaptureError::targetNotFound(const std::string& targetID) {
  XcbStreamCaptureError error(Case::targetNotFound, "Unable to find capture target: " + targetID + ".");
  error.targetID_ = targetID;
  return error;
}
XcbStreamCaptureError XcbStreamCaptureError::captureStartFailed(std::exception_ptr underlying) {
  return {Case::captureStartFailed, "Unable to start screen capture: ", std::move(underlying)};
}
XcbStreamCaptureError XcbStreamCaptureError::captureStopFailed(std::exception_ptr underlying) {
  return {Case::captureStopFailed, "Unable to stop screen capture: ", std::move(underlying)};
}
XcbStreamCaptureError XcbStreamCaptureError::writerFailed(std::exception_ptr underlying) {
  return {Case::writerFailed, "Failed to finalize captured media: ", std::move(underlying)};
}
XcbStreamCaptureError XcbStreamCaptureError::microphoneStartFailed(std::exception_ptr underlying) {
  return {Case::microphoneStartFailed, "Unable to start microphone capture: ", std::move(underlying)};
}
XcbStreamCaptureError XcbStreamCaptureError::microphoneStopFailed(std::exception_ptr underlying) {
  return {Case::microphoneStopFailed, "Unable to stop microphone capture: ", std::move(underlying)};
}
XcbStreamCaptureError XcbStreamCaptureError::cameraStartFailed(std::exception_ptr underlying) {
  return {Case::cameraStartFailed, "Unable to start camera capture: ", std::move(underlying)};
}
XcbStreamCaptureError XcbStreamCaptureError::alreadyRecording() {
  return {Case::alreadyRecording, "An X11 capture session is already running."};
}
XcbStreamCaptureError XcbStreamCaptureError::notRecording() {
  return {Case::notRecording, "No X11 capture session is currently running."};
}
XcbStreamCaptureError XcbStreamCaptureError::permissionDenied() {
  return {Case::permissionDenied, "Screen recording permission was denied."};
}
XcbStreamCaptureError XcbStreamCaptureError::microphonePermissionDenied() {
  return {Case::microphonePermissionDenied, "Microphone permission was denied."};
}
XcbStreamCaptureError XcbStreamCaptureError::cameraPermissionDenied() {
  return {Case::cameraPermissionDenied, "Camera permission was denied."};
}

AppErrorCode XcbStreamCaptureError::appErrorCode() const noexcept {
  using Case = XcbStreamCaptureErrorCase;
  switch (errorCase()) {
    case Case::targetNotFound: return AppErrorCode::captureTargetUnavailable;
    // The only case whose code comes from what it wraps.
    case Case::microphoneStartFailed: return appErrorCodeOf(underlying());
    case Case::alreadyRecording: return AppErrorCode::captureAlreadyRecording;
    case Case::notRecording: return AppErrorCode::captureFinalizeFailed;
    case Case::permissionDenied: return AppErrorCode::capturePermissionScreenDenied;
    case Case::microphonePermissionDenied: return AppErrorCode::capturePermissionMicrophoneDenied;
    case Case::cameraPermissionDenied: return AppErrorCode::preflightPermissionDenied;
    case Case::captureStartFailed:
    case Case::captureStopFailed:
    case Case::writerFailed:
    case Case::microphoneStopFailed:
    case Case::cameraStartFailed: return AppErrorCode::captureFinalizeFailed;
  }
  return AppErrorCode::captureFinalizeFailed;
}

}  // namespace zividadaz
