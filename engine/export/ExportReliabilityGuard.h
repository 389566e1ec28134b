#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <stop_token>

#include "engine/export/ExportReliabilityProgress.h"
#include "engine/export/MP4Exporting.h"

namespace zividadaz {

using ExportReliabilityProgressHandler = std::function<void(const ExportReliabilityProgress&)>;
// The last word on a written output: returns when it is acceptable, throws when it is not.
using ExportOutputValidator = std::function<void(const ExportResult&)>;

// Whether `error` is the destination's own: the output file could not be created or written
// because its file system is read-only or full, or the user may not write there (EROFS, EACCES,
// ENOSPC, EDQUOT). Another attempt, or a baked intermediate, cannot mend that.
bool isDestinationFailure(const std::exception& error) noexcept;

// Whether `error` fails every transcode of the same export alike: a destination failure, or a
// source whose data is damaged (`media::DamagedMediaError`, or an `ExportSourceError` that says
// so), which every reading of it, a bake's included, reaches again.
bool failsEveryAttempt(const std::exception& error) noexcept;

// Runs one transcode up to `maxRetries` + 1 times until an output passes its checks: a duration
// that is finite and not negative, then the validator. Attempt a of T fills the progress slice
// from (a − 1) / T to a / T. A cancellation (`ExportError` cancelled, or `CancellationError`) ends
// the call at once and is never retried, and so does a failure that no attempt can avoid
// (`failsEveryAttempt`: the destination's, or a damaged source's), thrown as it came, without a
// "retrying" report; any other failure is reported as "retrying"
// and the next attempt starts at once with the same request; the last attempt's failure is thrown
// after its report.
//
// Keeps nothing between calls; calls may run on several threads at once. Reports are made on the
// calling thread, the "exporting" ones from inside the transcoder's progress callback.
class ExportReliabilityGuard {
 public:
  // A negative `maxRetries` counts as 0.
  ExportReliabilityGuard(std::shared_ptr<MP4Exporting> exporter, int maxRetries,
                         ExportOutputValidator validator = ffmpegDurationValidator);

  // Throws the last attempt's error, `ExportError` (cancelled) as it came, or a
  // `CancellationError` when `cancel` was requested before an attempt or the transcoder or
  // validator threw one.
  ExportResult exportWithRetry(const ExportRequest& request, const ExportReliabilityProgressHandler& onProgress = {},
                               std::stop_token cancel = {});

  // The default validator: the file's duration as FFmpeg reads it must be above 0.01 seconds,
  // else `ExportError` (corruptedDuration); a file that cannot be read throws its `FfmpegError`.
  // The file is never changed.
  static void ffmpegDurationValidator(const ExportResult& result);

 private:
  std::shared_ptr<MP4Exporting> exporter_;
  int maxRetries_;
  ExportOutputValidator validator_;
};

}  // namespace zividadaz
