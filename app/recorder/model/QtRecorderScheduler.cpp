#include "app/recorder/model/QtRecorderScheduler.h"

#include <QTimer>

#include "app/support/MainThread.h"

namespace zividadaz::app {

ScheduledWait QtRecorderScheduler::schedule(std::chrono::nanoseconds delay, std::function<void()> callback) {
  assertMainThread("QtRecorderScheduler");
  auto cancelled = std::make_shared<bool>(false);
  // Timers count whole milliseconds; rounding up never fires early.
  const auto milliseconds = std::chrono::ceil<std::chrono::milliseconds>(std::max(delay, std::chrono::nanoseconds{0}));
  QTimer::singleShot(milliseconds, Qt::PreciseTimer, &context_, [cancelled, callback = std::move(callback)] {
    if (!*cancelled) callback();
  });
  return ScheduledWait(cancelled);
}

}  // namespace zividadaz::app
