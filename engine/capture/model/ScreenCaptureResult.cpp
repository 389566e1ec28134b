#include "engine/capture/model/ScreenCaptureResult.h"

#include <cmath>
#include <tuple>

namespace zividadaz {

ScreenCaptureResult ScreenCaptureResult::make(ScreenCaptureResult fields) {
  std::tie(fields.startedAt, fields.endedAt) = sanitizedCaptureTimes(fields.startedAt, fields.endedAt);
  return fields;
}

double ScreenCaptureResult::duration() const {
  const double difference = endedAt - startedAt;
  return std::isfinite(difference) && difference >= 0 ? difference : 0;
}

}  // namespace zividadaz
