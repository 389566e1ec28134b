#pragma once

#include "engine/support/errors/EngineError.h"

namespace zividadaz {

enum class CaptureCoordinatorErrorCase { startTimedOut, stopTimedOut, noActiveSession, alreadyRecording };

// The coordinator's own failures; errors of the capture back end reach callers unchanged.
class CaptureCoordinatorError : public CaseError<CaptureCoordinatorErrorCase> {
 public:
  // "Recording start timed out after 12.0 seconds." (one decimal, whatever the C locale).
  static CaptureCoordinatorError startTimedOut(double timeoutSeconds);
  // "Recording stop timed out after 12.0 seconds."
  static CaptureCoordinatorError stopTimedOut(double timeoutSeconds);
  // "No recording session is active."
  static CaptureCoordinatorError noActiveSession();
  // "A recording session is already active."
  static CaptureCoordinatorError alreadyRecording();

  // alreadyRecording: "CAP_ALREADY_RECORDING"; startTimedOut, stopTimedOut, noActiveSession:
  // "CAP_FINALIZE_FAILED".
  AppErrorCode appErrorCode() const noexcept override {
    return errorCase() == CaptureCoordinatorErrorCase::alreadyRecording ? AppErrorCode::captureAlreadyRecording
                                                                        : AppErrorCode::captureFinalizeFailed;
  }

  // The bound that passed, in seconds; 0 for the cases without one.
  double timeoutSeconds() const noexcept { return timeoutSeconds_; }

 private:
  CaptureCoordinatorError(CaptureCoordinatorErrorCase errorCase, double timeoutSeconds, const std::string& message)
      : CaseError(errorCase, message), timeoutSeconds_(timeoutSeconds) {}

  double timeoutSeconds_;
};

}  // namespace zividadaz
