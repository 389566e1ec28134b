#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <thread>

#include "engine/render/compositor/EffectFrameCompositor.h"

namespace zividadaz::render {

// Makes the preview's compositors on a thread of its own (`compose`), so an edit costs its owner
// no more than handing over a recipe. The newest request wins: one that arrives while another is
// being made replaces any request still waiting, and compositors are installed in the order their
// requests came, so an older one never follows a newer. A request that throws is logged and
// installs nothing; the one installed before it stays.
//
// Public methods are called from one owning thread (the editor's model) and never wait for a
// compositor. `install` runs on `compose`. The destructor stops and joins the thread: nothing is
// installed after it returned.
class PreviewCompositorWorker {
 public:
  using SteadyTime = std::chrono::steady_clock::time_point;
  // Makes the compositor of one request.
  using Build = std::function<std::shared_ptr<const EffectFrameCompositor>()>;
  // Takes each finished compositor with the time its request was made (where the edit began).
  using Install = std::function<void(std::shared_ptr<const EffectFrameCompositor>, SteadyTime asked)>;

  explicit PreviewCompositorWorker(Install install);
  PreviewCompositorWorker(const PreviewCompositorWorker&) = delete;
  PreviewCompositorWorker& operator=(const PreviewCompositorWorker&) = delete;
  ~PreviewCompositorWorker();

  // Queues `build` in place of any request not yet started.
  void request(Build build);

 private:
  struct Pending {
    Build build;
    SteadyTime asked;
  };

  void compose(std::stop_token stop);

  Install install_;
  std::mutex mutex_;  // guards `pending_`
  std::condition_variable_any changed_;
  std::optional<Pending> pending_;
  std::jthread thread_;  // last: joined before the state above goes
};

}  // namespace zividadaz::render
