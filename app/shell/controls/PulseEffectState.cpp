#include "app/shell/controls/PulseEffectState.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/support/values/Easing.h"

namespace zividadaz::app {

PulseEffectState::PulseEffectState(Clock clock) : clock_(std::move(clock)) {}

void PulseEffectState::appear(bool isActive, bool reduceMotion) {
  isActive_ = isActive;
  reduceMotion_ = reduceMotion;
  if (isActive_ && !reduceMotion_) start();
}

void PulseEffectState::setActive(bool isActive) {
  if (isActive == isActive_) return;
  isActive_ = isActive;
  if (isActive_ && !reduceMotion_) {
    start();
  } else {
    stop();
  }
}

void PulseEffectState::setReduceMotion(bool reduceMotion) {
  if (reduceMotion == reduceMotion_) return;
  reduceMotion_ = reduceMotion;
  if (reduceMotion_) {
    stop();
  } else if (isActive_) {
    start();
  }
}

void PulseEffectState::start() {
  // A swing already running keeps its phase.
  if (!startedAt_) startedAt_ = clock_();
}

double PulseEffectState::amount() const {
  if (!startedAt_ || !isActive_ || reduceMotion_) return 0;
  const double elapsed = std::max(0.0, clock_() - *startedAt_);
  // A triangle wave of period 2 × 0.9 s: out to the pulsed look, then back.
  const double phase = std::fmod(elapsed, 2 * kHalfPeriodSeconds) / kHalfPeriodSeconds;
  const double progress = phase <= 1 ? phase : 2 - phase;
  return Easing::cubicInOut(progress);
}

}  // namespace zividadaz::app
