#include "engine/services/DisplayValidationReport.h"

#include <algorithm>

namespace zividadaz {

bool DisplayValidationReport::passed() const noexcept {
  return std::none_of(issues.begin(), issues.end(),
                      [](const ValidationIssue& issue) { return issue.severity == ValidationIssueSeverity::error; });
}

std::int64_t DisplayValidationReport::retinaCount() const noexcept {
  return std::count_if(displays.begin(), displays.end(), [](const DisplayDescriptor& d) { return d.isRetina(); });
}

std::int64_t DisplayValidationReport::nonRetinaCount() const noexcept {
  return std::max<std::int64_t>(displayCount() - retinaCount(), 0);
}

std::string DisplayValidationReport::summary() const {
  std::string line = passed() ? "PASS" : "FAIL";
  line += " | displays=" + std::to_string(displayCount());
  line += " | retina=" + std::to_string(retinaCount());
  line += " | nonRetina=" + std::to_string(nonRetinaCount());
  line += hasMixedScale() ? " | mixedScale=yes" : " | mixedScale=no";
  line += " | issues=" + (issues.empty() ? std::string("none") : std::to_string(issues.size()));
  return line;
}

DisplayValidationReport DisplayValidationReport::fromJson(const JsonNode& node) {
  return {node.required<std::vector<DisplayDescriptor>>("displays"),
          node.required<std::vector<ValidationIssue>>("issues")};
}

void to_json(Json& json, const DisplayValidationReport& report) {
  json = Json{{"displays", report.displays}, {"issues", report.issues}};
}

}  // namespace zividadaz
