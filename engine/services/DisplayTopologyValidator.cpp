#include "engine/services/DisplayTopologyValidator.h"

#include <cmath>
#include <cstdint>
#include <unordered_set>
#include <utility>

#include "engine/support/text/TextFormat.h"
#include "engine/support/text/TextTrimming.h"

namespace zividadaz {
namespace {

constexpr std::int64_t kMinimumWidthPx = 320;
constexpr std::int64_t kMinimumHeightPx = 240;
constexpr double kMinimumScale = 0.75;
constexpr double kMaximumScale = 4.0;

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
    const std::string id = trimmingWhitespaceAndNewlines(display.id);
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
