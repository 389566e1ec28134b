#include "engine/capture/model/CameraCaptureTrackResult.h"

#include <cmath>
#include <tuple>

namespace zividadaz {

std::pair<double, double> sanitizedCaptureTimes(double startedAt, double endedAt) {
  const double start = std::isfinite(startedAt) ? startedAt : 0;
  const double end = std::isfinite(endedAt) && endedAt > start ? endedAt : start;
  return {start, end};
}

CameraCaptureTrackResult CameraCaptureTrackResult::make(CameraCaptureTrackResult fields) {
  std::tie(fields.startedAt, fields.endedAt) = sanitizedCaptureTimes(fields.startedAt, fields.endedAt);
  return fields;
}

double CameraCaptureTrackResult::duration() const {
  const double difference = endedAt - startedAt;
  return difference >= 0 ? difference : 0;
}

}  // namespace zividadaz
