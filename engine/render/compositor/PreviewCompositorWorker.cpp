#include "engine/render/compositor/PreviewCompositorWorker.h"

#include <exception>
#include <utility>

namespace zividadaz::render {

PreviewCompositorWorker::PreviewCompositorWorker(Install install) : install_(std::move(install)) {}

PreviewCompositorWorker::~PreviewCompositorWorker() = default;

void PreviewCompositorWorker::request(Build build) {
  if (!build) return;
  const std::lock_guard lock(mutex_);
  const bool queued = pending_.has_value();
  pending_ = Pending{std::move(build), std::chrono::steady_clock::now()};
  if (!queued) worker_.post([this](const std::stop_token& stop) { compose(stop); });
}

void PreviewCompositorWorker::compose(const std::stop_token& stop) {
  std::optional<Pending> next;
  {
    const std::lock_guard lock(mutex_);
    next.swap(pending_);
  }
  if (!next) return;
  std::shared_ptr<const EffectFrameCompositor> compositor;
  try {
    compositor = next->build();
  } catch (const std::exception& error) {
    log_.log("compose.build", error);
  }
  // The recipe may hold the last references to what it was made from: it goes here, not
  // under the lock.
  next->build = nullptr;
  if (compositor && !stop.stop_requested() && install_) install_(std::move(compositor), next->asked);
}

}  // namespace zividadaz::render
