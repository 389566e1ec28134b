#pragma once

#include <QColor>
#include <QObject>
#include <QtQmlIntegration>

#include "app/design/controls/LookValues.h"

namespace zividadaz::app {

// The button and badge look rules and the container chrome for QML. Each function takes the appearance
// (RivudadiRudozi.appearance) as an argument, so a binding that calls it is evaluated again when
// the appearance changes. Tones are the numbers of StudioButtonTone, StudioUtilityButtonTone and
// StudioBadgeTone.
class DesignLooks : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  using QObject::QObject;

  Q_INVOKABLE static StudioButtonLookValue studioButton(int tone, bool pressed, bool enabled, bool reduceMotion,
                                                        int appearance);
  Q_INVOKABLE static StudioUtilityButtonLookValue studioUtilityButton(int tone, bool pressed, bool enabled,
                                                                      bool reduceMotion, int appearance);
  Q_INVOKABLE static QColor primaryButtonDot(int tone, int appearance);
  // The check of a checked box and the knob of a switch (DesignColor::toggleMark).
  Q_INVOKABLE static QColor toggleMark(int appearance);
  Q_INVOKABLE static StudioBadgeLookValue studioBadge(int tone, bool compact, int appearance);
  // `chrome` is a SurfaceChrome number.
  Q_INVOKABLE static SurfaceChromeLookValue surfaceChrome(int chrome, int appearance);
};

}  // namespace zividadaz::app
