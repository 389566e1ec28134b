#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "engine/capture/camera/CameraCapturing.h"
#include "engine/capture/camera/CameraDeviceSource.h"
#include "engine/capture/camera/CameraPermissionProviding.h"
#include "engine/support/errors/RecoverableFailure.h"

namespace zividadaz {

class CameraRecordingDelegateProxy;

// Records one camera into a QuickTime movie ("camera-capture-<UUID>.mov"): H.264 pictures, no
// sound, fragmented so a killed process keeps it. The device comes from `devices` (the preferred
// one by its unique identifier, else the first listed); a recording thread of its own
// ("camera") reads, converts and writes its pictures, and the recording counts as started when
// the first picture is in the file; its start time is when that picture arrived from the device.
//
// Operations run one at a time (each holds the object's lock to its end). A stop that fails keeps
// the recording's state, so a later `cancel` tears it down and deletes the file.
class V4l2CameraCapture final : public CameraCapturing {
 public:
  V4l2CameraCapture(std::filesystem::path outputFile, CameraPermissionProviding& permissionProvider,
                    std::shared_ptr<const CameraDeviceSource> devices);
  V4l2CameraCapture(const V4l2CameraCapture&) = delete;
  V4l2CameraCapture& operator=(const V4l2CameraCapture&) = delete;
  // Stops a recording still running; its file stays.
  ~V4l2CameraCapture() override;

  // Fails with `alreadyStarted`, `permissionDenied`, `deviceUnavailable`, `unableToAddInput`
  // (the device cannot be opened or decoded), `unableToAddOutput` (no encoder for its
  // pictures), the file system's error when an old file cannot be removed, and
  // `recordingStartFailed` when the recording ends or is cancelled before its first picture
  // (its file is then removed).
  void start(const CameraCaptureOptions& options, std::stop_token cancel) override;
  // Fails with `notStarted`, or `outputMissing` / `recordingFailed` from the finish. A failed
  // finish whose file is still a readable movie is logged and its movie returned.
  CameraCaptureTrackResult stop() override;
  void cancel() noexcept override;
  // A camera that stops delivering while recording (unplugged, or a source that ends) ends its
  // movie with the pictures it gave, and this says when the last one came.
  std::optional<double> picturesEndedAt() const override;

  const std::filesystem::path& outputFile() const noexcept { return outputFile_; }

 private:
  struct Session;

  std::optional<CameraDevice> resolveCameraDevice(const std::optional<std::string>& preferredDeviceID) const;

  const std::filesystem::path outputFile_;
  CameraPermissionProviding& permissionProvider_;
  const std::shared_ptr<const CameraDeviceSource> devices_;
  const RecoverableFailureLog log_;
  mutable std::mutex lock_;
  // Present exactly while started.
  std::unique_ptr<Session> session_;
  std::optional<double> startedAt_;
  std::optional<double> picturesEndedAt_;  // of the last stopped recording
};

}  // namespace zividadaz
