#include "app/editor/InspectorNumberText.h"

#include <cstdio>

namespace zividadaz::app {

std::string InspectorNumberText::percentOf(double fraction) {
  char text[48];
  std::snprintf(text, sizeof text, "%.0f%%", fraction * 100);
  return text;
}

std::string InspectorNumberText::pixelsOf(double points) {
  char text[48];
  std::snprintf(text, sizeof text, "%.0f px", points);
  return text;
}

}  // namespace zividadaz::app
