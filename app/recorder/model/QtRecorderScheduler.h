#pragma once

#include <QObject>

#include "app/recorder/model/RecorderScheduler.h"

namespace zividadaz::app {

// Waits on the main thread's event loop with single-shot timers; a wait cancelled or outliving
// the scheduler never runs. Main thread only.
class QtRecorderScheduler final : public RecorderScheduler {
 public:
  ScheduledWait schedule(std::chrono::nanoseconds delay, std::function<void()> callback) override;

 private:
  // The context of every timer, so destroying the scheduler drops them all.
  QObject context_;
};

}  // namespace zividadaz::app
