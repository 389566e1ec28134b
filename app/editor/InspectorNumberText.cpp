#include "app/editor/InspectorNumberText.h"

#include "app/editor/InspectorValueFormat.h"

namespace zividadaz::app {

std::string InspectorNumberText::percentOf(double fraction) {
  return formatInspectorValue(InspectorValueFormat::percent, fraction);
}

std::string InspectorNumberText::pixelsOf(double points) {
  return formatInspectorValue(InspectorValueFormat::pixels, points);
}

}  // namespace zividadaz::app
