#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <cerrno>
#include <system_error>

#include "app/recorder/capture/CaptureStartFailure.h"
#include "engine/capture/audio/MicrophoneCaptureError.h"
#include "engine/capture/coordinator/CaptureCoordinatorError.h"
#include "engine/capture/model/XcbStreamCaptureError.h"
#include "engine/media/FfmpegHandles.h"
#include "engine/services/ErrorTaxonomy.h"
#include "engine/services/StructuredAppError.h"
#include "engine/support/storage/Files.h"

namespace capture_start_failure_test {

using namespace zividadaz;
using namespace zividadaz::app;

PreflightReport reportFailing(std::optional<AppErrorCode> code) {
  PreflightCheckResult passed{"capture_source", "Capture Source", PreflightCheckStatus::pass, "ok", {}, {}, {}, {}};
  PreflightCheckResult failed{"screen_permission", "Screen Permission", PreflightCheckStatus::fail, "Check failed.",
                              {}, {}, code, {}};
  return PreflightReport{{passed, failed}};
}

TEST(CaptureStartFailureTest, LifecycleErrorCodeAndStatusByError) {
  struct Case {
    const char* name;
    std::exception_ptr error;
    const char* errorID;
    AppErrorCode code;
    // Owned: a message read from a temporary error would outlive it.
    std::string status;
  };
  const Case cases[] = {
      {"screen permission check", std::make_exception_ptr(RecorderAppPreflightError(reportFailing(AppErrorCode::capturePermissionScreenDenied))),
       "ERR_PERMISSION_DENIED_AT_START", AppErrorCode::capturePermissionScreenDenied, "Check failed."},
      {"microphone permission check", std::make_exception_ptr(RecorderAppPreflightError(reportFailing(AppErrorCode::capturePermissionMicrophoneDenied))),
       "ERR_PERMISSION_DENIED_AT_START", AppErrorCode::capturePermissionMicrophoneDenied, "Check failed."},
      {"disk check", std::make_exception_ptr(RecorderAppPreflightError(reportFailing(AppErrorCode::preflightDiskSpaceCritical))),
       "ERR_DISK_SPACE_LOW", AppErrorCode::preflightDiskSpaceCritical, "Check failed."},
      {"display check", std::make_exception_ptr(RecorderAppPreflightError(reportFailing(AppErrorCode::preflightDisplayInvalid))),
       "ERR_DISPLAY_CONFIGURATION_CHANGED", AppErrorCode::preflightDisplayInvalid, "Check failed."},
      {"microphone device check", std::make_exception_ptr(RecorderAppPreflightError(reportFailing(AppErrorCode::preflightMicrophoneUnavailable))),
       "ERR_MICROPHONE_UNAVAILABLE", AppErrorCode::preflightMicrophoneUnavailable, "Check failed."},
      {"check without a code", std::make_exception_ptr(RecorderAppPreflightError(reportFailing(std::nullopt))),
       "ERR_CAPTURE_FINALIZE_FAILED", AppErrorCode::unknown, "Check failed."},
      {"no failed check", std::make_exception_ptr(RecorderAppPreflightError(PreflightReport{})),
       "ERR_CAPTURE_FINALIZE_FAILED", AppErrorCode::unknown, "Recording preflight checks failed."},
      {"source gone", std::make_exception_ptr(StructuredAppError(AppErrorCode::captureTargetUnavailable, "gone")),
       "ERR_CAPTURE_FINALIZE_FAILED", AppErrorCode::captureTargetUnavailable,
       "The selected display or window is no longer available."},
      {"start timed out", std::make_exception_ptr(CaptureCoordinatorError::startTimedOut(12)),
       "ERR_CAPTURE_FINALIZE_FAILED", ErrorTaxonomy::classify(CaptureCoordinatorError::startTimedOut(12)),
       CaptureCoordinatorError::startTimedOut(12).what()},
      {"root not creatable", std::make_exception_ptr(FileError("Unable to create /x: Permission denied", 13)),
       "ERR_DISK_WRITE_FAILED", AppErrorCode::unknown, "Failed to start recording."},
      {"system error", std::make_exception_ptr(std::system_error(std::make_error_code(std::errc::no_space_on_device))),
       "ERR_DISK_WRITE_FAILED", AppErrorCode::unknown, "Failed to start recording."},
      {"microphone file on a full disk",
       std::make_exception_ptr(XcbStreamCaptureError::microphoneStartFailed(std::make_exception_ptr(
           media::MovieFileError("Writing the movie header", AVERROR(ENOSPC))))),
       "ERR_DISK_SPACE_LOW", AppErrorCode::preflightDiskSpaceCritical, "Insufficient disk space to start recording."},
      {"microphone refused", std::make_exception_ptr(XcbStreamCaptureError::microphoneStartFailed(std::make_exception_ptr(
                                  MicrophoneCaptureError(MicrophoneCaptureErrorCase::unableToStartRecording)))),
       "ERR_MICROPHONE_UNAVAILABLE", AppErrorCode::preflightMicrophoneUnavailable,
       "Unable to start microphone capture: Unable to start microphone recording."},
      {"anything else", std::make_exception_ptr(std::runtime_error("boom")), "ERR_CAPTURE_FINALIZE_FAILED",
       AppErrorCode::unknown, "Failed to start recording."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(rawValue(CaptureStartFailure::lifecycleErrorID(c.error)), c.errorID);
    const AppErrorCode code = ErrorTaxonomy::classify(c.error);
    EXPECT_EQ(code, c.code);
    QString description;
    try {
      std::rethrow_exception(c.error);
    } catch (const std::exception& error) {
      description = QString::fromUtf8(error.what());
    }
    EXPECT_EQ(CaptureStartFailure::statusMessage(c.error, code, description).toStdString(), c.status);
  }
}

TEST(CaptureStartFailureTest, PlainErrorsOfACaptureCodeShowThatCodesMessage) {
  EXPECT_EQ(CaptureStartFailure::statusMessage(std::make_exception_ptr(std::runtime_error("x")),
                                               AppErrorCode::capturePermissionScreenDenied, "x"),
            "Screen recording permission is required.");
}

}  // namespace capture_start_failure_test
