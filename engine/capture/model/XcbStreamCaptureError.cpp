#include "engine/capture/model/XcbStreamCaptureError.h"

#include <cerrno>
#include <system_error>
#include <utility>

#include "engine/media/FfmpegHandles.h"
#include "engine/support/storage/Files.h"

namespace zividadaz {

using XcbCase = XcbStreamCaptureErrorCase;

XcbStreamCaptureError XcbStreamCaptureError::targetNotFound(const std::string& targetID) {
  XcbStreamCaptureError error(XcbCase::targetNotFound, "Unable to find capture target: " + targetID + ".");
  error.targetID_ = targetID;
  return error;
}
XcbStreamCaptureError XcbStreamCaptureError::captureStartFailed(std::exception_ptr underlying) {
  return {XcbCase::captureStartFailed, "Unable to start screen capture: ", std::move(underlying)};
}
XcbStreamCaptureError XcbStreamCaptureError::captureStopFailed(std::exception_ptr underlying) {
  return {XcbCase::captureStopFailed, "Unable to stop screen capture: ", std::move(underlying)};
}
XcbStreamCaptureError XcbStreamCaptureError::writerFailed(std::exception_ptr underlying) {
  return {XcbCase::writerFailed, "Failed to finalize captured media: ", std::move(underlying)};
}
XcbStreamCaptureError XcbStreamCaptureError::microphoneStartFailed(std::exception_ptr underlying) {
  return {XcbCase::microphoneStartFailed, "Unable to start microphone capture: ", std::move(underlying)};
}
XcbStreamCaptureError XcbStreamCaptureError::microphoneStopFailed(std::exception_ptr underlying) {
  return {XcbCase::microphoneStopFailed, "Unable to stop microphone capture: ", std::move(underlying)};
}
XcbStreamCaptureError XcbStreamCaptureError::cameraStartFailed(std::exception_ptr underlying) {
  return {XcbCase::cameraStartFailed, "Unable to start camera capture: ", std::move(underlying)};
}
XcbStreamCaptureError XcbStreamCaptureError::alreadyRecording() {
  return {XcbCase::alreadyRecording, "An X11 capture session is already running."};
}
XcbStreamCaptureError XcbStreamCaptureError::notRecording() {
  return {XcbCase::notRecording, "No X11 capture session is currently running."};
}
XcbStreamCaptureError XcbStreamCaptureError::permissionDenied() {
  return {XcbCase::permissionDenied, "Screen recording permission was denied."};
}
XcbStreamCaptureError XcbStreamCaptureError::microphonePermissionDenied() {
  return {XcbCase::microphonePermissionDenied, "Microphone permission was denied."};
}
XcbStreamCaptureError XcbStreamCaptureError::cameraPermissionDenied() {
  return {XcbCase::cameraPermissionDenied, "Camera permission was denied."};
}

XcbStreamCaptureError XcbStreamCaptureError::nothingRecorded(std::exception_ptr underlying) {
  return {XcbCase::nothingRecorded, "Nothing was recorded: ", std::move(underlying)};
}

AppErrorCode XcbStreamCaptureError::appErrorCode() const noexcept {
  const bool startFailed = errorCase() == XcbCase::captureStartFailed || errorCase() == XcbCase::microphoneStartFailed ||
                           errorCase() == XcbCase::cameraStartFailed;
  // The disk the take's files go to has no room: what the disk check before a take warns of.
  if (startFailed && isOutOfSpace(underlying())) return AppErrorCode::preflightDiskSpaceCritical;
  switch (errorCase()) {
    case XcbCase::targetNotFound: return AppErrorCode::captureTargetUnavailable;
    // The only case whose code comes from what it wraps.
    case XcbCase::microphoneStartFailed: return appErrorCodeOf(underlying());
    case XcbCase::alreadyRecording: return AppErrorCode::captureAlreadyRecording;
    case XcbCase::notRecording: return AppErrorCode::captureFinalizeFailed;
    case XcbCase::permissionDenied: return AppErrorCode::capturePermissionScreenDenied;
    case XcbCase::microphonePermissionDenied: return AppErrorCode::capturePermissionMicrophoneDenied;
    case XcbCase::cameraPermissionDenied: return AppErrorCode::preflightPermissionDenied;
    case XcbCase::captureStartFailed:
    case XcbCase::captureStopFailed:
    case XcbCase::writerFailed:
    case XcbCase::microphoneStopFailed:
    case XcbCase::cameraStartFailed:
    case XcbCase::nothingRecorded: return AppErrorCode::captureFinalizeFailed;
  }
  return AppErrorCode::captureFinalizeFailed;
}

bool isOutOfSpace(const std::exception_ptr& error) noexcept {
  const auto isOutOfSpaceNumber = [](int number) { return number == ENOSPC || number == EDQUOT; };
  if (!error) return false;
  try {
    std::rethrow_exception(error);
  } catch (const XcbStreamCaptureError& wrapping) {
    return isOutOfSpace(wrapping.underlying());
  } catch (const media::FfmpegError& failure) {
    return isOutOfSpaceNumber(failure.errorNumber());
  } catch (const FileError& failure) {
    return isOutOfSpaceNumber(failure.errorNumber());
  } catch (const std::system_error& failure) {
    return failure.code().category() == std::generic_category() || failure.code().category() == std::system_category()
               ? isOutOfSpaceNumber(failure.code().value())
               : false;
  } catch (...) {
    return false;
  }
}

}  // namespace zividadaz
