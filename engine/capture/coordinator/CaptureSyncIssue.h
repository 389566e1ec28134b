#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/support/values/EnumTable.h"
#include "engine/support/values/Hasher.h"

namespace zividadaz {

enum class CaptureSyncIssueSeverity { warning, error };

template <>
struct EnumTable<CaptureSyncIssueSeverity> {
  using E = CaptureSyncIssueSeverity;
  static constexpr std::array cases{EnumCase<E>{E::warning, "warning"}, EnumCase<E>{E::error, "error"}};
};

// One finding of the sync validation. The sentence is its only identification; only errors fail
// a report.
struct CaptureSyncIssue {
  CaptureSyncIssueSeverity severity = CaptureSyncIssueSeverity::error;
  std::string message;

  friend bool operator==(const CaptureSyncIssue&, const CaptureSyncIssue&) = default;
};

}  // namespace zividadaz

template <>
struct std::hash<zividadaz::CaptureSyncIssue> {
  std::size_t operator()(const zividadaz::CaptureSyncIssue& issue) const noexcept {
    return zividadaz::Hasher()
        .add(static_cast<std::uint64_t>(zividadaz::caseIndex(issue.severity)))
        .add(std::string_view(issue.message))
        .value();
  }
};
