#include "engine/capture/model/CaptureGeometrySample.h"

#include <cmath>

namespace zividadaz {
namespace {

double positiveOrZero(double side) { return std::isfinite(side) && side > 0 ? side : 0; }

}  // namespace

CaptureGeometrySample CaptureGeometrySample::make(CaptureGeometrySample fields) {
  if (!std::isfinite(fields.timestamp)) fields.timestamp = 0;
  fields.screenRect = fields.screenRect.standardized();
  fields.contentRect = fields.contentRect.standardized();
  if (!std::isfinite(fields.scaleFactor)) fields.scaleFactor = 1;
  fields.surfaceSizePixels = {positiveOrZero(fields.surfaceSizePixels.width),
                              positiveOrZero(fields.surfaceSizePixels.height)};
  return fields;
}

}  // namespace zividadaz
