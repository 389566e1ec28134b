#include "app/design/compact/InspectorCompactChromeQml.h"

#include "app/design/controls/DesignEnums.h"
#include "app/design/compact/InspectorCompactChrome.h"
#include "app/design/color/RivudadiRudozi.h"

namespace zividadaz::app {
namespace {

ChipSelection selection(bool selected) {
  return selected ? ChipSelection::selected : ChipSelection::unselected;
}

QColor resolved(const DesignColor& colour, int appearance) {
  return toQColor(colour.resolve(RivudadiRudozi::appearanceFromQml(appearance)));
}

DiagonalFillValue resolved(const DiagonalFill& fill, int appearance) {
  return {fill, RivudadiRudozi::appearanceFromQml(appearance)};
}

}  // namespace

QColor InspectorCompactChromeQml::accentColor(int tone, int appearance) {
  return resolved(InspectorCompactChrome::accentColor(qml::studioBadgeTone(tone)), appearance);
}

DiagonalFillValue InspectorCompactChromeQml::chipBackground(bool selected, int appearance) {
  return resolved(InspectorCompactChrome::chipBackground(selection(selected)), appearance);
}

QColor InspectorCompactChromeQml::chipBorderColor(bool selected, int tone, int appearance) {
  return resolved(InspectorCompactChrome::chipBorderColor(selection(selected), qml::studioBadgeTone(tone)), appearance);
}

QColor InspectorCompactChromeQml::chipForegroundColor(bool selected, int tone, int appearance) {
  return resolved(InspectorCompactChrome::chipForegroundColor(selection(selected), qml::studioBadgeTone(tone)),
                  appearance);
}

QColor InspectorCompactChromeQml::chipCheckMarkColor(int appearance) {
  return resolved(InspectorCompactChrome::chipCheckMarkColor(), appearance);
}

DiagonalFillValue InspectorCompactChromeQml::rowBackground(int appearance) {
  return resolved(InspectorCompactChrome::rowBackground(), appearance);
}

DiagonalFillValue InspectorCompactChromeQml::disclosureBackground(int appearance) {
  return resolved(InspectorCompactChrome::disclosureBackground(), appearance);
}

DiagonalFillValue InspectorCompactChromeQml::valueBadgeBackground(int appearance) {
  return resolved(InspectorCompactChrome::valueBadgeBackground(), appearance);
}

}  // namespace zividadaz::app
