#pragma once

#include <exception>
#include <functional>
#include <stop_token>

namespace zividadaz {

enum class AsyncExportStatus { unknown, waiting, exporting, completed, failed, cancelled };

// An export job that runs by itself once started and reports its end through a completion
// callback: the bake's `FFmpegExportSession`, or a scripted twin in tests. `progress`, `status`
// and `cancelExport` may be called from any thread while it runs.
class AsyncExportSession {
 public:
  virtual ~AsyncExportSession() = default;

  // Starts the job. `completion` is called exactly once, on any thread, after the status has
  // become final.
  virtual void exportAsynchronously(std::function<void()> completion) = 0;
  // Asks a running job to stop; it then ends cancelled.
  virtual void cancelExport() noexcept = 0;
  // 0...1.
  virtual float progress() const noexcept = 0;
  virtual AsyncExportStatus status() const noexcept = 0;
  // What made the job fail; null when it carries none.
  virtual std::exception_ptr error() const = 0;
};

// Runs a configured `session` as one blocking, cancellable call. Returns on `completed` (after a
// final report of 1.0); rethrows the session's own error when it failed with one, else throws
// `ExportError` exportFailed; a cancelled session, or `stop` requested while it runs (which sends
// `cancelExport` and waits for the session to end), throws `ExportError` cancelled.
//
// With `onProgress`, a poller thread reports the session's progress every 0.12 s while it waits or
// exports; the poller is joined before the call returns, so no report arrives afterwards. Without
// one nothing is reported. `onProgress` may be called from the poller or the calling thread.
void exportAsyncThrowing(AsyncExportSession& session, const std::function<void(float)>& onProgress,
                         std::stop_token stop);

}  // namespace zividadaz
