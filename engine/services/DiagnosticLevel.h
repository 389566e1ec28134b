#pragma once

#include <array>

#include "engine/support/values/EnumTable.h"

namespace zividadaz {

enum class DiagnosticLevel { info, warning, error };

template <>
struct EnumTable<DiagnosticLevel> {
  static constexpr std::array cases{
      EnumCase<DiagnosticLevel>{DiagnosticLevel::info, "info"},
      EnumCase<DiagnosticLevel>{DiagnosticLevel::warning, "warning"},
      EnumCase<DiagnosticLevel>{DiagnosticLevel::error, "error"},
  };
};

}  // namespace zividadaz
