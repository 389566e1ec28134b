#include "engine/services/ErrorTaxonomy.h"

#include <gtest/gtest.h>

#include <exception>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "engine/capture/camera/CameraCaptureError.h"
#include "engine/capture/coordinator/CaptureCoordinatorError.h"
#include "engine/capture/audio/MicrophoneCaptureError.h"
#include "engine/capture/model/XcbStreamCaptureError.h"
#include "engine/export/OneClickExportError.h"
#include "engine/render/composition/ExportError.h"
#include "engine/project/ProjectPackageValidationError.h"
#include "engine/services/StructuredAppError.h"
#include "engine/support/errors/CancellationError.h"
#include "engine/support/storage/JsonReader.h"

namespace zividadaz {
namespace error_taxonomy_test {

struct Row {
  std::string name;
  std::exception_ptr error;
  AppErrorCode expected;
};

template <class E>
Row row(std::string name, E error, AppErrorCode expected) {
  return {std::move(name), std::make_exception_ptr(std::move(error)), expected};
}

std::exception_ptr fileSystemError() {
  return std::make_exception_ptr(std::filesystem::filesystem_error(
      "copy", std::make_error_code(std::errc::no_such_file_or_directory)));
}

std::exception_ptr jsonError() {
  try {
    parseJsonText("{");
  } catch (...) {
    return std::current_exception();
  }
  return nullptr;
}

std::exception_ptr wrap(auto error) { return std::make_exception_ptr(std::move(error)); }

std::vector<Row> classificationTable() {
  using C = AppErrorCode;
  using P = ProjectPackageValidationError;
  using Coordinator = CaptureCoordinatorError;
  using Stream = XcbStreamCaptureError;
  using Camera = CameraCaptureError;
  using Mic = MicrophoneCaptureError;
  using MicCase = MicrophoneCaptureErrorCase;
  const Mic micUnavailable(MicCase::unableToStartRecording);
  return {
      row("structured", StructuredAppError(C::preflightDiskSpaceCritical, "technical"), C::preflightDiskSpaceCritical),
      row("structured unknown", StructuredAppError(C::unknown, ""), C::unknown),

      row("package unsupportedSchemaVersion", P::unsupportedSchemaVersion(3), C::editorUnsupportedSchema),
      row("package invalidManifest", P::invalidManifest("x"), C::editorProjectInvalid),
      row("package invalidFileName", P::invalidFileName("screen", ""), C::editorProjectInvalid),
      row("package duplicateAudioTrackKind", P::duplicateAudioTrackKind("system"), C::editorProjectInvalid),
      row("package duplicateAudioTrackFileName", P::duplicateAudioTrackFileName("a"), C::editorProjectInvalid),
      row("package duplicateCameraTrackFileName", P::duplicateCameraTrackFileName("c"), C::editorProjectInvalid),
      row("package requiredFileMissing", P::requiredFileMissing("s"), C::editorProjectInvalid),
      row("package expectedRegularFile", P::expectedRegularFile("s"), C::editorProjectInvalid),
      row("package emptyFile", P::emptyFile("edits.json"), C::editorProjectInvalid),

      row("coordinator startTimedOut", Coordinator::startTimedOut(12), C::captureFinalizeFailed),
      row("coordinator stopTimedOut", Coordinator::stopTimedOut(12), C::captureFinalizeFailed),
      row("coordinator noActiveSession", Coordinator::noActiveSession(), C::captureFinalizeFailed),
      row("coordinator alreadyRecording", Coordinator::alreadyRecording(), C::captureAlreadyRecording),

      row("stream targetNotFound", Stream::targetNotFound("d"), C::captureTargetUnavailable),
      row("stream alreadyRecording", Stream::alreadyRecording(), C::captureAlreadyRecording),
      row("stream notRecording", Stream::notRecording(), C::captureFinalizeFailed),
      row("stream permissionDenied", Stream::permissionDenied(), C::capturePermissionScreenDenied),
      row("stream microphonePermissionDenied", Stream::microphonePermissionDenied(),
          C::capturePermissionMicrophoneDenied),
      row("stream cameraPermissionDenied", Stream::cameraPermissionDenied(), C::preflightPermissionDenied),
      // These wrap an error that would classify otherwise; only microphoneStartFailed looks inside.
      row("stream captureStartFailed", Stream::captureStartFailed(wrap(micUnavailable)), C::captureFinalizeFailed),
      row("stream captureStopFailed", Stream::captureStopFailed(wrap(micUnavailable)), C::captureFinalizeFailed),
      row("stream writerFailed", Stream::writerFailed(wrap(micUnavailable)), C::captureFinalizeFailed),
      row("stream microphoneStopFailed", Stream::microphoneStopFailed(wrap(micUnavailable)), C::captureFinalizeFailed),
      row("stream cameraStartFailed(camera permission)", Stream::cameraStartFailed(wrap(Camera::permissionDenied())),
          C::captureFinalizeFailed),
      row("stream microphoneStartFailed(microphone unavailable)", Stream::microphoneStartFailed(wrap(micUnavailable)),
          C::preflightMicrophoneUnavailable),
      row("stream microphoneStartFailed(microphone notStarted)",
          Stream::microphoneStartFailed(wrap(Mic(MicCase::notStarted))), C::captureFinalizeFailed),
      row("stream microphoneStartFailed(camera permission)",
          Stream::microphoneStartFailed(wrap(Camera::permissionDenied())), C::preflightPermissionDenied),
      row("stream microphoneStartFailed(file system)", Stream::microphoneStartFailed(fileSystemError()), C::unknown),
      row("stream microphoneStartFailed(nested stream)",
          Stream::microphoneStartFailed(wrap(Stream::microphoneStartFailed(wrap(Stream::targetNotFound("d"))))),
          C::captureTargetUnavailable),
      row("stream microphoneStartFailed(nothing)", Stream::microphoneStartFailed(nullptr), C::unknown),

      row("camera recordingStartFailed", Camera::recordingStartFailed(nullptr), C::captureFinalizeFailed),
      row("camera recordingFailed", Camera::recordingFailed(nullptr), C::captureFinalizeFailed),
      row("camera alreadyStarted", Camera::alreadyStarted(), C::captureFinalizeFailed),
      row("camera notStarted", Camera::notStarted(), C::captureFinalizeFailed),
      row("camera permissionDenied", Camera::permissionDenied(), C::preflightPermissionDenied),
      row("camera deviceUnavailable", Camera::deviceUnavailable(), C::captureFinalizeFailed),
      row("camera unableToAddInput", Camera::unableToAddInput(), C::captureFinalizeFailed),
      row("camera unableToAddOutput", Camera::unableToAddOutput(), C::captureFinalizeFailed),
      row("camera outputMissing", Camera::outputMissing(), C::captureFinalizeFailed),

      row("microphone alreadyStarted", Mic(MicCase::alreadyStarted), C::captureFinalizeFailed),
      row("microphone notStarted", Mic(MicCase::notStarted), C::captureFinalizeFailed),
      row("microphone unableToStartRecording", micUnavailable, C::preflightMicrophoneUnavailable),
      row("microphone outputMissing", Mic(MicCase::outputMissing), C::captureFinalizeFailed),

      row("export unableToCreateSession", ExportError(ExportErrorCase::unableToCreateSession),
          C::exportSessionUnavailable),
      row("export exportFailed", ExportError(ExportErrorCase::exportFailed), C::exportWriteFailed),
      row("export cancelled", ExportError(ExportErrorCase::cancelled), C::exportWriteFailed),
      row("export corruptedDuration", ExportError(ExportErrorCase::corruptedDuration), C::exportCorruptedDuration),
      row("one-click unsupportedPreset", OneClickExportError::unsupportedPreset("HEVC is not supported on this machine."),
          C::exportUnsupportedPreset),
      row("one-click unsupportedPreset without a reason", OneClickExportError::unsupportedPreset(""),
          C::exportUnsupportedPreset),

      // A cancelled operation is no failure with a code of its own, also when a start wraps it.
      row("cancellation", CancellationError(), C::unknown),
      row("stream microphoneStartFailed(cancellation)", Stream::microphoneStartFailed(wrap(CancellationError())),
          C::unknown),

      {"file system", fileSystemError(), C::unknown},
      {"json decoding", jsonError(), C::unknown},
      row("plain runtime error", std::runtime_error("boom"), C::unknown),
      {"not an exception", std::make_exception_ptr(7), C::unknown},
      {"no error", nullptr, C::unknown},
  };
}

TEST(ErrorTaxonomyTest, ClassifiesEveryCaseByTypeAndCase) {
  for (const Row& r : classificationTable()) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(ErrorTaxonomy::classify(r.error), r.expected);
  }
}

TEST(ErrorTaxonomyTest, ClassifiesACaughtErrorByReference) {
  try {
    throw XcbStreamCaptureError::permissionDenied();
  } catch (const std::exception& error) {
    EXPECT_EQ(ErrorTaxonomy::classify(error), AppErrorCode::capturePermissionScreenDenied);
  }
}

}  // namespace error_taxonomy_test
}  // namespace zividadaz
