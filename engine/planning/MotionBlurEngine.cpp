#include "engine/planning/MotionBlurEngine.h"

#include <cmath>
#include <utility>

#include "engine/support/values/Numeric.h"
#include "engine/support/values/Constants.h"

namespace zividadaz {
namespace {

// Seconds over which the samples spread.
double shutterSeconds(double intensity, double frameRate) {
  if (std::isfinite(frameRate) && frameRate >= 1 && frameRate <= 240) return (1 / frameRate) * intensity;
  if (std::isfinite(frameRate) && frameRate > 240) return intensity * (1.0 / 240);
  return intensity * (1 / ZividadazConstants::defaultFPS);
}

}  // namespace

MotionBlurPlan MotionBlurEngine::plan(const MotionBlurStyle& style, MotionBlurQualityMode mode, double frameRate) const {
  const int count = sampleCount(mode);
  // The style's own range, [0, 0.65].
  const double intensity = MotionBlurStyle::make(style.intensity).intensity;
  const double shutter = shutterSeconds(intensity, frameRate);
  std::vector<double> offsets(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    offsets[static_cast<std::size_t>(i)] = shutter * (static_cast<double>(i) / (count - 1) - 0.5);
  }
  return MotionBlurPlan::make({.intensity = intensity, .sampleCount = count, .temporalOffsets = std::move(offsets)});
}

std::vector<double> MotionBlurEngine::sampleTimes(double centerTime, double duration, const MotionBlurPlan& plan) const {
  std::vector<double> times;
  sampleTimes(centerTime, duration, plan, times);
  return times;
}

void MotionBlurEngine::sampleTimes(double centerTime, double duration, const MotionBlurPlan& plan,
                                   std::vector<double>& times) const {
  // Written as the positive tests so that NaN counts as 0.
  const double length = duration >= 0 ? duration : 0;
  const double center = centerTime >= 0 ? centerTime : 0;
  const auto place = [&](double offset) {
    const double time = center + offset;
    return length > 0 ? clampValue(time, 0, length) : clampLower(time, 0);
  };
  times.clear();
  if (plan.temporalOffsets.empty()) {
    times.push_back(place(0));
    return;
  }
  for (const double offset : plan.temporalOffsets) times.push_back(place(offset));
}

double MotionBlurEngine::clampedDefaultIntensity(double value) const { return clampValue(value, 0, 0.3); }

}  // namespace zividadaz
