#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include "engine/capture/model/CaptureInterruption.h"
#include "engine/support/threads/SerialWorker.h"

namespace zividadaz {

// Carries a take's interruption from the capture thread that noticed it to a listener, on a
// thread of its own ("capture-notify"), so the listener may call back into the coordinator (stop
// the take, ask whether it records) without meeting a lock the capture thread holds or stalling
// the capture.
//
// Only the first interruption of an open take is kept; the take is then closed for others. One
// offered while no take is open (before the start, during or after the stop) is dropped, and
// closing a take drops one not yet handed on. Thread-safe; the listener never runs under a lock.
class CaptureInterruptionRelay {
 public:
  using Listener = std::function<void(const CaptureInterruption&)>;

  explicit CaptureInterruptionRelay(Listener listener);
  CaptureInterruptionRelay(const CaptureInterruptionRelay&) = delete;
  CaptureInterruptionRelay& operator=(const CaptureInterruptionRelay&) = delete;
  // Waits for a listener call under way.
  ~CaptureInterruptionRelay();

  // A take starts: its first interruption will be handed on.
  void openTake();
  // The take is being stopped or its start failed: nothing more of it is handed on.
  void closeTake();
  // What a capture calls; it may outlive the relay (it then does nothing) and never blocks for
  // long.
  std::function<void(const CaptureInterruption&)> offerer() const;

 private:
  struct Mailbox {
    std::mutex lock;
    bool takeOpen = false;
    std::optional<CaptureInterruption> pending;
    SerialWorker* worker = nullptr;  // none once the relay goes
  };

  // On the worker: hands on the pending interruption, if a close has not dropped it.
  void handOn() const;

  const Listener listener_;
  const std::shared_ptr<Mailbox> mailbox_ = std::make_shared<Mailbox>();
  // Last: stopped first. One offered before a stop is still handed on.
  SerialWorker worker_{"capture-notify", SerialWorker::AtStop::RunsWaitingJobs};
};

}  // namespace zividadaz
