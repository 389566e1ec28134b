#include "engine/capture/camera/CameraCaptureError.h"

#include <utility>

namespace zividadaz {

using Case = CameraCaptureErrorCase;

CameraCaptureError CameraCaptureError::recordingStartFailed(std::exception_ptr underlying) {
  return {Case::recordingStartFailed, "Unable to start camera recording: ", std::move(underlying)};
}
CameraCaptureError CameraCaptureError::recordingFailed(std::exception_ptr underlying) {
  return {Case::recordingFailed, "Camera recording failed: ", std::move(underlying)};
}
CameraCaptureError CameraCaptureError::alreadyStarted() {
  return {Case::alreadyStarted, "Camera capture has already started."};
}
CameraCaptureError CameraCaptureError::notStarted() { return {Case::notStarted, "Camera capture has not started."}; }
CameraCaptureError CameraCaptureError::permissionDenied() {
  return {Case::permissionDenied, "Camera permission was denied."};
}
CameraCaptureError CameraCaptureError::deviceUnavailable() {
  return {Case::deviceUnavailable, "No camera device is available."};
}
CameraCaptureError CameraCaptureError::unableToAddInput() {
  return {Case::unableToAddInput, "Unable to add camera input to capture session."};
}
CameraCaptureError CameraCaptureError::unableToAddOutput() {
  return {Case::unableToAddOutput, "Unable to add camera output to capture session."};
}
CameraCaptureError CameraCaptureError::outputMissing() {
  return {Case::outputMissing, "Camera recording output file is missing."};
}

}  // namespace zividadaz
