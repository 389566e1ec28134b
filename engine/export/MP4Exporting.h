#pragma once

#include <functional>
#include <stop_token>

#include "engine/export/ExportRequest.h"
#include "engine/export/ExportResult.h"

namespace zividadaz {

// Progress of one transcode, a fraction 0...1.
using TranscodeProgressHandler = std::function<void(double)>;

// Turns one export request into a movie file: what the reliability guard runs once per attempt.
// `FFmpegMP4Exporter` is the real one, `MockMP4Exporter` its scripted twin.
class MP4Exporting {
 public:
  virtual ~MP4Exporting() = default;

  // Transcodes `request` into its destination and returns the written file with its duration.
  // Blocks until done; `onProgress` (may be empty) is called on the calling thread only, never
  // after the call returned. A stop requested on `cancel` ends the call with
  // `ExportError` (cancelled).
  virtual ExportResult export_(const ExportRequest& request, const TranscodeProgressHandler& onProgress,
                               std::stop_token cancel) = 0;

  ExportResult export_(const ExportRequest& request) { return export_(request, {}, {}); }

 protected:
  MP4Exporting() = default;
  MP4Exporting(const MP4Exporting&) = default;
  MP4Exporting& operator=(const MP4Exporting&) = default;
};

}  // namespace zividadaz
