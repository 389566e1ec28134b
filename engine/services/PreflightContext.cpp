#include "engine/services/PreflightContext.h"

#include <algorithm>
#include <utility>

namespace zividadaz {

PreflightContext PreflightContext::make(std::int64_t availableSourceCount, std::optional<std::string> selectedSourceID,
                                        bool includeMicrophone, bool screenPermissionGranted,
                                        bool microphonePermissionGranted,
                                        MicrophoneCapabilitySnapshot microphoneCapabilities,
                                        DiskCapacityCheck diskCapacity, DisplayValidationReport displayValidation,
                                        bool runtimeGuardReady, bool cameraRequired,
                                        CameraCapabilitySnapshot cameraCapabilities) {
  return {std::max<std::int64_t>(availableSourceCount, 0),
          std::move(selectedSourceID),
          includeMicrophone,
          screenPermissionGranted,
          microphonePermissionGranted,
          std::move(microphoneCapabilities),
          diskCapacity,
          std::move(displayValidation),
          runtimeGuardReady,
          cameraRequired,
          std::move(cameraCapabilities)};
}

}  // namespace zividadaz
