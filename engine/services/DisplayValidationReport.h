#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/services/DisplayDescriptor.h"
#include "engine/services/ValidationIssue.h"
#include "engine/support/values/Hasher.h"
#include "engine/support/storage/JsonReader.h"
#include "engine/support/storage/JsonWriter.h"

namespace zividadaz {

// The displays that were validated, unchanged and in their order, with the findings in the order
// they were found. Everything but the two lists is derived, and not part of the JSON form.
struct DisplayValidationReport {
  std::vector<DisplayDescriptor> displays;
  std::vector<ValidationIssue> issues;

  // No issue of severity error (an empty list passes).
  bool passed() const noexcept;
  std::int64_t displayCount() const noexcept { return static_cast<std::int64_t>(displays.size()); }
  std::int64_t retinaCount() const noexcept;
  std::int64_t nonRetinaCount() const noexcept;
  bool hasMixedScale() const noexcept { return retinaCount() >= 1 && nonRetinaCount() > 0; }
  // "PASS | displays=1 | retina=1 | nonRetina=0 | mixedScale=no | issues=none".
  std::string summary() const;

  friend bool operator==(const DisplayValidationReport&, const DisplayValidationReport&) = default;

  // Strict: both keys required.
  static DisplayValidationReport fromJson(const JsonNode& node);
};

void to_json(Json& json, const DisplayValidationReport& report);

}  // namespace zividadaz

template <>
struct std::hash<zividadaz::DisplayValidationReport> {
  std::size_t operator()(const zividadaz::DisplayValidationReport& report) const noexcept {
    zividadaz::Hasher hasher;
    hasher.add(static_cast<std::uint64_t>(report.displays.size()));
    for (const auto& display : report.displays) hasher.addHashable(display);
    hasher.add(static_cast<std::uint64_t>(report.issues.size()));
    for (const auto& issue : report.issues) hasher.addHashable(issue);
    return hasher.value();
  }
};
