#include "app/shell/root/ShellClock.h"

#include <utility>

#include "app/support/MainThread.h"

namespace zividadaz::app {

ShellClock::ShellClock(Now now, QObject* parent) : QObject(parent), now_(std::move(now)) {
  assertMainThread("ShellClock");
  timer_.setInterval(kInterval);
  // A coarse timer may stretch a period by 5 %, enough to skip a second of the elapsed label.
  timer_.setTimerType(Qt::PreciseTimer);
  connect(&timer_, &QTimer::timeout, this, &ShellClock::tick);
}

void ShellClock::start() {
  if (!timer_.isActive()) timer_.start();
}

void ShellClock::stop() { timer_.stop(); }

void ShellClock::tick() { emit ticked(); }

}  // namespace zividadaz::app
