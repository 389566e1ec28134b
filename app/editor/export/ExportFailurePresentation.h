#pragma once

#include <exception>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/render/composition/ExportSource.h"

namespace zividadaz::app {

// What a failed export says of the project's state, for a caller that keeps errors of its own:
// the movie could not be written, the disk is full, a recorded file of the project is damaged (so
// the same export fails every time), or it failed otherwise.
enum class ExportFailureKind { writeFailed, diskFull, damagedSource, failed };

// How a failed export is shown: one sentence naming what the user can act on and, for most
// failures, what to do about it. Any thread.
struct ExportFailurePresentation {
  std::string message;
  std::optional<std::string> recovery;

  friend bool operator==(const ExportFailurePresentation&, const ExportFailurePresentation&) = default;

  // By the error's cause: each `ExportError` case; a recorded file that is damaged (which, with
  // the decoder's words, and no advice to retry: the same data fails every time) or cannot be
  // read; a full disk; `exportsFolder` (where the movie goes) when it cannot be written (read-only,
  // or not the user's to write); anything else.
  static ExportFailurePresentation of(const std::exception_ptr& error,
                                      const std::filesystem::path& exportsFolder = {});

  // `writeFailed` for an `ExportError` (other than cancelled) or a destination that cannot be
  // written, `diskFull` for a full disk, `damagedSource` for a recorded file whose data is at
  // fault, `failed` for anything else.
  static ExportFailureKind kindOf(const std::exception_ptr& error);

  // The recorded file a `damagedSource` failure names as damaged; none for any other failure, and
  // for a damaged recording the failure does not name.
  static std::optional<ExportSource> damagedSourceOf(const std::exception_ptr& error);

  // A `FileError`, or an FFmpeg failure (the movie writer's), whose errno says the disk or the
  // user's quota is full (ENOSPC, EDQUOT).
  static bool isDiskFull(const std::exception_ptr& error);
};

}  // namespace zividadaz::app
