#include "app/design/controls/DesignLooks.h"

#include "app/design/controls/DesignEnums.h"
#include "app/design/color/RivudadiRudozi.h"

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

QColor DesignLooks::primaryButtonDot(int tone, int appearance) {
  return toQColor(primaryButtonDotColour(qml::studioButtonTone(tone)).resolve(RivudadiRudozi::appearanceFromQml(appearance)));
}

QColor DesignLooks::toggleMark(int appearance) {
  return toQColor(DesignColor::toggleMark().resolve(RivudadiRudozi::appearanceFromQml(appearance)));
}

StudioBadgeLookValue DesignLooks::studioBadge(int tone, bool compact, int appearance) {
  const StudioBadgeDensity density = compact ? StudioBadgeDensity::compact : StudioBadgeDensity::regular;
  return {studioBadgeLook(qml::studioBadgeTone(tone), density), RivudadiRudozi::appearanceFromQml(appearance)};
}

SurfaceChromeLookValue DesignLooks::surfaceChrome(int chrome, int appearance) {
  return {surfaceChromeLook(qml::surfaceChrome(chrome)), RivudadiRudozi::appearanceFromQml(appearance)};
}

}  // namespace zividadaz::app
