#pragma once

#include <string_view>

namespace zividadaz {

// The fixed keys of diagnostics and error metadata; each text equals its name.
struct DiagnosticsMetadataKey {
  DiagnosticsMetadataKey() = delete;

  // Set by the diagnostics log when an entry carries a code.
  static constexpr std::string_view errorCode = "errorCode";
  // The pre-recording report's status, check and advice.
  static constexpr std::string_view status = "status";
  static constexpr std::string_view checkID = "checkID";
  static constexpr std::string_view remediation = "remediation";
  static constexpr std::string_view lifecycleState = "lifecycleState";
  static constexpr std::string_view includeSystemAudio = "includeSystemAudio";
  static constexpr std::string_view includeMicrophone = "includeMicrophone";
  static constexpr std::string_view project = "project";
  static constexpr std::string_view target = "target";
  static constexpr std::string_view availableBytes = "availableBytes";
};

}  // namespace zividadaz
