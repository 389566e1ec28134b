#include "engine/services/PreflightCheckRunner.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

namespace zividadaz {
namespace {

using Status = PreflightCheckStatus;

PreflightCheckResult result(std::string id, std::string title, Status status, std::string message,
                            std::optional<std::string> remediation = std::nullopt,
                            std::optional<AppErrorCode> errorCode = std::nullopt, StringMetadata metadata = {}) {
  // No settings link: Linux desktops have none to rely on, so the remediation says what to do.
  return {std::move(id),          std::move(title), status,    std::move(message), std::move(remediation),
          std::nullopt, errorCode, std::move(metadata)};
}

PreflightCheckResult captureSource(const PreflightContext& context) {
  if (context.availableSourceCount < 1 || !context.selectedSourceID) {
    return result("capture_source", "Capture Source", Status::fail, "No capture source is selected.",
                  "Refresh sources and select a display or window.", AppErrorCode::captureNoSourceSelected);
  }
  return result("capture_source", "Capture Source", Status::pass, "Capture source is available.");
}

PreflightCheckResult screenPermission(const PreflightContext& context) {
  if (context.screenPermissionGranted) {
    return result("screen_permission", "Screen Permission", Status::pass, "Screen permission is granted.");
  }
  return result("screen_permission", "Screen Permission", Status::fail, "Screen recording permission is not granted.",
                "Recording needs access to an X11 display: log in to an X11 (Xorg) session and retry.",
                AppErrorCode::capturePermissionScreenDenied);
}

PreflightCheckResult microphonePermission(const PreflightContext& context) {
  constexpr const char* kID = "microphone_permission";
  constexpr const char* kTitle = "Microphone Permission";
  if (!context.includeMicrophone) return result(kID, kTitle, Status::pass, "Microphone capture is disabled.");
  if (context.microphonePermissionGranted) {
    return result(kID, kTitle, Status::pass, "Microphone permission is granted.");
  }
  return result(kID, kTitle, Status::fail, "Microphone permission is not granted.",
                "Grant microphone permission or disable microphone capture.",
                AppErrorCode::capturePermissionMicrophoneDenied);
}

PreflightCheckResult microphoneAvailability(const PreflightContext& context) {
  constexpr const char* kID = "microphone_availability";
  constexpr const char* kTitle = "Microphone Availability";
  if (!context.includeMicrophone) return result(kID, kTitle, Status::pass, "Microphone capture is disabled.");
  if (!context.microphonePermissionGranted) {
    // The permission check already fails; the device list is not looked at.
    return result(kID, kTitle, Status::pass, "Microphone permission check will block capture before device validation.");
  }
  if (context.microphoneCapabilities.available) {
    return result(kID, kTitle, Status::pass, "Microphone input device is available.", std::nullopt, std::nullopt,
                  {{"deviceCount", std::to_string(context.microphoneCapabilities.deviceCount)}});
  }
  return result(kID, kTitle, Status::fail, "No microphone input device was detected.",
                "Connect or enable a microphone, or disable microphone capture.",
                AppErrorCode::preflightMicrophoneUnavailable);
}

PreflightCheckResult diskCapacity(const PreflightContext& context) {
  constexpr const char* kID = "disk_capacity";
  constexpr const char* kTitle = "Disk Capacity";
  const DiskCapacityCheck& disk = context.diskCapacity;
  const StringMetadata available{{"availableBytes", std::to_string(disk.availableBytes.value_or(0))}};
  switch (disk.status) {
    case DiskCapacityStatus::pass: return result(kID, kTitle, Status::pass, "Sufficient disk capacity is available.");
    case DiskCapacityStatus::warn:
      return result(kID, kTitle, Status::warn, "Disk space is low and long recordings may fail.",
                    "Free disk space before long recordings.", AppErrorCode::preflightDiskSpaceCritical, available);
    case DiskCapacityStatus::fail:
      return result(kID, kTitle, Status::fail, "Disk space is below the safe recording threshold.",
                    "Free disk space before starting recording.", AppErrorCode::preflightDiskSpaceCritical, available);
    case DiskCapacityStatus::unknown: break;
  }
  return result(kID, kTitle, Status::warn, "Disk capacity could not be determined.",
                "Verify available disk space before recording.");
}

PreflightCheckResult displayTopology(const PreflightContext& context) {
  constexpr const char* kID = "display_topology";
  constexpr const char* kTitle = "Display Topology";
  const auto& issues = context.displayValidation.issues;
  if (!context.displayValidation.passed()) {
    const auto firstError = std::find_if(issues.begin(), issues.end(), [](const ValidationIssue& issue) {
      return issue.severity == ValidationIssueSeverity::error;
    });
    return result(kID, kTitle, Status::fail,
                  firstError == issues.end() ? "Display topology validation failed." : firstError->message,
                  "Reconnect displays and retry recording.", AppErrorCode::preflightDisplayInvalid);
  }
  const auto warnings = std::count_if(issues.begin(), issues.end(), [](const ValidationIssue& issue) {
    return issue.severity == ValidationIssueSeverity::warning;
  });
  if (warnings > 0) {
    return result(kID, kTitle, Status::warn,
                  "Display topology is usable with " + std::to_string(warnings) + " warning(s).",
                  "Review display setup if quality issues occur.");
  }
  return result(kID, kTitle, Status::pass, "Display topology validation passed.");
}

PreflightCheckResult runtimeGuard(const PreflightContext& context) {
  if (context.runtimeGuardReady) {
    return result("runtime_guard", "Runtime Guard", Status::pass, "Runtime safety monitor is active.");
  }
  return result("runtime_guard", "Runtime Guard", Status::warn, "Runtime safety monitor is not fully initialized.",
                "Restart the app before long recordings.");
}

PreflightCheckResult cameraAvailability(const PreflightContext& context) {
  constexpr const char* kID = "camera_availability";
  constexpr const char* kTitle = "Camera Availability";
  if (!context.cameraRequired) return result(kID, kTitle, Status::pass, "Camera track is not required.");
  if (context.cameraCapabilities.available) {
    return result(kID, kTitle, Status::pass, "Camera device is available.", std::nullopt, std::nullopt,
                  {{"deviceCount", std::to_string(context.cameraCapabilities.deviceCount)}});
  }
  // A missing camera never blocks a recording.
  return result(kID, kTitle, Status::warn, "No camera device detected.",
                "Connect or enable a camera to use PiP capture.");
}

}  // namespace

PreflightReport PreflightCheckRunner::run(const PreflightContext& context) const {
  return {{captureSource(context), screenPermission(context), microphonePermission(context),
           microphoneAvailability(context), diskCapacity(context), displayTopology(context), runtimeGuard(context),
           cameraAvailability(context)}};
}

}  // namespace zividadaz
