#include "app/recorder/capture/CaptureStartFailure.h"

#include <system_error>
#include <utility>

#include "engine/services/ErrorTaxonomy.h"
#include "engine/support/storage/Files.h"

namespace zividadaz::app {

namespace {

std::string preflightMessage(const PreflightReport& report) {
  const std::vector<PreflightCheckResult> failures = report.failures();
  return failures.empty() ? std::string("Recording preflight checks failed.") : failures.front().message;
}

// A failure of the file system (the platform's file errors).
bool isFileSystemError(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const FileError&) {
    return true;
  } catch (const std::system_error&) {
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace

RecorderAppPreflightError::RecorderAppPreflightError(PreflightReport report)
    : EngineError(preflightMessage(report)), report_(std::move(report)) {}

AppErrorCode RecorderAppPreflightError::appErrorCode() const noexcept {
  return report_.firstFailureCode().value_or(AppErrorCode::unknown);
}

RecorderLifecycleErrorID CaptureStartFailure::lifecycleErrorID(const std::exception_ptr& error) {
  bool preflightWithoutCode = false;
  try {
    std::rethrow_exception(error);
  } catch (const RecorderAppPreflightError& preflight) {
    preflightWithoutCode = !preflight.report().firstFailureCode();
  } catch (...) {
  }
  if (!preflightWithoutCode) {
    switch (ErrorTaxonomy::classify(error)) {
      case AppErrorCode::capturePermissionScreenDenied:
      case AppErrorCode::capturePermissionMicrophoneDenied:
      case AppErrorCode::preflightPermissionDenied:
        return RecorderLifecycleErrorID::errPermissionDeniedAtStart;
      case AppErrorCode::preflightDiskSpaceCritical:
        return RecorderLifecycleErrorID::errDiskSpaceLow;
      case AppErrorCode::preflightDisplayInvalid:
        return RecorderLifecycleErrorID::errDisplayConfigurationChanged;
      case AppErrorCode::preflightMicrophoneUnavailable:
        return RecorderLifecycleErrorID::errMicrophoneUnavailable;
      default:
        break;
    }
  }
  return isFileSystemError(error) ? RecorderLifecycleErrorID::errDiskWriteFailed
                                  : RecorderLifecycleErrorID::errCaptureFinalizeFailed;
}

QString CaptureStartFailure::statusMessage(const std::exception_ptr& error, AppErrorCode code,
                                           const QString& description) {
  bool describesItself = false;
  try {
    std::rethrow_exception(error);
  } catch (const FileError&) {
  } catch (const RecorderAppPreflightError&) {
    describesItself = true;
  } catch (const EngineError&) {
    // A capture whose files found no room says so in the user's words; the error line keeps the
    // failure's own.
    describesItself = code != AppErrorCode::preflightDiskSpaceCritical;
  } catch (...) {
  }
  if (describesItself) return description;
  switch (code) {
    case AppErrorCode::captureNoSourceSelected:
    case AppErrorCode::captureTargetUnavailable:
    case AppErrorCode::capturePermissionScreenDenied:
    case AppErrorCode::capturePermissionMicrophoneDenied:
    case AppErrorCode::captureAlreadyRecording:
    case AppErrorCode::preflightDiskSpaceCritical:
    case AppErrorCode::preflightDisplayInvalid:
    case AppErrorCode::preflightMicrophoneUnavailable:
    case AppErrorCode::preflightPermissionDenied:
      return QString::fromUtf8(userFacingMessage(code).data());
    default:
      return QStringLiteral("Failed to start recording.");
  }
}

}  // namespace zividadaz::app
