#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "engine/support/errors/EngineError.h"

namespace zividadaz {

enum class MicrophoneCaptureErrorCase { alreadyStarted, notStarted, unableToStartRecording, outputMissing };

// The fixed message of each case.
constexpr std::string_view errorDescription(MicrophoneCaptureErrorCase errorCase) {
  switch (errorCase) {
    case MicrophoneCaptureErrorCase::alreadyStarted: return "Microphone capture has already started.";
    case MicrophoneCaptureErrorCase::notStarted: return "Microphone capture has not started.";
    case MicrophoneCaptureErrorCase::unableToStartRecording: return "Unable to start microphone recording.";
    case MicrophoneCaptureErrorCase::outputMissing: return "Microphone recording output file is missing.";
  }
  return "Unable to start microphone recording.";
}

// A failure of the microphone recorder. Two errors are equal when they have the same case.
class MicrophoneCaptureError : public CaseError<MicrophoneCaptureErrorCase> {
 public:
  explicit MicrophoneCaptureError(MicrophoneCaptureErrorCase errorCase)
      : CaseError(errorCase, std::string(errorDescription(errorCase))) {}

  // unableToStartRecording: "PRE_MICROPHONE_UNAVAILABLE"; every other case: "CAP_FINALIZE_FAILED".
  AppErrorCode appErrorCode() const noexcept override {
    return errorCase() == MicrophoneCaptureErrorCase::unableToStartRecording
               ? AppErrorCode::preflightMicrophoneUnavailable
               : AppErrorCode::captureFinalizeFailed;
  }

  friend bool operator==(const MicrophoneCaptureError& a, const MicrophoneCaptureError& b) noexcept {
    return a.errorCase() == b.errorCase();
  }
};

}  // namespace zividadaz

template <>
struct std::hash<zividadaz::MicrophoneCaptureError> {
  std::size_t operator()(const zividadaz::MicrophoneCaptureError& error) const noexcept {
    return std::hash<zividadaz::MicrophoneCaptureErrorCase>{}(error.errorCase());
  }
};
