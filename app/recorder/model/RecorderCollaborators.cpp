#include "app/recorder/model/RecorderCollaborators.h"

#include "app/recorder/stores/FileRecordingLauncherStore.h"
#include "app/recorder/model/QtRecorderScheduler.h"
#include "app/recorder/windows/RecordingWorkspaceController.h"
#include "app/recorder/windows/TeleprompterWindowController.h"
#include "app/recorder/x11/X11LiveCursorStateMonitor.h"
#include "app/recorder/x11/X11LiveInputEventMonitor.h"
#include "app/recorder/x11/X11SourceCatalog.h"
#include "engine/capture/coordinator/FFmpegCaptureMediaProbe.h"
#include "engine/capture/audio/PulseAudioMicrophonePermissionProvider.h"
#include "engine/capture/stream/X11ScreenCapturePermissionProvider.h"
#include "engine/services/SystemCapabilityService.h"

namespace zividadaz::app {

RecorderCollaborators RecorderCollaborators::standard(const AppFolders& folders) {
  RecorderCollaborators collaborators;
  collaborators.sourceCatalog = std::make_shared<X11SourceCatalog>(CaptureApplicationExclusionRule::currentProcess());
  collaborators.screenPermissionProvider = std::make_shared<X11ScreenCapturePermissionProvider>();
  collaborators.microphonePermissionProvider = std::make_shared<PulseAudioMicrophonePermissionProvider>();
  collaborators.sessionLocator = SessionProjectLocator(folders);
  collaborators.inputMonitor = std::make_shared<X11LiveInputEventMonitor>();
  collaborators.cursorMonitor = std::make_shared<X11LiveCursorStateMonitor>();
  collaborators.captureSyncValidator = CaptureSyncValidator::make({std::make_shared<FFmpegCaptureMediaProbe>(), 0.75, 80});
  collaborators.diagnosticsCenter = std::make_shared<DiagnosticsCenter>(4000);
  auto teleprompter = std::make_shared<TeleprompterWindowController>();
  auto workspace = std::make_shared<RecordingWorkspaceController>();
  workspace->teleprompter = teleprompter;
  collaborators.recordingWorkspaceController = workspace;
  collaborators.capabilityService = std::make_shared<SystemCapabilityService>();
  collaborators.launcherStore =
      std::make_shared<FileRecordingLauncherStore>(FileRecordingLauncherStore::defaultFilePath(folders));
  collaborators.teleprompterController = teleprompter;
  collaborators.microphoneAuthorization = std::make_shared<PulseAudioMicrophoneAuthorization>();
  collaborators.editorWorkspaceBuilder = EditorWorkspaceBuilder::standard(folders);
  collaborators.captureFolder = folders.captureFolder();
  collaborators.ensureCaptureFolder = [folders] { folders.ensureCaptureFolder(); };
  collaborators.scheduler = std::make_shared<QtRecorderScheduler>();
  collaborators.inhibitSleep = &LogindSleepInhibitor::whileWritingRecording;
  return collaborators;
}

}  // namespace zividadaz::app
