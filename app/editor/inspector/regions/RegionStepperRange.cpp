#include "app/editor/inspector/regions/RegionStepperRange.h"

#include <algorithm>
#include <cmath>

namespace zividadaz::app {

RegionStepperRange RegionStepperRange::start(double end, double minimumLength) {
  return {0, std::max(end - minimumLength, 0.0)};
}

RegionStepperRange RegionStepperRange::end(double start, double duration, double minimumLength, double lowestEnd) {
  const double lower = std::max(lowestEnd, start + minimumLength);
  // The upper bound never falls below the lower one, also for a stored negative start in a take
  // shorter than `lowestEnd`.
  return {lower, std::max(lower, duration)};
}

double RegionStepperRange::clamp(double value) const {
  if (std::isnan(value)) return lower;
  return std::clamp(value, lower, upper);
}

}  // namespace zividadaz::app
