#include "app/editor/inspector/InspectorStepperRules.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/design/layout/AdaptiveGridColumns.h"
#include "app/design/layout/CompactStepperLogic.h"

namespace zividadaz::app {
namespace {

constexpr double kMinimumPresetTolerance = 0.0001;
constexpr double kPresetColumnMinimum = 86;
constexpr double kPresetSpacing = 8;

AdaptiveGridColumns presetColumns(double width) {
  return AdaptiveGridColumns::fitWithin(width, kPresetColumnMinimum, std::numeric_limits<double>::infinity(),
                                        kPresetSpacing);
}

DoubleStepperLogic logic(double lower, double upper, double step = 0) {
  return DoubleStepperLogic::make(lower, upper, step);
}

}  // namespace

double InspectorStepperRules::current(double value, double lower, double upper) { return logic(lower, upper).clamp(value); }

double InspectorStepperRules::incremented(double value, double lower, double upper, double step) {
  return logic(lower, upper, step).incremented(value);
}

double InspectorStepperRules::decremented(double value, double lower, double upper, double step) {
  return logic(lower, upper, step).decremented(value);
}

bool InspectorStepperRules::canIncrement(double value, double lower, double upper) {
  return logic(lower, upper).canIncrement(value);
}

bool InspectorStepperRules::canDecrement(double value, double lower, double upper) {
  return logic(lower, upper).canDecrement(value);
}

bool InspectorStepperRules::presetSelected(double value, double preset, double lower, double upper, double step) {
  const double halfStep = std::isfinite(step) ? std::abs(step) * 0.5 : 0;
  const double tolerance = std::max(halfStep, kMinimumPresetTolerance);
  return std::abs(current(value, lower, upper) - preset) <= tolerance;
}

int InspectorStepperRules::presetColumnCount(double width) { return presetColumns(width).count; }

double InspectorStepperRules::presetColumnWidth(double width) { return presetColumns(width).width; }

}  // namespace zividadaz::app
