#include "engine/services/DisplayTopologyValidator.h"

#include <cmath>
#include <cstdint>
#include <string_view>
#include <unordered_set>
#include <utility>

#include "engine/support/TextFormat.h"

namespace zividadaz {
namespace {

constexpr std::int64_t kMinimumWidthPx = 320;
constexpr std::int64_t kMinimumHeightPx = 240;
constexpr double kMinimumScale = 0.75;
constexpr double kMaximumScale = 4.0;

// White space and newlines, as the caller's identifiers may carry them.
std::string trimmed(std::string_view text) {
  constexpr std::string_view kBlank = " \t\n\r\v\f";
  const auto first = text.find_first_not_of(kBlank);
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(kBlank);
  return std::string(text.substr(first, last - first + 1));
}

}  // namespace

DisplayValidationReport DisplayTopologyValidator::validate(const std::vector<DisplayDescriptor>& displays) const {
  using Severity = ValidationIssueSeverity;
  if (displays.empty()) {
    return {{}, {{Severity::error, "No active displays detected."}}};
  }

  std::vector<ValidationIssue> issues;
  std::unordered_set<std::string> seenIDs;
  std::int64_t primaryCount = 0;
  for (const DisplayDescriptor& display : displays) {
    const std::string id = trimmed(display.id);
    if (id.empty()) issues.push_back({Severity::error, "Display identifier cannot be empty."});
    // The empty identifier takes part too, so a second blank id is also a duplicate.
    if (!seenIDs.insert(id).second) {
      issues.push_back({Severity::error, "Duplicate display identifier detected: " + id + "."});
    }
    if (display.pixelWidth < kMinimumWidthPx || display.pixelHeight < kMinimumHeightPx) {
      issues.push_back({Severity::warning, "Display " + id + " has unusually small resolution (" +
                                               std::to_string(display.pixelWidth) + "x" +
                                               std::to_string(display.pixelHeight) + ")."});
    }
    const double scale = display.scaleFactor;
    if (!std::isfinite(scale) || scale < kMinimumScale || scale > kMaximumScale) {
      issues.push_back(
          {Severity::error, "Display " + id + " has invalid scale factor " + formatShortestDecimal(scale) + "."});
    }
    if (display.isPrimary) ++primaryCount;
  }

  if (primaryCount == 0) {
    issues.push_back({Severity::warning, "No primary display flagged in topology snapshot."});
  } else if (primaryCount > 1) {
    issues.push_back(
        {Severity::warning, "Multiple displays are marked primary (" + std::to_string(primaryCount) + ")."});
  }

  DisplayValidationReport report{displays, {}};
  const std::int64_t retina = report.retinaCount();
  const std::int64_t count = report.displayCount();
  if (retina > 0 && retina < count) {
    issues.push_back({Severity::info, "Mixed retina/non-retina topology detected and validated."});
  }
  if (count > 1) {
    issues.push_back({Severity::info, "Multi-display topology detected (" + std::to_string(count) + " displays)."});
  }
  report.issues = std::move(issues);
  return report;
}

}  // namespace zividadaz
