#include "engine/export/ExportBitrateProfile.h"

#include <cmath>

#include "engine/support/values/Numeric.h"

namespace zividadaz {
namespace {

std::optional<double> clamped(std::optional<double> value, double lower, double upper) {
  if (!value || std::isnan(*value)) return std::nullopt;
  return clampValue(*value, lower, upper);
}

}  // namespace

ExportBitrateProfile ExportBitrateProfile::make(ExportBitrateProfile fields) {
  return {fields.strategy, clamped(fields.targetMbps, 1, 150), clamped(fields.minimumMbps, 0.5, 120),
          clamped(fields.maximumMbps, 1, 200)};
}

ExportBitrateProfile ExportBitrateProfile::fromJson(const JsonNode& node) {
  return {node.required<ExportBitrateStrategy>("strategy"), node.optional<double>("targetMbps"),
          node.optional<double>("minimumMbps"), node.optional<double>("maximumMbps")};
}

void to_json(Json& json, const ExportBitrateProfile& profile) {
  json = Json{{"strategy", profile.strategy}};
  if (profile.targetMbps) json["targetMbps"] = *profile.targetMbps;
  if (profile.minimumMbps) json["minimumMbps"] = *profile.minimumMbps;
  if (profile.maximumMbps) json["maximumMbps"] = *profile.maximumMbps;
}

}  // namespace zividadaz
