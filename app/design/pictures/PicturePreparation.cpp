#include "app/design/pictures/PicturePreparation.h"

#include <QQuickItem>

#include <utility>
#include <vector>

#include "app/design/pictures/PreparablePicture.h"

namespace zividadaz::app {
namespace {

void collect(const QQuickItem& item, double devicePixelRatio, std::vector<std::function<void()>>& jobs) {
  if (const auto* preparable = dynamic_cast<const PreparablePicture*>(&item)) {
    if (std::function<void()> job = preparable->pictureJob(devicePixelRatio)) jobs.push_back(std::move(job));
  }
  for (const QQuickItem* child : item.childItems()) collect(*child, devicePixelRatio, jobs);
}

}  // namespace

// A stop leaves what is still queued unpainted.
PicturePreparation::PicturePreparation() : worker_("pictures", SerialWorker::AtStop::DropsWaitingJobs) {}

std::size_t PicturePreparation::prepare(const QQuickItem& root, double devicePixelRatio, std::function<void()> done) {
  std::vector<std::function<void()>> jobs;
  collect(root, devicePixelRatio, jobs);
  const std::size_t count = jobs.size();
  if (done) jobs.push_back(std::move(done));
  for (auto& job : jobs) worker_.post([job = std::move(job)](std::stop_token) { job(); });
  return count;
}

}  // namespace zividadaz::app
