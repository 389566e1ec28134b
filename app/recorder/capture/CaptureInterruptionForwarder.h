#pragma once

#include <QObject>

#include <functional>
#include <mutex>

#include "engine/capture/model/CaptureInterruption.h"

namespace zividadaz::app {

// Carries the coordinator's "the take cannot go on" from the coordinator's thread to a receiver's
// thread by a queued call, for as long as the receiver lives. The coordinator may outlive the
// receiver (and fire while it is being destroyed): `detach` waits out a delivery under way, and
// nothing is posted after it. Thread-safe.
class CaptureInterruptionForwarder {
 public:
  CaptureInterruptionForwarder(QObject* receiver, std::function<void(const CaptureInterruption&)> handle);

  // Any thread: queues `handle` on the receiver's thread, unless detached.
  void deliver(const CaptureInterruption& interruption);
  // The receiver's thread, before the receiver goes.
  void detach();

 private:
  std::mutex lock_;
  QObject* receiver_;
  std::function<void(const CaptureInterruption&)> handle_;
};

}  // namespace zividadaz::app
