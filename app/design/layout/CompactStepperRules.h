#pragma once

#include <QObject>
#include <QtQmlIntegration>

#include "app/design/layout/AdaptiveGridColumns.h"
#include "app/design/layout/CompactStepperLogic.h"

namespace zividadaz::app {

// The compact stepper's preset grid: columns of 72 to 132 points, 6 apart.
struct CompactPresetGrid {
  static constexpr double kColumnMinimum = 72;
  static constexpr double kColumnMaximum = 132;
  static constexpr double kSpacing = 6;

  static AdaptiveGridColumns columns(double width) {
    return AdaptiveGridColumns::fit(width, kColumnMinimum, kColumnMaximum, kSpacing);
  }
};

// QML's face of the stepper arithmetic (double values) and of its preset grid. Every input is an
// argument, so a binding that calls a function is evaluated again when any of them changes.
class CompactStepperRules : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  using QObject::QObject;

  Q_INVOKABLE static double current(double value, double lower, double upper);
  Q_INVOKABLE static bool canDecrement(double value, double lower, double upper);
  Q_INVOKABLE static bool canIncrement(double value, double lower, double upper);
  Q_INVOKABLE static double decremented(double value, double lower, double upper, double step);
  Q_INVOKABLE static double incremented(double value, double lower, double upper, double step);
  Q_INVOKABLE static double presetChoice(double preset, double lower, double upper);
  Q_INVOKABLE static bool presetSelected(double value, double preset, double lower, double upper);

  Q_INVOKABLE static int presetColumnCount(double width) { return CompactPresetGrid::columns(width).count; }
  Q_INVOKABLE static double presetColumnWidth(double width) { return CompactPresetGrid::columns(width).width; }
};

}  // namespace zividadaz::app
