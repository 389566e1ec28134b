#pragma once

#include <optional>
#include <stop_token>

#include "engine/capture/model/CameraCaptureTrackResult.h"
#include "engine/capture/model/CaptureOptions.h"

namespace zividadaz {

// A recorder of one camera into a movie of its own, one recording at a time. Calls block until
// they are done; the screen stream capture makes them one after another.
class CameraCapturing {
 public:
  virtual ~CameraCapturing() = default;

  // Begins recording; returns once the first picture is written. `cancel` ends the wait with
  // `CameraCaptureError::recordingStartFailed` wrapping `CancellationError`.
  virtual void start(const CameraCaptureOptions& options, std::stop_token cancel) = 0;
  // Ends the recording and hands back the movie with its times.
  virtual CameraCaptureTrackResult stop() = 0;
  // Ends any recording and deletes its file. Never throws.
  virtual void cancel() noexcept = 0;
  // After a `stop`: when the last picture came (wall-clock seconds since 1970), when the camera
  // stopped delivering while recording (its movie ends there); none when pictures came to the
  // stop.
  virtual std::optional<double> picturesEndedAt() const { return std::nullopt; }

 protected:
  CameraCapturing() = default;
  CameraCapturing(const CameraCapturing&) = default;
  CameraCapturing& operator=(const CameraCapturing&) = default;
};

}  // namespace zividadaz
