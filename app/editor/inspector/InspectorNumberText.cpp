#include "app/editor/inspector/InspectorNumberText.h"

#include "app/editor/inspector/InspectorValueFormat.h"

namespace zividadaz::app {

std::string InspectorNumberText::percentOf(double fraction) {
  return formatInspectorValue(InspectorValueFormat::percent, fraction);
}

std::string InspectorNumberText::pixelsOf(double points) {
  return formatInspectorValue(InspectorValueFormat::pixels, points);
}

}  // namespace zividadaz::app
