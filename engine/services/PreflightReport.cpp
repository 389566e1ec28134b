#include "engine/services/PreflightReport.h"

#include <algorithm>
#include <iterator>

namespace zividadaz {
namespace {

std::vector<PreflightCheckResult> withStatus(const std::vector<PreflightCheckResult>& checks,
                                             PreflightCheckStatus status) {
  std::vector<PreflightCheckResult> matching;
  std::copy_if(checks.begin(), checks.end(), std::back_inserter(matching),
               [status](const PreflightCheckResult& check) { return check.status == status; });
  return matching;
}

std::int64_t countStatus(const std::vector<PreflightCheckResult>& checks, PreflightCheckStatus status) {
  return std::count_if(checks.begin(), checks.end(),
                       [status](const PreflightCheckResult& check) { return check.status == status; });
}

}  // namespace

std::vector<PreflightCheckResult> PreflightReport::failures() const {
  return withStatus(checks, PreflightCheckStatus::fail);
}

std::vector<PreflightCheckResult> PreflightReport::warnings() const {
  return withStatus(checks, PreflightCheckStatus::warn);
}

bool PreflightReport::passed() const noexcept { return countStatus(checks, PreflightCheckStatus::fail) == 0; }

std::optional<AppErrorCode> PreflightReport::firstFailureCode() const noexcept {
  const auto first = std::find_if(checks.begin(), checks.end(), [](const PreflightCheckResult& check) {
    return check.status == PreflightCheckStatus::fail;
  });
  return first == checks.end() ? std::nullopt : first->errorCode;
}

std::string PreflightReport::summary() const {
  const std::int64_t total = static_cast<std::int64_t>(checks.size());
  const std::int64_t failed = countStatus(checks, PreflightCheckStatus::fail);
  const std::int64_t warned = countStatus(checks, PreflightCheckStatus::warn);
  return "checks=" + std::to_string(total) + " | fail=" + std::to_string(failed) + " | warn=" +
         std::to_string(warned) + " | pass=" + std::to_string(total - failed - warned);
}

PreflightReport PreflightReport::fromJson(const JsonNode& node) {
  return {node.required<std::vector<PreflightCheckResult>>("checks")};
}

void to_json(Json& json, const PreflightReport& report) { json = Json{{"checks", report.checks}}; }

}  // namespace zividadaz
