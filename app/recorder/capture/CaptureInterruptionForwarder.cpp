#include "app/recorder/capture/CaptureInterruptionForwarder.h"

#include <QMetaObject>

#include <utility>

namespace zividadaz::app {

CaptureInterruptionForwarder::CaptureInterruptionForwarder(QObject* receiver,
                                                   std::function<void(const CaptureInterruption&)> handle)
    : receiver_(receiver), handle_(std::move(handle)) {}

void CaptureInterruptionForwarder::deliver(const CaptureInterruption& interruption) {
  // Posting only queues an event; held so that the receiver cannot go between the check and the post.
  const std::lock_guard guard(lock_);
  if (receiver_ == nullptr) return;
  QMetaObject::invokeMethod(
      receiver_, [handle = handle_, interruption] { handle(interruption); }, Qt::QueuedConnection);
}

void CaptureInterruptionForwarder::detach() {
  const std::lock_guard guard(lock_);
  receiver_ = nullptr;
}

}  // namespace zividadaz::app
