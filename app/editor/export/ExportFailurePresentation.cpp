#include "app/editor/export/ExportFailurePresentation.h"

#include <cerrno>
#include <cstring>

#include "engine/export/ExportReliabilityGuard.h"
#include "engine/media/FfmpegHandles.h"
#include "engine/render/composition/ExportError.h"
#include "engine/render/composition/ExportSourceError.h"
#include "engine/support/storage/Files.h"

namespace zividadaz::app {

namespace {

bool isDiskFullNumber(int errorNumber) noexcept { return errorNumber == ENOSPC || errorNumber == EDQUOT; }

template <class Error>
const Error* thrownAs(const std::exception_ptr& error) {
  try {
    if (error) std::rethrow_exception(error);
  } catch (const Error& thrown) {
    // The exception object lives as long as `error` holds it.
    return &thrown;
  } catch (...) {
  }
  return nullptr;
}

// What the user can do about a recorded file that is damaged: leave it out of the export where
// the editor can, else record again.
std::string damagedSourceRecovery(ExportSource source) {
  switch (source) {
    case ExportSource::screenRecording:
      return "Trim the recording to end before the damaged part, or record the take again.";
    case ExportSource::microphone: return "Mute the microphone track to export without it, or record the take again.";
    case ExportSource::systemAudio: return "Mute the system audio track to export without it, or record the take again.";
    case ExportSource::camera:
      return "Choose Off in the Camera PiP module to export without the camera picture, or record the take again.";
    case ExportSource::extraAudio: return "Replace the added sound file or remove its region, then export again.";
  }
  return "Record the take again.";
}

ExportFailurePresentation sourcePresentation(const ExportSourceError& error) {
  std::string name(sourceName(error.source()));
  if (!error.file().empty()) name += " (" + error.file().filename().string() + ")";
  if (error.damaged()) {
    return {"Export failed: " + name + " is damaged: " + error.reason() + ".", damagedSourceRecovery(error.source())};
  }
  return {"Export failed: " + name + " could not be read: " + error.reason() + ".",
          "Check that the project's files are in place and readable, then export again."};
}

// The system's errno behind a failure to write the movie or make its folder, 0 when it is no such
// failure. Of an export, only the destination's steps (its folder, the movie's temporary file and
// its rename) throw a `FileError`.
int destinationErrorNumber(const std::exception& error) {
  if (const auto* file = dynamic_cast<const FileError*>(&error)) return file->errorNumber();
  if (!isDestinationFailure(error)) return 0;
  if (const auto* file = dynamic_cast<const media::MovieFileError*>(&error)) return file->errorNumber();
  return 0;
}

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

ExportFailurePresentation ExportFailurePresentation::of(const std::exception_ptr& error,
                                                        const std::filesystem::path& exportsFolder) {
  if (const ExportError* exportError = thrownAs<ExportError>(error)) {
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
  if (const ExportSourceError* source = thrownAs<ExportSourceError>(error)) return sourcePresentation(*source);
  if (const media::DamagedMediaError* damaged = thrownAs<media::DamagedMediaError>(error)) {
    return {std::string("Export failed: a recording of the project is damaged: ") + damaged->what() + ".",
            "Record the take again."};
  }
  if (isDiskFull(error)) return {"Export failed: insufficient disk space.", "Free disk space and retry export."};
  if (const std::exception* thrown = thrownAs<std::exception>(error)) {
    if (const int number = destinationErrorNumber(*thrown)) {
      const std::string folder = exportsFolder.empty() ? std::string("the export folder") : exportsFolder.string();
      return {"Export failed: " + folder + " cannot be written: " + std::strerror(number) + ".",
              "Make the folder writable (or move the project to a folder you may write to), then export again."};
    }
  }
  return {"Export failed.", "Retry export. If the issue persists, restart the app and reopen the project."};
}

std::optional<ExportSource> ExportFailurePresentation::damagedSourceOf(const std::exception_ptr& error) {
  if (kindOf(error) != ExportFailureKind::damagedSource) return std::nullopt;
  const ExportSourceError* source = thrownAs<ExportSourceError>(error);
  return source != nullptr ? std::optional<ExportSource>(source->source()) : std::nullopt;
}

ExportFailureKind ExportFailurePresentation::kindOf(const std::exception_ptr& error) {
  if (const ExportError* exportError = thrownAs<ExportError>(error)) {
    return exportError->errorCase() == ExportErrorCase::cancelled ? ExportFailureKind::failed
                                                                  : ExportFailureKind::writeFailed;
  }
  if (isDiskFull(error)) return ExportFailureKind::diskFull;
  const ExportSourceError* source = thrownAs<ExportSourceError>(error);
  if ((source != nullptr && source->damaged()) || thrownAs<media::DamagedMediaError>(error) != nullptr) {
    return ExportFailureKind::damagedSource;
  }
  const std::exception* thrown = thrownAs<std::exception>(error);
  if (thrown != nullptr && destinationErrorNumber(*thrown) != 0) return ExportFailureKind::writeFailed;
  return ExportFailureKind::failed;
}

}  // namespace zividadaz::app
