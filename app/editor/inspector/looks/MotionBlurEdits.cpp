#include "app/editor/inspector/looks/MotionBlurEdits.h"

#include "app/editor/session/EditNumbers.h"

namespace zividadaz::app {

void MotionBlurEdits::setMotionBlurIntensity(double value) {
  // The style's own clamp: a NaN passes, to be refused by the edit road.
  road_.editNumber(MotionBlurStyle::make(value).intensity, ZIVIDADAZ_TIMELINE_FIELD(motionBlurStyle.intensity));
}

}  // namespace zividadaz::app
