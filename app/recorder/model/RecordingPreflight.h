#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include <QString>
#include <QStringList>

#include "app/recorder/model/RecorderCollaborators.h"
#include "app/recorder/model/RecorderSources.h"
#include "engine/capture/model/CaptureOptions.h"
#include "engine/services/PreflightReport.h"

namespace zividadaz::app {

// The checks before a recording: what a worker finds out (permissions, free disk, displays,
// devices), the report run over it on the main thread, its summary and its log lines.
struct RecordingPreflight {
  RecordingPreflight() = delete;

  // What the worker found out, published on the main thread.
  struct Facts {
    bool screenGranted = false;
    RecorderPermissionState microphoneState = RecorderPermissionState::unknown;
    bool microphoneGranted = false;
    MicrophoneCapabilitySnapshot microphoneCapabilities;
    DiskCapacityCheck diskCapacity;
    std::vector<DisplayDescriptor> displays;
    CameraCapabilitySnapshot cameraCapabilities;
  };

  // On a worker: asks for screen access (and microphone access when the take includes it, else
  // reads the microphone's authorization) and probes the disk under `root`, the displays and the
  // devices.
  static Facts gather(const RecorderCollaborators& collaborators, const std::filesystem::path& root,
                      bool includeMicrophone);
  // The report over `facts` for a take of `options` from `sourceID`, with `sourceCount` listed.
  static PreflightReport run(const RecorderCollaborators& collaborators, const Facts& facts, std::size_t sourceCount,
                             const std::string& sourceID, const CaptureOptions& options);
  static QString summary(const PreflightReport& report);
  static QStringList warnings(const PreflightReport& report);
  // One diagnostics line per check, at the check's level.
  static void log(DiagnosticsCenter& diagnostics, const PreflightReport& report);
};

}  // namespace zividadaz::app
