#include "app/editor/inspector/InspectorValueFormat.h"

#include <cmath>
#include <cstdio>

namespace zividadaz::app {

std::string formatInspectorValue(InspectorValueFormat format, double value) {
  char text[64];
  switch (format) {
    case InspectorValueFormat::seconds2:
      std::snprintf(text, sizeof text, "%.2fs", value);
      break;
    case InspectorValueFormat::seconds1:
      std::snprintf(text, sizeof text, "%.1fs", value);
      break;
    case InspectorValueFormat::percent:
      std::snprintf(text, sizeof text, "%.0f%%", value * 100);
      break;
    case InspectorValueFormat::multiplier1:
      std::snprintf(text, sizeof text, "%.1fx", value);
      break;
    case InspectorValueFormat::multiplier2:
      std::snprintf(text, sizeof text, "%.2fx", value);
      break;
    case InspectorValueFormat::decimal2:
      std::snprintf(text, sizeof text, "%.2f", value);
      break;
    case InspectorValueFormat::whole:
      std::snprintf(text, sizeof text, "%.0f", std::round(value));
      break;
    case InspectorValueFormat::pixels:
      std::snprintf(text, sizeof text, "%.0f px", value);
      break;
  }
  return text;
}

}  // namespace zividadaz::app
