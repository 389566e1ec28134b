#include "app/design/layout/CompactStepperRules.h"

namespace zividadaz::app {
namespace {

DoubleStepperLogic logic(double lower, double upper, double step = 0) {
  return DoubleStepperLogic::make(lower, upper, step);
}

}  // namespace

double CompactStepperRules::current(double value, double lower, double upper) {
  return logic(lower, upper).clamp(value);
}

bool CompactStepperRules::canDecrement(double value, double lower, double upper) {
  return logic(lower, upper).canDecrement(value);
}

bool CompactStepperRules::canIncrement(double value, double lower, double upper) {
  return logic(lower, upper).canIncrement(value);
}

double CompactStepperRules::decremented(double value, double lower, double upper, double step) {
  return logic(lower, upper, step).decremented(value);
}

double CompactStepperRules::incremented(double value, double lower, double upper, double step) {
  return logic(lower, upper, step).incremented(value);
}

double CompactStepperRules::presetChoice(double preset, double lower, double upper) {
  return logic(lower, upper).presetChoice(preset);
}

bool CompactStepperRules::presetSelected(double value, double preset, double lower, double upper) {
  return logic(lower, upper).isPresetSelected(value, preset);
}

}  // namespace zividadaz::app
