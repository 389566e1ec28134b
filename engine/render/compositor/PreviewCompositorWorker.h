#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>

#include "engine/render/compositor/EffectFrameCompositor.h"
#include "engine/support/errors/RecoverableFailure.h"
#include "engine/support/threads/SerialWorker.h"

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

  // Makes and installs the request waiting, if a newer one has not been taken already.
  void compose(const std::stop_token& stop);

  Install install_;
  const RecoverableFailureLog log_ = kitFailureLog("PreviewCompositorWorker");
  std::mutex mutex_;  // guards `pending_`
  // Engaged from a request until the worker takes it; one job is queued for it meanwhile.
  std::optional<Pending> pending_;
  // Last: joined before the state above goes. A stop leaves a waiting request unmade.
  SerialWorker worker_{"compose", SerialWorker::AtStop::DropsWaitingJobs};
};

}  // namespace zividadaz::render
