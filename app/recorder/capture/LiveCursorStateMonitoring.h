#pragma once

#include <functional>

#include "engine/project/CursorStateEvent.h"
#include "engine/support/values/Vec2.h"

namespace zividadaz::app {

// One look at the system cursor during a recording.
struct LiveCursorStateSample {
  // Wall-clock seconds since 1970, read at the end of sampling.
  double timestamp = 0;
  // Global screen points, origin at the bottom-left corner of the primary display, y upwards.
  Vec2 location;
  bool visible = true;
  CursorAppearance appearance;

  friend bool operator==(const LiveCursorStateSample&, const LiveCursorStateSample&) = default;
};

// Samples the system cursor while a recording runs and hands each changed sample to one handler
// on the main thread. `start` first stops any earlier run; `stop` drops the handler and is
// harmless when nothing runs; `sampleNow` does nothing while stopped.
class LiveCursorStateMonitoring {
 public:
  using Handler = std::function<void(const LiveCursorStateSample&)>;

  virtual ~LiveCursorStateMonitoring() = default;
  virtual void start(Handler handler) = 0;
  virtual void stop() = 0;
  virtual void sampleNow() = 0;
};

// Samples nothing.
class NoopLiveCursorStateMonitor final : public LiveCursorStateMonitoring {
 public:
  void start(Handler) override {}
  void stop() override {}
  void sampleNow() override {}
};

}  // namespace zividadaz::app
