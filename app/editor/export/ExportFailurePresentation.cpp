#include "app/editor/export/ExportFailurePresentation.h"

#include <cerrno>

#include "engine/media/FfmpegHandles.h"
#include "engine/render/composition/ExportError.h"
#include "engine/support/storage/Files.h"

namespace zividadaz::app {

namespace {

const ExportError* exportErrorOf(const std::exception_ptr& error) {
  try {
    if (error) std::rethrow_exception(error);
  } catch (const ExportError& exportError) {
    // The exception object lives as long as `error` holds it.
    return &exportError;
  } catch (...) {
  }
  return nullptr;
}

bool isDiskFullNumber(int errorNumber) noexcept { return errorNumber == ENOSPC || errorNumber == EDQUOT; }

}  // namespace

bool ExportFailurePresentation::isDiskFull(const std::exception_ptr& error) {
  try {
    if (error) std::rethrow_exception(error);
  } catch (const FileError& fileError) {
    return isDiskFullNumber(fileError.errorNumber());
  } catch (const media::FfmpegError& ffmpegError) {
    // The movie writer's own failure carries the system's error as FFmpeg passed it on.
    return isDiskFullNumber(ffmpegError.errorNumber());
  } catch (...) {
  }
  return false;
}

ExportFailurePresentation ExportFailurePresentation::of(const std::exception_ptr& error) {
  if (const ExportError* exportError = exportErrorOf(error)) {
    switch (exportError->errorCase()) {
      case ExportErrorCase::unableToCreateSession:
        return {"Export failed: could not initialize the system export session.",
                "Close other apps using media services, then retry export."};
      case ExportErrorCase::exportFailed:
        return {"Export failed before completion.",
                "Retry export. If this persists, save and reopen the project package."};
      case ExportErrorCase::cancelled:
        return {"Export cancelled.", std::nullopt};
      case ExportErrorCase::corruptedDuration:
        return {"Export failed: output duration validation did not pass.",
                "Retry export. If it fails repeatedly, create a fresh recording session."};
    }
  }
  if (isDiskFull(error)) return {"Export failed: insufficient disk space.", "Free disk space and retry export."};
  return {"Export failed.", "Retry export. If the issue persists, restart the app and reopen the project."};
}

ExportFailureKind ExportFailurePresentation::kindOf(const std::exception_ptr& error) {
  if (const ExportError* exportError = exportErrorOf(error)) {
    return exportError->errorCase() == ExportErrorCase::cancelled ? ExportFailureKind::failed
                                                                  : ExportFailureKind::writeFailed;
  }
  if (isDiskFull(error)) return ExportFailureKind::diskFull;
  return ExportFailureKind::failed;
}

}  // namespace zividadaz::app
