#include "engine/services/SystemCapabilityService.h"

#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <limits>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
}

#include "engine/desktop/PulseAudioHandles.h"
#include "engine/desktop/PulseAudioSourceList.h"
#include "engine/desktop/V4l2DeviceList.h"
#include "engine/support/errors/RecoverableFailure.h"

namespace zividadaz {
namespace {

constexpr std::int64_t kFourKMinimumProcessors = 8;
constexpr std::int64_t kFourKMinimumMemoryGB = 16;
constexpr std::int64_t kHevcMinimumProcessors = 6;
constexpr std::int64_t kHevcMinimumMemoryGB = 8;
// A local server answers in milliseconds; one that hangs must not stall the pre-recording checks.
constexpr std::chrono::milliseconds kPulseAudioTimeout{3000};

RecoverableFailureLog failureLog() { return kitFailureLog("SystemCapabilityService"); }

SystemCapabilityService::MachineResources::Encoder findEncoder(const char* name) {
  const AVCodec* codec = avcodec_find_encoder_by_name(name);
  if (codec == nullptr) return {};
  return {true, (codec->capabilities & AV_CODEC_CAP_HARDWARE) != 0};
}

// Free bytes for unprivileged writers; nullopt when the volume reports no block size.
std::optional<std::int64_t> availableBytes(const struct statvfs& volume) {
  const std::uint64_t blockSize = volume.f_frsize != 0 ? volume.f_frsize : volume.f_bsize;
  if (blockSize == 0) return std::nullopt;
  const std::uint64_t blocks = volume.f_bavail;
  constexpr auto kMax = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
  if (blocks > kMax / blockSize) return std::numeric_limits<std::int64_t>::max();
  return static_cast<std::int64_t>(blocks * blockSize);
}

}  // namespace

SystemCapabilityService::MachineResources SystemCapabilityService::currentMachine() {
  MachineResources machine;
  machine.processorCount = std::max<long>(::sysconf(_SC_NPROCESSORS_ONLN), 1);
  const long pages = ::sysconf(_SC_PHYS_PAGES);
  const long pageSize = ::sysconf(_SC_PAGESIZE);
  if (pages > 0 && pageSize > 0) {
    machine.physicalMemoryBytes = static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize);
  }
  machine.h264 = findEncoder("libx264");
  machine.hevc = findEncoder("libx265");
  return machine;
}

ExportCapabilitySnapshot SystemCapabilityService::evaluateExportCapabilities(const MachineResources& machine) {
  const std::int64_t processors = std::max<std::int64_t>(machine.processorCount, 1);
  const auto memoryGB = std::max<std::int64_t>(static_cast<std::int64_t>(machine.physicalMemoryBytes >> 30), 1);
  const bool hevcRule = processors >= kHevcMinimumProcessors && memoryGB >= kHevcMinimumMemoryGB;
  const bool hevcSupported = hevcRule && machine.hevc.available;
  return ExportCapabilitySnapshot::make(
      {.cpuCoreCount = processors,
       .memoryGB = memoryGB,
       .gate = ExportCapabilityGate{processors >= kFourKMinimumProcessors && memoryGB >= kFourKMinimumMemoryGB},
       .codecs = {
           {ExportCodec::h264, "high", machine.h264.available,
            machine.h264.available && machine.h264.hardwareAccelerated},
           {ExportCodec::hevc, "main", hevcSupported, hevcSupported && machine.hevc.hardwareAccelerated},
       }});
}

ExportCapabilitySnapshot SystemCapabilityService::exportCapabilities() const {
  return evaluateExportCapabilities(currentMachine());
}

CameraCapabilitySnapshot SystemCapabilityService::cameraCapabilities() const {
  std::vector<std::string> names;
  for (auto& device : desktop::listV4l2CaptureDevices(sources_.videoDeviceFolder)) {
    names.push_back(std::move(device.name));
  }
  return CameraCapabilitySnapshot::fromDeviceNames(std::move(names));
}

MicrophoneCapabilitySnapshot SystemCapabilityService::microphoneCapabilities() const {
  std::vector<std::string> names;
  try {
    for (auto& source : desktop::listPulseAudioInputSources(sources_.pulseAudioServer, kPulseAudioTimeout)) {
      names.push_back(std::move(source.description));
    }
  } catch (const desktop::PulseAudioError& error) {
    failureLog().log("microphoneCapabilities.listSources", error);
    return MicrophoneCapabilitySnapshot::fromDeviceNames({});
  }
  return MicrophoneCapabilitySnapshot::fromDeviceNames(std::move(names));
}

DiskCapacityCheck SystemCapabilityService::diskCapacity(const std::filesystem::path& location,
                                                        std::int64_t warningThresholdBytes,
                                                        std::int64_t failureThresholdBytes) const {
  struct statvfs volume {};
  if (::statvfs(location.c_str(), &volume) != 0) {
    const std::system_error error(errno, std::generic_category(), "statvfs");
    failureLog().log("diskCapacity.resourceValues", error, {{"rootPath", location.string()}});
    return DiskCapacityCheck::evaluate(std::nullopt, warningThresholdBytes, failureThresholdBytes);
  }
  return DiskCapacityCheck::evaluate(availableBytes(volume), warningThresholdBytes, failureThresholdBytes);
}

}  // namespace zividadaz
