// The preview's compositors are made off the editor's thread: the newest request wins, nothing
// older is installed after something newer, and nothing is installed once the worker is gone.
#include "engine/render/compositor/PreviewCompositorWorker.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace zividadaz::render {
namespace preview_compositor_worker_test {

using namespace std::chrono_literals;

// A compositor whose output width names the request that made it.
std::shared_ptr<const EffectFrameCompositor> compositorNamed(int width) {
  EffectCompositorInputs inputs;
  inputs.outputWidth = width;
  inputs.outputHeight = 2;
  inputs.sourceSize = {4, 2};
  return std::make_shared<const EffectFrameCompositor>(std::move(inputs));
}

// What the worker built and installed, in order, and a gate a build can wait at.
class Journal {
 public:
  PreviewCompositorWorker::Build build(int width, bool waitAtGate = false) {
    return [this, width, waitAtGate] {
      std::unique_lock lock(mutex_);
      built_.push_back(width);
      changed_.notify_all();
      if (waitAtGate) changed_.wait(lock, [&] { return open_; });
      return compositorNamed(width);
    };
  }
  PreviewCompositorWorker::Install install() {
    return [this](std::shared_ptr<const EffectFrameCompositor> compositor, PreviewCompositorWorker::SteadyTime) {
      const std::lock_guard lock(mutex_);
      installed_.push_back(compositor->outputWidth());
      changed_.notify_all();
    };
  }
  void openGate() {
    const std::lock_guard lock(mutex_);
    open_ = true;
    changed_.notify_all();
  }
  bool waitForBuilt(std::size_t count) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, 5s, [&] { return built_.size() >= count; });
  }
  bool waitForInstalled(int width) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, 5s, [&] { return !installed_.empty() && installed_.back() == width; });
  }
  std::vector<int> built() {
    const std::lock_guard lock(mutex_);
    return built_;
  }
  std::vector<int> installed() {
    const std::lock_guard lock(mutex_);
    return installed_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool open_ = false;
  std::vector<int> built_;
  std::vector<int> installed_;
};

TEST(PreviewCompositorWorkerTest, RequestsMadeWhileOneIsBuiltGiveWayToTheNewest) {
  Journal journal;
  PreviewCompositorWorker worker(journal.install());
  worker.request(journal.build(10, true));
  ASSERT_TRUE(journal.waitForBuilt(1));
  worker.request(journal.build(11));
  worker.request(journal.build(12));
  worker.request(journal.build(13));
  journal.openGate();
  ASSERT_TRUE(journal.waitForInstalled(13));
  EXPECT_EQ(journal.built(), (std::vector<int>{10, 13}));
  EXPECT_EQ(journal.installed(), (std::vector<int>{10, 13}));
}

TEST(PreviewCompositorWorkerTest, ARequestThatFailsInstallsNothingAndTheNextStillDoes) {
  Journal journal;
  PreviewCompositorWorker worker(journal.install());
  worker.request([]() -> std::shared_ptr<const EffectFrameCompositor> { throw std::runtime_error("no camera"); });
  worker.request(journal.build(20));
  ASSERT_TRUE(journal.waitForInstalled(20));
  EXPECT_EQ(journal.installed(), (std::vector<int>{20}));
}

TEST(PreviewCompositorWorkerTest, AWorkerDestroyedDuringABuildInstallsNothingAfterwards) {
  Journal journal;
  auto worker = std::make_unique<PreviewCompositorWorker>(journal.install());
  worker->request(journal.build(30, true));
  ASSERT_TRUE(journal.waitForBuilt(1));
  worker->request(journal.build(31));
  // The destructor waits for the build under way, which waits for the gate.
  std::jthread opener([&] {
    std::this_thread::sleep_for(200ms);
    journal.openGate();
  });
  worker.reset();
  EXPECT_TRUE(journal.installed().empty());
  EXPECT_EQ(journal.built(), (std::vector<int>{30}));
}

}  // namespace preview_compositor_worker_test
}  // namespace zividadaz::render
