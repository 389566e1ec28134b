#include "engine/capture/coordinator/CaptureCoordinatorError.h"

#include "engine/support/text/TextFormat.h"

namespace zividadaz {

CaptureCoordinatorError CaptureCoordinatorError::startTimedOut(double timeoutSeconds) {
  return {CaptureCoordinatorErrorCase::startTimedOut, timeoutSeconds,
          "Recording start timed out after " + formatFixed(timeoutSeconds, 1) + " seconds."};
}

CaptureCoordinatorError CaptureCoordinatorError::stopTimedOut(double timeoutSeconds) {
  return {CaptureCoordinatorErrorCase::stopTimedOut, timeoutSeconds,
          "Recording stop timed out after " + formatFixed(timeoutSeconds, 1) + " seconds."};
}

CaptureCoordinatorError CaptureCoordinatorError::noActiveSession() {
  return {CaptureCoordinatorErrorCase::noActiveSession, 0, "No recording session is active."};
}

CaptureCoordinatorError CaptureCoordinatorError::alreadyRecording() {
  return {CaptureCoordinatorErrorCase::alreadyRecording, 0, "A recording session is already active."};
}

}  // namespace zividadaz
