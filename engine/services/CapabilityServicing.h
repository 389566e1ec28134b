#pragma once

#include <cstdint>
#include <filesystem>

#include "engine/services/ExportCapabilitySnapshot.h"
#include "engine/services/DeviceCapabilitySnapshot.h"
#include "engine/services/DiskCapacityCheck.h"

namespace zividadaz {

// The four questions the system asks the machine before it offers a feature. No operation
// throws: every failure is folded into the answer. Implementations may be called from any thread.
class CapabilityServicing {
 public:
  virtual ~CapabilityServicing() = default;

  virtual ExportCapabilitySnapshot exportCapabilities() const = 0;
  virtual CameraCapabilitySnapshot cameraCapabilities() const = 0;
  virtual MicrophoneCapabilitySnapshot microphoneCapabilities() const = 0;
  // The free-space verdict for the volume holding `location`, thresholds in bytes.
  virtual DiskCapacityCheck diskCapacity(const std::filesystem::path& location, std::int64_t warningThresholdBytes,
                                         std::int64_t failureThresholdBytes) const = 0;

 protected:
  CapabilityServicing() = default;
  CapabilityServicing(const CapabilityServicing&) = default;
  CapabilityServicing& operator=(const CapabilityServicing&) = default;
};

}  // namespace zividadaz
