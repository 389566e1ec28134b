#pragma once

#include <exception>
#include <optional>
#include <string>

#include "app/recorder/model/RecorderLifecycleState.h"

namespace zividadaz::app {

// How a failed export is shown: one sentence and, for most failures, what the user can do about
// it. Any thread.
struct ExportFailurePresentation {
  std::string message;
  std::optional<std::string> recovery;

  friend bool operator==(const ExportFailurePresentation&, const ExportFailurePresentation&) = default;

  // By the error's kind: each `ExportError` case, a full disk, anything else.
  static ExportFailurePresentation of(const std::exception_ptr& error);

  // The lifecycle error a failed export raises: `errExportWriteFailed` for an `ExportError` (other
  // than cancelled), `errDiskSpaceLow` for a full disk, `errExportFailed` for anything else.
  static RecorderLifecycleErrorID lifecycleErrorID(const std::exception_ptr& error);

  // A `FileError`, or an FFmpeg failure (the movie writer's), whose errno says the disk or the
  // user's quota is full (ENOSPC, EDQUOT).
  static bool isDiskFull(const std::exception_ptr& error);
};

}  // namespace zividadaz::app
