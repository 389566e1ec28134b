#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <utility>

#include "engine/support/errors/AppErrorCode.h"
#include "engine/services/StringMetadata.h"
#include "engine/support/errors/EngineError.h"

namespace zividadaz {

// An error the application raises itself that already carries its code. It describes itself
// (`what()`) with the code's user-facing message, never with the technical one, also after the
// code has been changed.
class StructuredAppError : public EngineError {
 public:
  StructuredAppError(AppErrorCode code, std::string technicalMessage, StringMetadata metadata = {})
      : EngineError(std::string(userFacingMessage(code))),
        code(code),
        technicalMessage(std::move(technicalMessage)),
        metadata(std::move(metadata)) {}

  const char* what() const noexcept override { return userFacingMessage(code).data(); }
  // Its own `code`, whatever it is now.
  AppErrorCode appErrorCode() const noexcept override { return code; }

  AppErrorCode code;
  // For developers ("Selected capture source is no longer available.").
  std::string technicalMessage;
  // Context for logs, under `DiagnosticsMetadataKey` keys where they fit.
  StringMetadata metadata;

  friend bool operator==(const StructuredAppError& a, const StructuredAppError& b) {
    return a.code == b.code && a.technicalMessage == b.technicalMessage && a.metadata == b.metadata;
  }
};

}  // namespace zividadaz

template <>
struct std::hash<zividadaz::StructuredAppError> {
  std::size_t operator()(const zividadaz::StructuredAppError& error) const noexcept {
    zividadaz::Hasher hasher;
    hasher.add(static_cast<std::uint64_t>(zividadaz::caseIndex(error.code))).add(std::string_view(error.technicalMessage));
    zividadaz::addStringMetadata(hasher, error.metadata);
    return hasher.value();
  }
};
