#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>

#include "app/recorder/capture/CaptureSourceCataloging.h"
#include "app/recorder/model/EditorWorkspaceBuilder.h"
#include "app/recorder/capture/LiveCursorStateMonitoring.h"
#include "app/recorder/capture/LiveInputEventMonitoring.h"
#include "app/recorder/capture/LogindSleepInhibitor.h"
#include "app/recorder/capture/MicrophoneAuthorizationReading.h"
#include "app/recorder/model/RecorderScheduler.h"
#include "app/recorder/stores/RecordingLauncherPersisting.h"
#include "app/recorder/capture/RecordingRuntimeGuarding.h"
#include "app/recorder/windows/RecordingWorkspaceControlling.h"
#include "app/recorder/stores/SessionProjectLocator.h"
#include "app/recorder/windows/TeleprompterControlling.h"
#include "app/recorder/x11/X11Screens.h"
#include "engine/capture/coordinator/CaptureSyncValidator.h"
#include "engine/capture/audio/MicrophonePermissionProviding.h"
#include "engine/capture/stream/ScreenCapturePermissionProviding.h"
#include "engine/capture/stream/ScreenStreamCapture.h"
#include "engine/services/CapabilityServicing.h"
#include "engine/services/DiagnosticsCenter.h"
#include "engine/services/DisplayTopologyValidator.h"
#include "engine/services/PreflightCheckRunner.h"
#include "engine/support/storage/AppFolders.h"

namespace zividadaz::app {

// Everything the recorder model is given, by name. Every pointer is required except
// `runtimeGuard` and `screenCapture`, which the model builds through its factory when absent, and
// `microphoneAuthorization`, which is then read from the PulseAudio server.
struct RecorderCollaborators {
  std::shared_ptr<CaptureSourceCataloging> sourceCatalog;
  std::shared_ptr<ScreenCapturePermissionProviding> screenPermissionProvider;
  std::shared_ptr<MicrophonePermissionProviding> microphonePermissionProvider;
  SessionProjectLocator sessionLocator{std::filesystem::path()};
  std::shared_ptr<LiveInputEventMonitoring> inputMonitor;
  std::shared_ptr<LiveCursorStateMonitoring> cursorMonitor;
  CaptureSyncValidator captureSyncValidator;
  DisplayTopologyValidator displayTopologyValidator;
  std::shared_ptr<DiagnosticsCenter> diagnosticsCenter;
  std::shared_ptr<RecordingRuntimeGuarding> runtimeGuard;
  std::shared_ptr<RecordingWorkspaceControlling> recordingWorkspaceController;
  std::shared_ptr<CapabilityServicing> capabilityService;
  PreflightCheckRunner preflightCheckRunner;
  std::shared_ptr<RecordingLauncherPersisting> launcherStore;
  std::shared_ptr<TeleprompterControlling> teleprompterController;
  std::shared_ptr<ScreenStreamCapture> screenCapture;
  std::shared_ptr<MicrophoneAuthorizationReading> microphoneAuthorization;
  // Makes the editor workspace of an opened project.
  EditorWorkspaceBuilder editorWorkspaceBuilder;

  // Where a screen capture built by the model writes its live files.
  std::filesystem::path captureFolder;
  // Creates that folder (private to the user) when missing, before each capture start; throws a
  // `FileError` when it cannot. Nothing by default.
  std::function<void()> ensureCaptureFolder = [] {};
  // The displays as they are now, for the pre-recording display check and the coordinate mapping
  // of a recording. Called on the workers and the main thread.
  std::function<X11Screens()> screens = [] { return X11Screens::queryOrEmpty(); };
  // Holds back system sleep from a recording's start to the end of its stop; none by default.
  // Called on a worker.
  std::function<LogindSleepInhibitor()> inhibitSleep = [] { return LogindSleepInhibitor(); };

  // The recorder's waits and wall clock.
  std::shared_ptr<RecorderScheduler> scheduler;
  std::function<std::chrono::system_clock::time_point()> now = std::chrono::system_clock::now;

  // The application's: the X11 and PulseAudio permission providers, the locator, launcher store
  // and capture folder of `folders`, diagnostics of 4000 entries, the sync validator on FFmpeg's
  // probe (0.75 s, 80 ms per hour), the system capability service, the Qt scheduler and the X11
  // cursor and input monitors, the X11 source catalog, the recording workspace with its control
  // strip and the teleprompter window, PulseAudio's microphone authorization, the standard
  // editor-workspace builder, the X server's displays and logind's sleep delay lock. Touches no
  // file.
  static RecorderCollaborators standard(const AppFolders& folders);
};

}  // namespace zividadaz::app
