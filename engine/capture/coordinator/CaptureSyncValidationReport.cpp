#include "engine/capture/coordinator/CaptureSyncValidationReport.h"

#include <algorithm>
#include <cmath>

#include "engine/support/text/TextFormat.h"

namespace zividadaz {

CaptureSyncValidationReport CaptureSyncValidationReport::make(CaptureSyncValidationReport fields) {
  if (std::isnan(fields.screenDuration) || fields.screenDuration < 0) fields.screenDuration = 0;
  return fields;
}

bool CaptureSyncValidationReport::passed() const {
  return std::none_of(issues.begin(), issues.end(), [](const CaptureSyncIssue& issue) {
    return issue.severity == CaptureSyncIssueSeverity::error;
  });
}

std::string CaptureSyncValidationReport::summary() const {
  std::string text = passed() ? "PASS" : "FAIL";
  text.append(" (").append(rawValue(mode)).append("): screen=").append(formatFixed(screenDuration, 2));
  if (microphoneDuration) text.append("s, mic=").append(formatFixed(*microphoneDuration, 2));
  if (cameraDuration) text.append("s, camera=").append(formatFixed(*cameraDuration, 2));
  text.append("s. ");
  if (issues.empty()) return text.append("No issues.");
  for (std::size_t i = 0; i < issues.size(); ++i) {
    if (i > 0) text.append(" | ");
    std::string severity(rawValue(issues[i].severity));
    // ASCII only: the C locale's toupper differs under a Turkish locale.
    for (char& c : severity) {
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    text.append("[").append(severity).append("] ").append(issues[i].message);
  }
  return text;
}

}  // namespace zividadaz

std::size_t std::hash<zividadaz::CaptureSyncValidationReport>::operator()(
    const zividadaz::CaptureSyncValidationReport& report) const noexcept {
  zividadaz::Hasher hasher;
  hasher.add(static_cast<std::uint64_t>(zividadaz::caseIndex(report.mode))).add(report.screenDuration);
  for (const auto& duration : {report.microphoneDuration, report.cameraDuration}) {
    hasher.add(duration.has_value());
    if (duration) hasher.add(*duration);
  }
  hasher.add(static_cast<std::uint64_t>(report.issues.size()));
  for (const auto& issue : report.issues) hasher.addHashable(issue);
  return hasher.value();
}
