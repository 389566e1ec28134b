#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include "engine/services/CapabilityServicing.h"

namespace zividadaz {

// Asks the operating system afresh on every call and keeps nothing: processor count and memory
// from sysconf, encoders from the FFmpeg build, cameras from V4L2 device nodes, microphones from
// the PulseAudio server, free space from statvfs.
class SystemCapabilityService final : public CapabilityServicing {
 public:
  static constexpr std::int64_t defaultDiskWarningThresholdBytes = 5'368'709'120;  // 5 GiB
  static constexpr std::int64_t defaultDiskFailureThresholdBytes = 2'147'483'648;  // 2 GiB

  // Where the devices are looked for; the defaults are the machine's own.
  struct DeviceSources {
    // The folder holding the "video*" nodes.
    std::filesystem::path videoDeviceFolder = "/dev";
    // nullopt: the server the environment names (PULSE_SERVER, else the user's own).
    std::optional<std::string> pulseAudioServer;
  };

  // What the export rules look at.
  struct MachineResources {
    std::int64_t processorCount = 1;  // logical processors
    std::uint64_t physicalMemoryBytes = 0;
    struct Encoder {
      bool available = false;
      bool hardwareAccelerated = false;
    };
    Encoder h264;  // libx264
    Encoder hevc;  // libx265
  };

  SystemCapabilityService() = default;
  explicit SystemCapabilityService(DeviceSources sources) : sources_(std::move(sources)) {}

  // 4K needs 8 processors and 16 GiB; HEVC needs 6 processors, 8 GiB and libx265; H.264 needs libx264.
  ExportCapabilitySnapshot exportCapabilities() const override;
  CameraCapabilitySnapshot cameraCapabilities() const override;
  // An unreachable server counts as no microphone (one recoverable-failure line says why).
  MicrophoneCapabilitySnapshot microphoneCapabilities() const override;
  // An unreadable volume gives `unknown` and one recoverable-failure line.
  DiskCapacityCheck diskCapacity(const std::filesystem::path& location, std::int64_t warningThresholdBytes,
                                 std::int64_t failureThresholdBytes) const override;

  // This machine's processors, memory and encoders.
  static MachineResources currentMachine();
  // The export rules over given facts: memory in whole GiB rounded down and the processor count,
  // each at least 1; an H.264 entry, then an HEVC entry.
  static ExportCapabilitySnapshot evaluateExportCapabilities(const MachineResources& machine);

 private:
  DeviceSources sources_;
};

}  // namespace zividadaz
