#include "engine/desktop/V4l2DeviceList.h"

#include <fcntl.h>
#include <linux/videodev2.h>
#include <sys/ioctl.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <optional>

#include "engine/support/storage/FileDescriptor.h"

namespace zividadaz::desktop {
namespace {

bool isVideoNodeName(const std::string& name) { return name.rfind("video", 0) == 0; }

std::optional<std::string> captureDeviceName(const std::filesystem::path& path) {
  // Non-blocking, so a node that is busy or something that is no device at all never waits.
  const FileDescriptor fd(::open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC));
  if (fd.get() < 0) return std::nullopt;
  v4l2_capability capability{};
  int result = 0;
  do {
    result = ::ioctl(fd.get(), VIDIOC_QUERYCAP, &capability);
  } while (result < 0 && errno == EINTR);
  if (result < 0) return std::nullopt;
  // A driver with several nodes reports the whole device in `capabilities` and this node in
  // `device_caps`; only the node's own capabilities say whether it captures.
  const std::uint32_t nodeCaps =
      (capability.capabilities & V4L2_CAP_DEVICE_CAPS) != 0 ? capability.device_caps : capability.capabilities;
  if ((nodeCaps & V4L2_CAP_VIDEO_CAPTURE) == 0) return std::nullopt;
  const auto* card = reinterpret_cast<const char*>(capability.card);
  return std::string(card, ::strnlen(card, sizeof(capability.card)));
}

}  // namespace

std::vector<V4l2CaptureDevice> listV4l2CaptureDevices(const std::filesystem::path& deviceFolder) {
  std::vector<std::filesystem::path> candidates;
  std::error_code error;
  for (std::filesystem::directory_iterator it(deviceFolder, error), end; !error && it != end; it.increment(error)) {
    if (isVideoNodeName(it->path().filename().string())) candidates.push_back(it->path());
  }
  std::sort(candidates.begin(), candidates.end());
  std::vector<V4l2CaptureDevice> devices;
  for (const auto& path : candidates) {
    if (auto name = captureDeviceName(path)) devices.push_back({path, std::move(*name)});
  }
  return devices;
}

}  // namespace zividadaz::desktop
