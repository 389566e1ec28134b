#include "engine/planning/MotionBlurPlan.h"

#include <cstdint>
#include <utility>

#include "engine/support/values/Hasher.h"
#include "engine/timeline/styles/MotionBlurStyle.h"

namespace zividadaz {

MotionBlurPlan MotionBlurPlan::make(MotionBlurPlan fields) {
  return {MotionBlurStyle::make(fields.intensity).intensity, fields.sampleCount < 1 ? 1 : fields.sampleCount,
          std::move(fields.temporalOffsets)};
}

MotionBlurPlan MotionBlurPlan::fromJson(const JsonNode& node) {
  return {node.required<double>("intensity"), node.required<int>("sampleCount"),
          node.required<std::vector<double>>("temporalOffsets")};
}

void to_json(Json& json, const MotionBlurPlan& plan) {
  json = Json{{"intensity", plan.intensity}, {"sampleCount", plan.sampleCount}, {"temporalOffsets", plan.temporalOffsets}};
}

}  // namespace zividadaz

std::size_t std::hash<zividadaz::MotionBlurPlan>::operator()(const zividadaz::MotionBlurPlan& plan) const noexcept {
  zividadaz::Hasher hasher;
  hasher.add(plan.intensity).add(plan.sampleCount).add(static_cast<std::uint64_t>(plan.temporalOffsets.size()));
  for (const double offset : plan.temporalOffsets) hasher.add(offset);
  return hasher.value();
}
