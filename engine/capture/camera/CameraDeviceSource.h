#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/media/FfmpegHandles.h"

namespace zividadaz {

// A camera the recorder may choose.
struct CameraDevice {
  // Stable across restarts and ports where the system gives one (the "/dev/v4l/by-id" name),
  // else the node's path.
  std::string uniqueID;
  std::filesystem::path path;

  friend bool operator==(const CameraDevice&, const CameraDevice&) = default;
};

// Where the camera recorder finds its devices and opens one as an FFmpeg input. The real one
// reads V4L2; tests give a generated picture source instead.
class CameraDeviceSource {
 public:
  virtual ~CameraDeviceSource() = default;

  // In the order the system lists them.
  virtual std::vector<CameraDevice> devices() const = 0;
  // The device opened as an input (its header read; the recorder reads its stream details).
  // Throws an `FfmpegError` when the device cannot be opened (busy, gone, refused).
  virtual media::InputFormatContextPtr open(const CameraDevice& device) const = 0;

 protected:
  CameraDeviceSource() = default;
  CameraDeviceSource(const CameraDeviceSource&) = default;
  CameraDeviceSource& operator=(const CameraDeviceSource&) = default;
};

}  // namespace zividadaz
