#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/support/values/EnumTable.h"
#include "engine/support/values/Hasher.h"
#include "engine/support/storage/JsonReader.h"
#include "engine/support/storage/JsonWriter.h"

namespace zividadaz {

// Only `error` makes a display report fail.
enum class ValidationIssueSeverity { info, warning, error };

template <>
struct EnumTable<ValidationIssueSeverity> {
  static constexpr std::array cases{
      EnumCase<ValidationIssueSeverity>{ValidationIssueSeverity::info, "info"},
      EnumCase<ValidationIssueSeverity>{ValidationIssueSeverity::warning, "warning"},
      EnumCase<ValidationIssueSeverity>{ValidationIssueSeverity::error, "error"},
  };
};

// One finding of the display validation. The message is its only identification.
struct ValidationIssue {
  ValidationIssueSeverity severity = ValidationIssueSeverity::info;
  std::string message;

  friend bool operator==(const ValidationIssue&, const ValidationIssue&) = default;

  // Strict: both keys required.
  static ValidationIssue fromJson(const JsonNode& node) {
    return {node.required<ValidationIssueSeverity>("severity"), node.required<std::string>("message")};
  }
};

inline void to_json(Json& json, const ValidationIssue& issue) {
  json = Json{{"severity", issue.severity}, {"message", issue.message}};
}

}  // namespace zividadaz

template <>
struct std::hash<zividadaz::ValidationIssue> {
  std::size_t operator()(const zividadaz::ValidationIssue& issue) const noexcept {
    return zividadaz::Hasher()
        .add(static_cast<std::uint64_t>(zividadaz::caseIndex(issue.severity)))
        .add(std::string_view(issue.message))
        .value();
  }
};
