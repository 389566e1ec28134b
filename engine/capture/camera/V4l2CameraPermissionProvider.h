#pragma once

#include <filesystem>
#include <utility>
#include <vector>

#include "engine/capture/camera/CameraPermissionProviding.h"

namespace zividadaz {

// Linux has no camera permission of its own; the device nodes' access rights stand in for it.
// Access is refused only when video nodes exist and every one of them refuses this user
// (EACCES, EPERM). With no node at all it is granted, so the recorder's start reports the
// missing camera instead.
class V4l2CameraPermissionProvider final : public CameraPermissionProviding {
 public:
  // `deviceFolder`: where the "video*" nodes are.
  explicit V4l2CameraPermissionProvider(std::filesystem::path deviceFolder = "/dev")
      : deviceFolder_(std::move(deviceFolder)) {}

  bool requestAccessIfNeeded() override;

 private:
  std::filesystem::path deviceFolder_;
};

// The decision on the `errno` of opening each video node (0: it opened).
bool cameraAccessAllowed(const std::vector<int>& openErrors);

}  // namespace zividadaz
