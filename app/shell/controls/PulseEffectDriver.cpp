#include "app/shell/controls/PulseEffectDriver.h"

namespace zividadaz::app {

PulseEffectDriver::PulseEffectDriver(QObject* parent)
    : QObject(parent), state_([this] { return static_cast<double>(clock_.nsecsElapsed()) / 1e9; }) {
  clock_.start();
  ticker_.setInterval(16);
  ticker_.setTimerType(Qt::PreciseTimer);
  connect(&ticker_, &QTimer::timeout, this, &PulseEffectDriver::frameChanged);
}

void PulseEffectDriver::setActive(bool active) {
  if (active == isActive_) return;
  isActive_ = active;
  emit isActiveChanged();
  if (appeared_) state_.setActive(active);
  follow();
}

void PulseEffectDriver::setReduceMotion(bool reduce) {
  if (reduce == reduceMotion_) return;
  reduceMotion_ = reduce;
  emit reduceMotionChanged();
  if (appeared_) state_.setReduceMotion(reduce);
  follow();
}

void PulseEffectDriver::componentComplete() {
  appeared_ = true;
  state_.appear(isActive_, reduceMotion_);
  follow();
}

void PulseEffectDriver::follow() {
  if (state_.isPulsing()) {
    if (!ticker_.isActive()) ticker_.start();
  } else {
    ticker_.stop();
  }
  emit frameChanged();
}

}  // namespace zividadaz::app
