#include "engine/render/composition/TemporalFrameQuantizer.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zividadaz {

TemporalFrameQuantizer TemporalFrameQuantizer::make(const Fields& fields) noexcept {
  const double duration =
      std::isfinite(fields.durationSeconds) && fields.durationSeconds >= 0 ? fields.durationSeconds : 0;
  const double step = std::isfinite(fields.frameRate) && fields.frameRate >= 1
                          ? 1 / std::min(fields.frameRate, kHighestRate)
                          : kFallbackStep;
  return {duration, step, kTimeScale, step * 0.25};
}

std::int64_t TemporalFrameQuantizer::key(double seconds) const noexcept {
  double clamped = seconds > 0 ? seconds : 0;
  if (durationSeconds > 0 && clamped > durationSeconds) clamped = durationSeconds;
  const double frames = std::round(clamped / frameStep);
  // Only an unknown duration lets a time run off the grid's integers.
  constexpr double kLargest = 9.0e18;
  if (!(frames < kLargest)) return std::numeric_limits<std::int64_t>::max();
  return static_cast<std::int64_t>(frames);
}

double TemporalFrameQuantizer::sampleTime(std::int64_t key) const noexcept {
  const double raw = static_cast<double>(key) * frameStep;
  if (durationSeconds > 0) {
    const double base = std::clamp(raw, 0.0, durationSeconds);
    const double upper = std::max(durationSeconds - std::min(durationSeconds / 2, sampleOffset), 0.0);
    return std::min(upper, std::max(base + sampleOffset, 0.0));
  }
  return std::max(std::max(raw, 0.0) + sampleOffset, 0.0);
}

}  // namespace zividadaz
