#include "app/editor/canvas/TrimSelectionLayout.h"

#include <algorithm>

namespace zividadaz::app {

double TrimSelectionLayout::selectionWidth() const {
  const TrimSelectionGeometry bar = geometry();
  return bar.selectionWidth(bar.x(trimStart_), bar.x(trimEnd_));
}

double TrimSelectionLayout::gridSpacing() const { return std::max(geometry().width() * 0.125, 42.0); }

QString TrimSelectionLayout::accessibleValue() const {
  return QString::fromStdString(TrimSelectionGeometry::accessibilityValue(trimStart_, trimEnd_));
}

}  // namespace zividadaz::app
