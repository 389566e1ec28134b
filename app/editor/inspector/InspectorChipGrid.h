#pragma once

#include <QObject>
#include <QtQmlIntegration>

#include "app/design/layout/AdaptiveGridColumns.h"

namespace zividadaz::app {

// The adaptive columns of the inspector's chip grids, 6 points apart: look chips take 78 to 128
// points, choice chips 78 to 124. At least one column; in less room it overflows at its minimum.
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

  static AdaptiveGridColumns lookColumns(double width);
  static AdaptiveGridColumns choiceColumns(double width);

  Q_INVOKABLE static int lookColumnCount(double width) { return lookColumns(width).count; }
  Q_INVOKABLE static double lookColumnWidth(double width) { return lookColumns(width).width; }
  Q_INVOKABLE static int choiceColumnCount(double width) { return choiceColumns(width).count; }
  Q_INVOKABLE static double choiceColumnWidth(double width) { return choiceColumns(width).width; }
};

}  // namespace zividadaz::app
