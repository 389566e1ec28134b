#pragma once

namespace zividadaz {

// Whether the application may record the screen. Both calls block until they know and never
// throw; every failure reads as no access.
class ScreenCapturePermissionProviding {
 public:
  virtual ~ScreenCapturePermissionProviding() = default;

  virtual bool hasAccess() = 0;
  // Asks for the permission when it is missing; whether it is granted afterwards.
  virtual bool requestAccessIfNeeded() = 0;

 protected:
  ScreenCapturePermissionProviding() = default;
  ScreenCapturePermissionProviding(const ScreenCapturePermissionProviding&) = default;
  ScreenCapturePermissionProviding& operator=(const ScreenCapturePermissionProviding&) = default;
};

}  // namespace zividadaz
