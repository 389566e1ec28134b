#include "engine/capture/camera/V4l2CameraPermissionProvider.h"

#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <system_error>

#include "engine/support/storage/FileDescriptor.h"

namespace zividadaz {

bool cameraAccessAllowed(const std::vector<int>& openErrors) {
  if (openErrors.empty()) return true;
  return !std::all_of(openErrors.begin(), openErrors.end(), [](int error) { return error == EACCES || error == EPERM; });
}

bool V4l2CameraPermissionProvider::requestAccessIfNeeded() {
  std::vector<int> openErrors;
  std::error_code error;
  for (std::filesystem::directory_iterator it(deviceFolder_, error), end; !error && it != end; it.increment(error)) {
    if (it->path().filename().string().rfind("video", 0) != 0) continue;
    // Non-blocking, so a busy node never holds the question up.
    const FileDescriptor fd(::open(it->path().c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC));
    openErrors.push_back(fd.get() < 0 ? errno : 0);
  }
  return cameraAccessAllowed(openErrors);
}

}  // namespace zividadaz
