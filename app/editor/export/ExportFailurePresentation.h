#pragma once

#include <exception>
#include <optional>
#include <string>


namespace zividadaz::app {

// What a failed export says of the project's state, for a caller that keeps errors of its own:
// the movie could not be written, the disk is full, or it failed otherwise.
enum class ExportFailureKind { writeFailed, diskFull, failed };

// How a failed export is shown: one sentence and, for most failures, what the user can do about
// it. Any thread.
struct ExportFailurePresentation {
  std::string message;
  std::optional<std::string> recovery;

  friend bool operator==(const ExportFailurePresentation&, const ExportFailurePresentation&) = default;

  // By the error's kind: each `ExportError` case, a full disk, anything else.
  static ExportFailurePresentation of(const std::exception_ptr& error);

  // `writeFailed` for an `ExportError` (other than cancelled), `diskFull` for a full disk, `failed`
  // for anything else.
  static ExportFailureKind kindOf(const std::exception_ptr& error);

  // A `FileError`, or an FFmpeg failure (the movie writer's), whose errno says the disk or the
  // user's quota is full (ENOSPC, EDQUOT).
  static bool isDiskFull(const std::exception_ptr& error);
};

}  // namespace zividadaz::app
