#include "engine/services/ErrorTaxonomy.h"

#include "engine/capture/CameraCaptureError.h"
#include "engine/capture/CaptureCoordinatorError.h"
#include "engine/capture/MicrophoneCaptureError.h"
#include "engine/capture/XcbStreamCaptureError.h"
#include "engine/export/ExportError.h"
#include "engine/project/ProjectPackageValidationError.h"
#include "engine/services/StructuredAppError.h"

namespace zividadaz {
namespace {

AppErrorCode classifyProjectPackage(ProjectPackageValidationErrorCase errorCase) {
  return errorCase == ProjectPackageValidationErrorCase::unsupportedSchemaVersion
             ? AppErrorCode::editorUnsupportedSchema
             : AppErrorCode::editorProjectInvalid;
}

AppErrorCode classifyCoordinator(CaptureCoordinatorErrorCase errorCase) {
  return errorCase == CaptureCoordinatorErrorCase::alreadyRecording ? AppErrorCode::captureAlreadyRecording
                                                                    : AppErrorCode::captureFinalizeFailed;
}

AppErrorCode classifyStream(const XcbStreamCaptureError& error) {
  using Case = XcbStreamCaptureErrorCase;
  switch (error.errorCase()) {
    case Case::targetNotFound: return AppErrorCode::captureTargetUnavailable;
    // The only case whose code comes from what it wraps.
    case Case::microphoneStartFailed: return ErrorTaxonomy::classify(error.underlying());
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

AppErrorCode classifyExport(ExportErrorCase errorCase) {
  switch (errorCase) {
    case ExportErrorCase::unableToCreateSession: return AppErrorCode::exportSessionUnavailable;
    case ExportErrorCase::exportFailed:
    case ExportErrorCase::cancelled: return AppErrorCode::exportWriteFailed;
    case ExportErrorCase::corruptedDuration: return AppErrorCode::exportCorruptedDuration;
  }
  return AppErrorCode::exportWriteFailed;
}

}  // namespace

AppErrorCode ErrorTaxonomy::classify(const std::exception& error) noexcept {
  // First matching type wins, in this order.
  if (const auto* structured = dynamic_cast<const StructuredAppError*>(&error)) {
    return structured->code;
  }
  if (const auto* package = dynamic_cast<const ProjectPackageValidationError*>(&error)) {
    return classifyProjectPackage(package->errorCase());
  }
  if (const auto* coordinator = dynamic_cast<const CaptureCoordinatorError*>(&error)) {
    return classifyCoordinator(coordinator->errorCase());
  }
  if (const auto* stream = dynamic_cast<const XcbStreamCaptureError*>(&error)) {
    return classifyStream(*stream);
  }
  if (const auto* camera = dynamic_cast<const CameraCaptureError*>(&error)) {
    return camera->errorCase() == CameraCaptureErrorCase::permissionDenied ? AppErrorCode::preflightPermissionDenied
                                                                           : AppErrorCode::captureFinalizeFailed;
  }
  if (const auto* microphone = dynamic_cast<const MicrophoneCaptureError*>(&error)) {
    return microphone->errorCase() == MicrophoneCaptureErrorCase::unableToStartRecording
               ? AppErrorCode::preflightMicrophoneUnavailable
               : AppErrorCode::captureFinalizeFailed;
  }
  if (const auto* exportError = dynamic_cast<const ExportError*>(&error)) {
    return classifyExport(exportError->errorCase());
  }
  return AppErrorCode::unknown;
}

AppErrorCode ErrorTaxonomy::classify(const std::exception_ptr& error) noexcept {
  if (!error) return AppErrorCode::unknown;
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& exception) {
    return classify(exception);
  } catch (...) {
    return AppErrorCode::unknown;
  }
}

}  // namespace zividadaz
