#include "engine/capture/coordinator/CaptureInterruptionRelay.h"

#include <pthread.h>

#include <utility>

namespace zividadaz {

CaptureInterruptionRelay::CaptureInterruptionRelay(Listener listener)
    : listener_(std::move(listener)), thread_([this](std::stop_token stop) { run(std::move(stop)); }) {}

CaptureInterruptionRelay::~CaptureInterruptionRelay() {
  thread_.request_stop();
  if (thread_.joinable()) thread_.join();
}

void CaptureInterruptionRelay::openTake() {
  const std::lock_guard guard(mailbox_->lock);
  mailbox_->takeOpen = true;
  mailbox_->pending.reset();
}

void CaptureInterruptionRelay::closeTake() {
  const std::lock_guard guard(mailbox_->lock);
  mailbox_->takeOpen = false;
  mailbox_->pending.reset();
}

std::function<void(const CaptureInterruption&)> CaptureInterruptionRelay::offerer() const {
  return [weakMailbox = std::weak_ptr<Mailbox>(mailbox_)](const CaptureInterruption& interruption) {
    const std::shared_ptr<Mailbox> mailbox = weakMailbox.lock();
    if (!mailbox) return;
    {
      const std::lock_guard guard(mailbox->lock);
      if (!mailbox->takeOpen) return;
      // Once per take: whatever fails next is a consequence of the first failure.
      mailbox->takeOpen = false;
      mailbox->pending = interruption;
    }
    mailbox->wake.notify_one();
  };
}

void CaptureInterruptionRelay::run(std::stop_token stop) {
  pthread_setname_np(pthread_self(), "capture-notify");
  while (true) {
    CaptureInterruption interruption;
    {
      std::unique_lock guard(mailbox_->lock);
      if (!mailbox_->wake.wait(guard, stop, [this] { return mailbox_->pending.has_value(); })) return;
      interruption = std::move(*mailbox_->pending);
      mailbox_->pending.reset();
    }
    if (listener_) listener_(interruption);
  }
}

}  // namespace zividadaz
