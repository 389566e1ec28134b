#include "engine/services/DiskCapacityCheck.h"

#include <algorithm>

namespace zividadaz {

DiskCapacityCheck DiskCapacityCheck::make(DiskCapacityCheck fields) {
  fields.warningThresholdBytes = std::max<std::int64_t>(fields.warningThresholdBytes, 0);
  fields.failureThresholdBytes = std::max<std::int64_t>(fields.failureThresholdBytes, 0);
  return fields;
}

DiskCapacityCheck DiskCapacityCheck::evaluate(std::optional<std::int64_t> availableBytes,
                                              std::int64_t warningThresholdBytes,
                                              std::int64_t failureThresholdBytes) {
  const std::int64_t warning = std::max<std::int64_t>(warningThresholdBytes, 0);
  const std::int64_t failure = std::max<std::int64_t>(std::min(failureThresholdBytes, warning), 0);
  if (!availableBytes) return {std::nullopt, warning, failure, DiskCapacityStatus::unknown};
  const std::int64_t bytes = *availableBytes;
  const DiskCapacityStatus status = bytes < failure   ? DiskCapacityStatus::fail
                                    : bytes < warning ? DiskCapacityStatus::warn
                                                      : DiskCapacityStatus::pass;
  return {bytes, warning, failure, status};
}

DiskCapacityCheck DiskCapacityCheck::fromJson(const JsonNode& node) {
  return {
      node.optional<std::int64_t>("availableBytes"),
      node.required<std::int64_t>("warningThresholdBytes"),
      node.required<std::int64_t>("failureThresholdBytes"),
      node.required<DiskCapacityStatus>("status"),
  };
}

void to_json(Json& json, const DiskCapacityCheck& check) {
  json = Json{
      {"warningThresholdBytes", check.warningThresholdBytes},
      {"failureThresholdBytes", check.failureThresholdBytes},
      {"status", check.status},
  };
  if (check.availableBytes) json["availableBytes"] = *check.availableBytes;
}

}  // namespace zividadaz
