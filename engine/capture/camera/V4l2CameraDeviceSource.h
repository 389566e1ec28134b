#pragma once

#include <filesystem>
#include <utility>

#include "engine/capture/camera/CameraDeviceSource.h"

namespace zividadaz {

// The V4L2 capture nodes of this machine, opened through libavdevice's "video4linux2" input.
// Only nodes that the listing found are ever opened, never a path from elsewhere.
class V4l2CameraDeviceSource final : public CameraDeviceSource {
 public:
  explicit V4l2CameraDeviceSource(std::filesystem::path deviceFolder = "/dev",
                                  std::filesystem::path byIdFolder = "/dev/v4l/by-id")
      : deviceFolder_(std::move(deviceFolder)), byIdFolder_(std::move(byIdFolder)) {}

  std::vector<CameraDevice> devices() const override;
  media::InputFormatContextPtr open(const CameraDevice& device) const override;

 private:
  std::filesystem::path deviceFolder_;
  std::filesystem::path byIdFolder_;
};

}  // namespace zividadaz
