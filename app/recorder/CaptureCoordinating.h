#pragma once

namespace zividadaz::app {

// The recording session behind the recorder: the capture coordinator with its primary flow, which
// starts and stops recordings and takes the live input samples. The model holds it from
// construction to destruction.
class CaptureCoordinating {
 public:
  virtual ~CaptureCoordinating() = default;
};

// Records nothing.
class NoopCaptureCoordinator final : public CaptureCoordinating {};

}  // namespace zividadaz::app
