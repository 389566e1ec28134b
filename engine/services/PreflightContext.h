#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/services/DeviceCapabilitySnapshot.h"
#include "engine/services/DiskCapacityCheck.h"
#include "engine/services/DisplayValidationReport.h"
#include "engine/support/values/Hasher.h"

namespace zividadaz {

// Everything the pre-recording checks know about the machine and the chosen setup, gathered by
// the caller (the capability probes and the display validation supply their parts). Plain field
// writes keep every value; only `make` clamps.
struct PreflightContext {
  // Displays and windows currently listed.
  std::int64_t availableSourceCount = 0;
  // Absent when nothing is chosen; an empty identifier counts as chosen.
  std::optional<std::string> selectedSourceID;
  bool includeMicrophone = false;
  bool screenPermissionGranted = false;
  bool microphonePermissionGranted = false;
  MicrophoneCapabilitySnapshot microphoneCapabilities;
  // For the volume that will hold the recording.
  DiskCapacityCheck diskCapacity;
  DisplayValidationReport displayValidation;
  // Whether the monitor that stops a recording on display change, sleep or permission loss runs.
  bool runtimeGuardReady = false;
  bool cameraRequired = false;
  CameraCapabilitySnapshot cameraCapabilities;

  // Replaces a negative source count by 0.
  static PreflightContext make(PreflightContext fields);

  friend bool operator==(const PreflightContext&, const PreflightContext&) = default;
};

}  // namespace zividadaz

template <>
struct std::hash<zividadaz::PreflightContext> {
  std::size_t operator()(const zividadaz::PreflightContext& context) const noexcept {
    zividadaz::Hasher hasher;
    hasher.add(context.availableSourceCount).add(context.selectedSourceID.has_value());
    if (context.selectedSourceID) hasher.add(std::string_view(*context.selectedSourceID));
    return hasher.add(context.includeMicrophone)
        .add(context.screenPermissionGranted)
        .add(context.microphonePermissionGranted)
        .addHashable(context.microphoneCapabilities)
        .addHashable(context.diskCapacity)
        .addHashable(context.displayValidation)
        .add(context.runtimeGuardReady)
        .add(context.cameraRequired)
        .addHashable(context.cameraCapabilities)
        .value();
  }
};
