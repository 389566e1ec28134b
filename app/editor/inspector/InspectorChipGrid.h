#pragma once

#include <QObject>
#include <QtQmlIntegration>

#include "app/design/layout/AdaptiveGridColumns.h"

namespace zividadaz::app {

// The adaptive columns of the inspector's chip grids, 6 points apart: look chips take 78 to 128
// points, choice chips 78 to 124. At least one column; in less room it overflows at its minimum.
// A grid of fewer chips than would fit side by side shares the whole width among them instead
// (wider than the maximum if need be), so a wide card does not keep its chips, and their cut
// titles, in narrow columns at its left.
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

  // `chips`: how many the grid holds.
  static AdaptiveGridColumns lookColumns(double width, int chips);
  static AdaptiveGridColumns choiceColumns(double width, int chips);

  Q_INVOKABLE static int lookColumnCount(double width, int chips) { return lookColumns(width, chips).count; }
  Q_INVOKABLE static double lookColumnWidth(double width, int chips) { return lookColumns(width, chips).width; }
  Q_INVOKABLE static int choiceColumnCount(double width, int chips) { return choiceColumns(width, chips).count; }
  Q_INVOKABLE static double choiceColumnWidth(double width, int chips) { return choiceColumns(width, chips).width; }
};

}  // namespace zividadaz::app
