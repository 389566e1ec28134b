#include "engine/render/compositor/PreviewCompositorWorker.h"

#include <exception>
#include <utility>

#include "engine/support/errors/RecoverableFailure.h"
#include "engine/support/threads/ThreadName.h"

namespace zividadaz::render {

PreviewCompositorWorker::PreviewCompositorWorker(Install install)
    : install_(std::move(install)), thread_([this](std::stop_token stop) { compose(std::move(stop)); }) {}

PreviewCompositorWorker::~PreviewCompositorWorker() {
  thread_.request_stop();
  changed_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void PreviewCompositorWorker::request(Build build) {
  if (!build) return;
  {
    const std::lock_guard lock(mutex_);
    pending_ = Pending{std::move(build), std::chrono::steady_clock::now()};
  }
  changed_.notify_all();
}

void PreviewCompositorWorker::compose(std::stop_token stop) {
  nameCurrentThread("compose");
  const RecoverableFailureLog log = kitFailureLog("PreviewCompositorWorker");
  std::unique_lock lock(mutex_);
  while (true) {
    // The wait says yes to a waiting request even after the stop: the stop decides first.
    if (!changed_.wait(lock, stop, [&] { return pending_.has_value(); }) || stop.stop_requested()) return;
    Pending next = std::move(*pending_);
    pending_.reset();
    lock.unlock();
    std::shared_ptr<const EffectFrameCompositor> compositor;
    try {
      compositor = next.build();
    } catch (const std::exception& error) {
      log.log("compose.build", error);
    }
    // The recipe may hold the last references to what it was made from: it goes here, not
    // under the lock.
    next.build = nullptr;
    if (compositor && !stop.stop_requested() && install_) install_(std::move(compositor), next.asked);
    lock.lock();
  }
}

}  // namespace zividadaz::render
