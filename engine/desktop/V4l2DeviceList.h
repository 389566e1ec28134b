#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace zividadaz::desktop {

// A V4L2 device node that can capture video.
struct V4l2CaptureDevice {
  std::filesystem::path path;
  // The driver's card name ("Integrated Camera").
  std::string name;

  friend bool operator==(const V4l2CaptureDevice&, const V4l2CaptureDevice&) = default;
};

// The nodes "video*" directly in `deviceFolder` (normally "/dev") that open and report video
// capture (V4L2_CAP_VIDEO_CAPTURE among the node's own capabilities), in path order. Nodes that
// cannot be opened or queried are left out; a folder that cannot be read gives none.
std::vector<V4l2CaptureDevice> listV4l2CaptureDevices(const std::filesystem::path& deviceFolder);

}  // namespace zividadaz::desktop
