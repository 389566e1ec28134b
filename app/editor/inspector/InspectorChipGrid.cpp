#include "app/editor/inspector/InspectorChipGrid.h"

#include <algorithm>

namespace zividadaz::app {
namespace {

AdaptiveGridColumns columnsFor(double width, int chips, double maximum) {
  const AdaptiveGridColumns fitted =
      AdaptiveGridColumns::fit(width, InspectorChipGrid::kColumnMinimum, maximum, InspectorChipGrid::kSpacing);
  if (chips <= 0 || chips >= fitted.count) return fitted;
  // Every chip fits side by side: they share the whole row.
  const double shared = (width - InspectorChipGrid::kSpacing * (chips - 1)) / chips;
  return {chips, std::max(shared, fitted.width)};
}

}  // namespace

AdaptiveGridColumns InspectorChipGrid::lookColumns(double width, int chips) {
  return columnsFor(width, chips, kLookColumnMaximum);
}

AdaptiveGridColumns InspectorChipGrid::choiceColumns(double width, int chips) {
  return columnsFor(width, chips, kChoiceColumnMaximum);
}

}  // namespace zividadaz::app
