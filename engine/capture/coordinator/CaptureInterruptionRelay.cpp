#include "engine/capture/coordinator/CaptureInterruptionRelay.h"

#include <utility>

namespace zividadaz {

CaptureInterruptionRelay::CaptureInterruptionRelay(Listener listener) : listener_(std::move(listener)) {
  const std::lock_guard guard(mailbox_->lock);
  mailbox_->worker = &worker_;
}

CaptureInterruptionRelay::~CaptureInterruptionRelay() {
  const std::lock_guard guard(mailbox_->lock);
  mailbox_->worker = nullptr;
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
  return [this, weakMailbox = std::weak_ptr<Mailbox>(mailbox_)](const CaptureInterruption& interruption) {
    const std::shared_ptr<Mailbox> mailbox = weakMailbox.lock();
    if (!mailbox) return;
    const std::lock_guard guard(mailbox->lock);
    // The relay has gone, or is going.
    if (!mailbox->takeOpen || mailbox->worker == nullptr) return;
    // Once per take: whatever fails next is a consequence of the first failure.
    mailbox->takeOpen = false;
    mailbox->pending = interruption;
    // Under the lock, so the relay cannot go meanwhile; handing over never waits for a job.
    mailbox->worker->post([this](std::stop_token) { handOn(); });
  };
}

void CaptureInterruptionRelay::handOn() const {
  std::optional<CaptureInterruption> interruption;
  {
    const std::lock_guard guard(mailbox_->lock);
    interruption = std::move(mailbox_->pending);
    mailbox_->pending.reset();
  }
  if (interruption && listener_) listener_(*interruption);
}

}  // namespace zividadaz
