#include "app/design/DesignLooks.h"

#include "app/design/DesignEnums.h"
#include "app/design/RivudadiRudozi.h"

namespace zividadaz::app {

StudioButtonLookValue DesignLooks::studioButton(int tone, bool pressed, bool enabled, bool reduceMotion,
                                                int appearance) {
  const ButtonState state{.pressed = pressed, .enabled = enabled, .reduceMotion = reduceMotion};
  return {studioButtonLook(qml::studioButtonTone(tone), state), RivudadiRudozi::appearanceFromQml(appearance)};
}

StudioUtilityButtonLookValue DesignLooks::studioUtilityButton(int tone, bool pressed, bool enabled, bool reduceMotion,
                                                              int appearance) {
  const ButtonState state{.pressed = pressed, .enabled = enabled, .reduceMotion = reduceMotion};
  return {studioUtilityButtonLook(qml::studioUtilityButtonTone(tone), state),
          RivudadiRudozi::appearanceFromQml(appearance)};
}

StudioBadgeLookValue DesignLooks::studioBadge(int tone, bool compact, int appearance) {
  const StudioBadgeDensity density = compact ? StudioBadgeDensity::compact : StudioBadgeDensity::regular;
  return {studioBadgeLook(qml::studioBadgeTone(tone), density), RivudadiRudozi::appearanceFromQml(appearance)};
}

}  // namespace zividadaz::app
