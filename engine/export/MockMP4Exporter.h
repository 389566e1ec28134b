#pragma once

#include <mutex>

#include "engine/export/MP4Exporting.h"

namespace zividadaz {

// The transcoder's scripted twin: touches no media. Calls numbered 1 up to `failUntilAttempt`
// (counted over its whole life, across requests) fail with `ExportError` (exportFailed) after
// reporting 0.15; later calls replace the destination with the 8 bytes "mock-mp4", report 0.15
// and 1.0, and return a 2-second result. Everything but the destination is ignored.
//
// Calls may come from any thread; the counter is kept under a lock that no callback runs under.
class MockMP4Exporter final : public MP4Exporting {
 public:
  using MP4Exporting::export_;

  // 0 or less never fails.
  explicit MockMP4Exporter(int failUntilAttempt) : failUntilAttempt_(failUntilAttempt) {}

  int failUntilAttempt() const;
  // Moves the threshold for the calls that follow.
  void setFailUntilAttempt(int attempt);

  // A destination that cannot be removed or written throws the file system's error, without
  // reporting 1.0.
  ExportResult export_(const ExportRequest& request, const TranscodeProgressHandler& onProgress,
                       std::stop_token cancel) override;

 private:
  mutable std::mutex mutex_;
  int failUntilAttempt_;
  int attemptCounter_ = 0;
};

}  // namespace zividadaz
