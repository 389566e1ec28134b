#include "app/editor/inspector/InspectorChipGrid.h"

#include <algorithm>

namespace zividadaz::app {
namespace {

AdaptiveGridColumns columnsFor(double width, int chips, double maximum, double widestChip) {
  // No narrower than the widest chip needs, unless the grid itself is narrower: a title too long
  // for the whole row is cut whatever the columns.
  const double least = std::max(InspectorChipGrid::kColumnMinimum, std::min(widestChip, width));
  const AdaptiveGridColumns fitted =
      AdaptiveGridColumns::fit(width, least, std::max(maximum, least), InspectorChipGrid::kSpacing);
  if (chips <= 0 || chips >= fitted.count) return fitted;
  // Every chip fits side by side: they share the whole row.
  const double shared = (width - InspectorChipGrid::kSpacing * (chips - 1)) / chips;
  return {chips, std::max(shared, fitted.width)};
}

}  // namespace

AdaptiveGridColumns InspectorChipGrid::lookColumns(double width, int chips, double widestChip) {
  return columnsFor(width, chips, kLookColumnMaximum, widestChip);
}

AdaptiveGridColumns InspectorChipGrid::choiceColumns(double width, int chips, double widestChip) {
  return columnsFor(width, chips, kChoiceColumnMaximum, widestChip);
}

double InspectorChipGrid::widestChild(QQuickItem* grid) {
  double widest = 0;
  if (grid == nullptr) return widest;
  for (const QQuickItem* child : grid->childItems()) widest = std::max(widest, child->implicitWidth());
  return widest;
}

}  // namespace zividadaz::app
