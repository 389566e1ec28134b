#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "engine/support/errors/EngineError.h"

namespace zividadaz {

enum class ExportErrorCase { unableToCreateSession, exportFailed, cancelled, corruptedDuration };

// The fixed message of each case.
constexpr std::string_view errorDescription(ExportErrorCase errorCase) {
  switch (errorCase) {
    case ExportErrorCase::unableToCreateSession:
      return "Unable to create FFmpeg export session.";
    case ExportErrorCase::exportFailed:
      return "MP4 export failed.";
    case ExportErrorCase::cancelled:
      return "MP4 export cancelled.";
    case ExportErrorCase::corruptedDuration:
      return "Export produced invalid duration.";
  }
  return "MP4 export failed.";
}

// The error of the transcoder, the export-session wrapper, the reliability guard and the
// renderer's composition building. It lives with the renderer, the lowest of its users; the export
// pipeline includes it from here. Two errors are equal when they have the same case.
class ExportError : public CaseError<ExportErrorCase> {
 public:
  explicit ExportError(ExportErrorCase errorCase) : CaseError(errorCase, std::string(errorDescription(errorCase))) {}

  // unableToCreateSession: "EXP_SESSION_UNAVAILABLE"; exportFailed, cancelled: "EXP_WRITE_FAILED";
  // corruptedDuration: "EXP_CORRUPTED_DURATION".
  AppErrorCode appErrorCode() const noexcept override {
    switch (errorCase()) {
      case ExportErrorCase::unableToCreateSession: return AppErrorCode::exportSessionUnavailable;
      case ExportErrorCase::exportFailed:
      case ExportErrorCase::cancelled: return AppErrorCode::exportWriteFailed;
      case ExportErrorCase::corruptedDuration: return AppErrorCode::exportCorruptedDuration;
    }
    return AppErrorCode::exportWriteFailed;
  }

  friend bool operator==(const ExportError& a, const ExportError& b) noexcept { return a.errorCase() == b.errorCase(); }
};

}  // namespace zividadaz

template <>
struct std::hash<zividadaz::ExportError> {
  std::size_t operator()(const zividadaz::ExportError& e) const noexcept {
    return std::hash<zividadaz::ExportErrorCase>{}(e.errorCase());
  }
};
