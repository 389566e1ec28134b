#pragma once

namespace zividadaz {

// Whether the application may record from video capture devices. Blocks until it knows.
class CameraPermissionProviding {
 public:
  virtual ~CameraPermissionProviding() = default;

  virtual bool requestAccessIfNeeded() = 0;

 protected:
  CameraPermissionProviding() = default;
  CameraPermissionProviding(const CameraPermissionProviding&) = default;
  CameraPermissionProviding& operator=(const CameraPermissionProviding&) = default;
};

}  // namespace zividadaz
