#include "app/design/pictures/PicturePreparation.h"

#include <QQuickItem>

#include <utility>
#include <vector>

#include "app/design/pictures/PreparablePicture.h"
#include "engine/support/ThreadName.h"

namespace zividadaz::app {
namespace {

void collect(const QQuickItem& item, double devicePixelRatio, std::vector<std::function<void()>>& jobs) {
  if (const auto* preparable = dynamic_cast<const PreparablePicture*>(&item)) {
    if (std::function<void()> job = preparable->pictureJob(devicePixelRatio)) jobs.push_back(std::move(job));
  }
  for (const QQuickItem* child : item.childItems()) collect(*child, devicePixelRatio, jobs);
}

}  // namespace

PicturePreparation::PicturePreparation()
    : worker_([this](const std::stop_token& stop) {
        nameCurrentThread("pictures");
        run(stop);
      }) {}

PicturePreparation::~PicturePreparation() {
  worker_.request_stop();
  wake_.notify_all();
}

std::size_t PicturePreparation::prepare(const QQuickItem& root, double devicePixelRatio, std::function<void()> done) {
  std::vector<std::function<void()>> jobs;
  collect(root, devicePixelRatio, jobs);
  const std::size_t count = jobs.size();
  {
    const std::lock_guard lock(mutex_);
    for (auto& job : jobs) jobs_.push_back(std::move(job));
    if (done) jobs_.push_back(std::move(done));
  }
  wake_.notify_one();
  return count;
}

void PicturePreparation::run(const std::stop_token& stop) {
  while (true) {
    std::function<void()> job;
    {
      std::unique_lock lock(mutex_);
      // A stop leaves what is still queued unpainted.
      if (!wake_.wait(lock, stop, [this] { return !jobs_.empty(); }) || stop.stop_requested()) return;
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    job();
  }
}

}  // namespace zividadaz::app
