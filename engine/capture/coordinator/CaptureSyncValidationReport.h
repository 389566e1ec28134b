#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/capture/coordinator/CaptureSyncIssue.h"
#include "engine/capture/model/CaptureSyncMode.h"

namespace zividadaz {

// What the sync validation found in one recording's package.
struct CaptureSyncValidationReport {
  CaptureSyncMode mode = CaptureSyncMode::screenOnly;
  // Seconds; `make` turns a negative or NaN value into 0.
  double screenDuration = 0;
  // Seconds, as measured; absent when not expected or not measurable.
  std::optional<double> microphoneDuration{};
  std::optional<double> cameraDuration{};
  // In the order they were found.
  std::vector<CaptureSyncIssue> issues{};

  static CaptureSyncValidationReport make(CaptureSyncValidationReport fields);

  // No issue is an error; warnings never fail a report.
  bool passed() const;

  // One line: "PASS (screenOnly): screen=12.00s. No issues.", with ", mic=…s" and ", camera=…s"
  // after the screen when measured, and the issues as "[ERROR] message" joined by " | ".
  // Durations with two decimals, whatever the C locale.
  std::string summary() const;

  friend bool operator==(const CaptureSyncValidationReport&, const CaptureSyncValidationReport&) = default;
};

}  // namespace zividadaz

template <>
struct std::hash<zividadaz::CaptureSyncValidationReport> {
  std::size_t operator()(const zividadaz::CaptureSyncValidationReport& report) const noexcept;
};
