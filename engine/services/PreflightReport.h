#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/support/errors/AppErrorCode.h"
#include "engine/services/PreflightCheckResult.h"
#include "engine/support/values/Hasher.h"
#include "engine/support/storage/JsonReader.h"
#include "engine/support/storage/JsonWriter.h"

namespace zividadaz {

// The results of the pre-recording checks in the order they ran. A recording may start when
// nothing failed; warnings never block.
struct PreflightReport {
  std::vector<PreflightCheckResult> checks;

  std::vector<PreflightCheckResult> failures() const;
  std::vector<PreflightCheckResult> warnings() const;
  bool passed() const noexcept;
  // The code of the first failure; absent without failures or when that failure carries none.
  std::optional<AppErrorCode> firstFailureCode() const noexcept;
  // "checks=8 | fail=0 | warn=1 | pass=7".
  std::string summary() const;

  friend bool operator==(const PreflightReport&, const PreflightReport&) = default;

  // Strict: "checks" required.
  static PreflightReport fromJson(const JsonNode& node);
};

void to_json(Json& json, const PreflightReport& report);

}  // namespace zividadaz

template <>
struct std::hash<zividadaz::PreflightReport> {
  std::size_t operator()(const zividadaz::PreflightReport& report) const noexcept {
    zividadaz::Hasher hasher;
    hasher.add(static_cast<std::uint64_t>(report.checks.size()));
    for (const auto& check : report.checks) hasher.addHashable(check);
    return hasher.value();
  }
};
