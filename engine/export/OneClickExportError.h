#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "engine/support/errors/EngineError.h"

namespace zividadaz {

enum class OneClickExportErrorCase { unsupportedPreset };

// The one-click exporter's own failure: the chosen preset cannot be exported on this machine.
// The message is the preset validator's blocked reason, verbatim. Two errors are equal when their
// texts are.
class OneClickExportError : public CaseError<OneClickExportErrorCase> {
 public:
  static OneClickExportError unsupportedPreset(std::string reason) {
    return OneClickExportError(OneClickExportErrorCase::unsupportedPreset, std::move(reason));
  }

  // Any reason: "EXP_UNSUPPORTED_PRESET".
  AppErrorCode appErrorCode() const noexcept override { return AppErrorCode::exportUnsupportedPreset; }

  friend bool operator==(const OneClickExportError& a, const OneClickExportError& b) noexcept {
    return std::string_view(a.what()) == b.what();
  }

 private:
  OneClickExportError(OneClickExportErrorCase errorCase, const std::string& reason) : CaseError(errorCase, reason) {}
};

}  // namespace zividadaz
