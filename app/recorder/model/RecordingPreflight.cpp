#include "app/recorder/model/RecordingPreflight.h"

#include <cmath>
#include <cstdint>
#include <string_view>

#include "engine/services/DiagnosticsMetadataKey.h"

namespace zividadaz::app {

namespace {

using PermissionState = RecorderPermissionState;

constexpr std::int64_t kDiskWarningBytes = 5'368'709'120;
constexpr std::int64_t kDiskFailureBytes = 2'147'483'648;

// "N <noun>" with an "s" unless N is 1.
std::string countedNoun(std::size_t count, std::string_view noun) {
  return std::to_string(count) + " " + std::string(noun) + (count == 1 ? "" : "s");
}

DiagnosticLevel preflightLevel(PreflightCheckStatus status) {
  switch (status) {
    case PreflightCheckStatus::pass:
      return DiagnosticLevel::info;
    case PreflightCheckStatus::warn:
      return DiagnosticLevel::warning;
    case PreflightCheckStatus::fail:
      break;
  }
  return DiagnosticLevel::error;
}

std::vector<DisplayDescriptor> displayDescriptors(const X11Screens& screens) {
  std::vector<DisplayDescriptor> displays;
  displays.reserve(screens.screens().size());
  for (const X11Screen& screen : screens.screens()) {
    // One point is one pixel on X11.
    displays.push_back(DisplayDescriptor::make(
        {screen.displayID, std::llround(screen.frame.width), std::llround(screen.frame.height), 1.0, screen.primary}));
  }
  return displays;
}

}  // namespace

RecordingPreflight::Facts RecordingPreflight::gather(const RecorderCollaborators& collaborators,
                                                     const std::filesystem::path& root, bool includeMicrophone) {
  Facts facts;
  facts.screenGranted = collaborators.screenPermissionProvider->requestAccessIfNeeded();
  if (includeMicrophone) {
    facts.microphoneGranted = collaborators.microphonePermissionProvider->requestAccessIfNeeded();
    facts.microphoneState = facts.microphoneGranted ? PermissionState::granted : PermissionState::denied;
  } else {
    switch (collaborators.microphoneAuthorization->authorizationStatus()) {
      case MicrophoneAuthorizationStatus::authorized:
        facts.microphoneState = PermissionState::granted;
        facts.microphoneGranted = true;
        break;
      case MicrophoneAuthorizationStatus::denied:
        facts.microphoneState = PermissionState::denied;
        break;
      case MicrophoneAuthorizationStatus::notDetermined:
        break;
    }
  }
  const CapabilityServicing& capabilities = *collaborators.capabilityService;
  facts.diskCapacity = capabilities.diskCapacity(root, kDiskWarningBytes, kDiskFailureBytes);
  facts.displays = displayDescriptors(collaborators.screens());
  facts.microphoneCapabilities = capabilities.microphoneCapabilities();
  facts.cameraCapabilities = capabilities.cameraCapabilities();
  return facts;
}

PreflightReport RecordingPreflight::run(const RecorderCollaborators& collaborators, const Facts& facts,
                                        std::size_t sourceCount, const std::string& sourceID,
                                        const CaptureOptions& options) {
  PreflightContext context;
  context.availableSourceCount = static_cast<std::int64_t>(sourceCount);
  context.selectedSourceID = sourceID;
  context.includeMicrophone = options.audio.includeMicrophone;
  context.screenPermissionGranted = facts.screenGranted;
  context.microphonePermissionGranted = facts.microphoneGranted;
  context.microphoneCapabilities = facts.microphoneCapabilities;
  context.diskCapacity = facts.diskCapacity;
  context.displayValidation = collaborators.displayTopologyValidator.validate(facts.displays);
  context.runtimeGuardReady = true;
  context.cameraRequired = options.camera.includeCamera;
  context.cameraCapabilities = facts.cameraCapabilities;
  return collaborators.preflightCheckRunner.run(context);
}

QString RecordingPreflight::summary(const PreflightReport& report) {
  if (!report.passed()) {
    return QString::fromStdString("Capture check found " + countedNoun(report.failures().size(), "issue") +
                                  " that need attention.");
  }
  const std::size_t warnings = report.warnings().size();
  if (warnings == 0) return QStringLiteral("Capture check complete. Everything looks ready.");
  return QString::fromStdString("Capture check complete with " + countedNoun(warnings, "warning") + ".");
}

QStringList RecordingPreflight::warnings(const PreflightReport& report) {
  QStringList warnings;
  for (const PreflightCheckResult& check : report.warnings()) warnings.push_back(QString::fromStdString(check.message));
  return warnings;
}

void RecordingPreflight::log(DiagnosticsCenter& diagnostics, const PreflightReport& report) {
  for (const PreflightCheckResult& check : report.checks) {
    StringMetadata metadata = check.metadata;
    metadata[std::string(DiagnosticsMetadataKey::status)] = std::string(rawValue(check.status));
    metadata[std::string(DiagnosticsMetadataKey::checkID)] = check.id;
    if (check.remediation) metadata[std::string(DiagnosticsMetadataKey::remediation)] = *check.remediation;
    diagnostics.log(preflightLevel(check.status), DiagnosticCategory::capturePreflight,
                    check.title + ": " + check.message, check.errorCode, std::move(metadata));
  }
}

}  // namespace zividadaz::app
