#include "app/editor/inspector/InspectorChipGrid.h"

namespace zividadaz::app {

AdaptiveGridColumns InspectorChipGrid::lookColumns(double width) {
  return AdaptiveGridColumns::fit(width, kColumnMinimum, kLookColumnMaximum, kSpacing);
}

AdaptiveGridColumns InspectorChipGrid::choiceColumns(double width) {
  return AdaptiveGridColumns::fit(width, kColumnMinimum, kChoiceColumnMaximum, kSpacing);
}

}  // namespace zividadaz::app
