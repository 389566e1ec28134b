#pragma once

#include <functional>
#include <memory>

#include "app/recorder/capture/CaptureCoordinating.h"
#include "app/recorder/model/RecorderCollaborators.h"
#include "app/recorder/model/RecorderJobs.h"
#include "app/recorder/model/RecorderLifecycle.h"
#include "app/recorder/model/RecorderStatusLine.h"

namespace zividadaz::app {

// Called on the main thread when an operation that waits has ended.
using RecorderDone = std::function<void()>;

inline void finishRecorderStep(const RecorderDone& done) {
  if (done) done();
}

// What the recorder model shares with each of its roles: the collaborators (the model's defaults
// filled in), the capture coordinator, the jobs, the lifecycle and the status lines. The model owns all of them and its roles, on the main thread;
// a role's jobs are the model's, so they answer only while the model lives and its destruction
// joins them.
struct RecorderRoleContext {
  RecorderCollaborators& collaborators;
  std::shared_ptr<CaptureCoordinating> captureCoordinator;
  RecorderJobs& jobs;
  RecorderLifecycle& lifecycle;
  RecorderStatusLine& status;
};

}  // namespace zividadaz::app
