#pragma once

namespace zividadaz {

// Whether the application may record from audio inputs. Blocks until it knows.
class MicrophonePermissionProviding {
 public:
  virtual ~MicrophonePermissionProviding() = default;

  virtual bool requestAccessIfNeeded() = 0;

 protected:
  MicrophonePermissionProviding() = default;
  MicrophonePermissionProviding(const MicrophonePermissionProviding&) = default;
  MicrophonePermissionProviding& operator=(const MicrophonePermissionProviding&) = default;
};

}  // namespace zividadaz
