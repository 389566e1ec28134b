#pragma once

#include <exception>

#include <QString>

#include "app/recorder/model/RecorderLifecycleState.h"
#include "engine/services/PreflightReport.h"
#include "engine/support/errors/AppErrorCode.h"
#include "engine/support/errors/EngineError.h"

namespace zividadaz::app {

// Pre-recording checks that did not pass. Its text is the first failed check's message ("Recording
// preflight checks failed." without one) and its code that check's code (`unknown` without one).
class RecorderAppPreflightError final : public EngineError {
 public:
  explicit RecorderAppPreflightError(PreflightReport report);

  AppErrorCode appErrorCode() const noexcept override;
  const PreflightReport& report() const noexcept { return report_; }

 private:
  PreflightReport report_;
};

// How a failed recording start is reported. Any thread.
struct CaptureStartFailure {
  CaptureStartFailure() = delete;

  // By the error's code: permissions → `errPermissionDeniedAtStart`, disk space → `errDiskSpaceLow`,
  // display → `errDisplayConfigurationChanged`, microphone → `errMicrophoneUnavailable`; any other
  // code (and checks that failed without one) → `errDiskWriteFailed` for a file or system error,
  // else `errCaptureFinalizeFailed`.
  static RecorderLifecycleErrorID lifecycleErrorID(const std::exception_ptr& error);

  // The status line: `description` for the engine's own errors (which describe themselves) but
  // for a capture whose files found no room (code `preflightDiskSpaceCritical`), otherwise the
  // user message of a capture or preflight code or "Failed to start recording.".
  static QString statusMessage(const std::exception_ptr& error, AppErrorCode code, const QString& description);
};

}  // namespace zividadaz::app
