#pragma once

#include <QObject>
#include <QtQmlIntegration>

namespace zividadaz::app {

// The inspector stepper's arithmetic over a closed range [lower, upper]: the shown value is the
// model's clamped into the range, every write is clamped, and a preset counts as current within
// max(step × 0.5, 0.0001) of the shown value (inclusive). Stepping adds no snapping: a value off
// the step grid stays off it.
class InspectorStepperRules : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  using QObject::QObject;

  Q_INVOKABLE static double current(double value, double lower, double upper);
  Q_INVOKABLE static double written(double value, double lower, double upper) { return current(value, lower, upper); }
  Q_INVOKABLE static double incremented(double value, double lower, double upper, double step);
  Q_INVOKABLE static double decremented(double value, double lower, double upper, double step);
  Q_INVOKABLE static bool canIncrement(double value, double lower, double upper);
  Q_INVOKABLE static bool canDecrement(double value, double lower, double upper);
  Q_INVOKABLE static bool presetSelected(double value, double preset, double lower, double upper, double step);

  // The preset grid's adaptive columns: as many of at least 86 points, 8 apart, as fit `width`
  // (at least one), sharing it evenly; in less room than one column, the one column takes just
  // the room there is.
  Q_INVOKABLE static int presetColumnCount(double width);
  Q_INVOKABLE static double presetColumnWidth(double width);
};

}  // namespace zividadaz::app
