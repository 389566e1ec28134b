#include "app/editor/inspector/looks/MotionBlurEdits.h"

#include "app/editor/session/EditNumbers.h"

namespace zividadaz::app {

void MotionBlurEdits::setMotionBlurIntensity(double value) {
  road_.editNumber(clampValue(value, 0, 0.65), ZIVIDADAZ_TIMELINE_FIELD(motionBlurStyle.intensity));
}

}  // namespace zividadaz::app
