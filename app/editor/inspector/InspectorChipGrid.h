#pragma once

#include <QObject>
#include <QQuickItem>
#include <QtQmlIntegration>

#include "app/design/layout/AdaptiveGridColumns.h"

namespace zividadaz::app {

// The adaptive columns of the inspector's chip grids, 6 points apart: look chips take 78 to 128
// points, choice chips 78 to 124. At least one column; in less room it overflows at its minimum.
// A grid of fewer chips than would fit side by side shares the whole width among them instead
// (wider than the maximum if need be), so a wide card does not keep its chips, and their cut
// titles, in narrow columns at its left. Given the width its widest chip takes whole
// (`widestChip`), a grid takes fewer, wider columns rather than cut a title ("Studio fra…"), as
// long as that chip fits in the grid at all.
class InspectorChipGrid : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  static constexpr double kSpacing = 6;
  static constexpr double kColumnMinimum = 78;
  static constexpr double kLookColumnMaximum = 128;
  static constexpr double kChoiceColumnMaximum = 124;

  using QObject::QObject;

  // `chips`: how many the grid holds; `widestChip`: the natural width of its widest chip (0: not
  // known).
  static AdaptiveGridColumns lookColumns(double width, int chips, double widestChip = 0);
  static AdaptiveGridColumns choiceColumns(double width, int chips, double widestChip = 0);

  Q_INVOKABLE static int lookColumnCount(double width, int chips, double widestChip = 0) {
    return lookColumns(width, chips, widestChip).count;
  }
  Q_INVOKABLE static double lookColumnWidth(double width, int chips, double widestChip = 0) {
    return lookColumns(width, chips, widestChip).width;
  }
  Q_INVOKABLE static int choiceColumnCount(double width, int chips, double widestChip = 0) {
    return choiceColumns(width, chips, widestChip).count;
  }
  Q_INVOKABLE static double choiceColumnWidth(double width, int chips, double widestChip = 0) {
    return choiceColumns(width, chips, widestChip).width;
  }
  // The greatest natural width among a grid's chips (its child items); 0 for none.
  Q_INVOKABLE static double widestChild(QQuickItem* grid);
};

}  // namespace zividadaz::app
