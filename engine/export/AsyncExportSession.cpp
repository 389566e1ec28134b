#include "engine/export/AsyncExportSession.h"

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/render/composition/ExportError.h"
#include "engine/support/threads/ThreadName.h"

namespace zividadaz {
namespace {

constexpr auto kPollInterval = std::chrono::milliseconds(120);

// The session's end, shared with its completion callback, which may outlive nothing: the call
// waits for it before returning.
struct Completion {
  std::mutex mutex;
  std::condition_variable_any changed;
  bool done = false;
};

}  // namespace

void exportAsyncThrowing(AsyncExportSession& session, const std::function<void(float)>& onProgress,
                         std::stop_token stop) {
  const auto completion = std::make_shared<Completion>();
  session.exportAsynchronously([completion] {
    {
      const std::lock_guard lock(completion->mutex);
      completion->done = true;
    }
    completion->changed.notify_all();
  });
  // Polling starts once the export has: a first round before the start would find the session
  // neither waiting nor exporting and end at once.
  std::jthread poller;
  if (onProgress) {
    poller = std::jthread([&session, &onProgress](std::stop_token pollerStop) {
      nameCurrentThread("export-progress");
      std::mutex mutex;
      std::condition_variable_any wake;
      auto deadline = std::chrono::steady_clock::now();
      while (!pollerStop.stop_requested()) {
        onProgress(session.progress());
        const AsyncExportStatus status = session.status();
        if (status != AsyncExportStatus::waiting && status != AsyncExportStatus::exporting) return;
        deadline += kPollInterval;
        std::unique_lock lock(mutex);
        wake.wait_until(lock, pollerStop, deadline, [] { return false; });
      }
    });
  }

  {
    std::unique_lock lock(completion->mutex);
    if (!completion->changed.wait(lock, stop, [&] { return completion->done; })) {
      lock.unlock();
      session.cancelExport();
      lock.lock();
      completion->changed.wait(lock, [&] { return completion->done; });
    }
  }
  poller.request_stop();
  if (poller.joinable()) poller.join();

  switch (session.status()) {
    case AsyncExportStatus::completed:
      if (onProgress) onProgress(1.0F);
      return;
    case AsyncExportStatus::failed:
      if (std::exception_ptr error = session.error()) std::rethrow_exception(error);
      throw ExportError(ExportErrorCase::exportFailed);
    case AsyncExportStatus::cancelled:
      throw ExportError(ExportErrorCase::cancelled);
    default:
      throw ExportError(ExportErrorCase::exportFailed);
  }
}

}  // namespace zividadaz
