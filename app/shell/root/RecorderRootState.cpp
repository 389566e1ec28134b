#include "app/shell/root/RecorderRootState.h"

#include <QPointer>

#include <utility>

#include "app/editor/workspace/ApplicationWorkspaceServices.h"
#include "app/editor/detached/EditorPreviewWindowController.h"
#include "app/recorder/windows/AreaCaptureSelectionController.h"
#include "app/recorder/windows/EditorCaptureWorkspaceController.h"
#include "app/recorder/stores/FileRecordingLauncherStore.h"
#include "app/recorder/model/RecorderAppModel.h"
#include "app/recorder/model/RecorderExportRun.h"
#include "app/recorder/windows/RecordingWorkspaceController.h"
#include "app/recorder/windows/TeleprompterWindowController.h"
#include "app/shortcuts/FileShortcutConfigurationStore.h"
#include "app/shortcuts/ShortcutManager.h"
#include "app/support/MainThread.h"
#include "engine/services/BrandKitStore.h"
#include "engine/services/SystemCapabilityService.h"

namespace zividadaz::app {

RecorderRootState::RecorderRootState(const AppFolders& folders, RecorderRootPlatform platform)
    : commands_(std::move(platform.commands)) {
  assertMainThread("RecorderRootState");
  // Window controllers: none opens a window until asked.
  recordingWorkspaceController_ = std::make_shared<RecordingWorkspaceController>();
  previewWindowController_ = std::make_shared<EditorPreviewWindowController>();
  teleprompterController_ = std::make_shared<TeleprompterWindowController>();
  recordingWorkspaceController_->teleprompter = teleprompterController_;
  areaCaptureSelectionController_ = std::make_shared<AreaCaptureSelectionController>();

  // The only file read while the graph is built.
  shortcutManager_ = std::make_unique<ShortcutManager>(
      std::make_unique<FileShortcutConfigurationStore>(FileShortcutConfigurationStore::defaultFilePath(folders)));

  RecorderCollaborators collaborators;
  collaborators.recordingWorkspaceController =
      std::make_shared<EditorCaptureWorkspaceController>(recordingWorkspaceController_, previewWindowController_);
  collaborators.launcherStore =
      std::make_shared<FileRecordingLauncherStore>(FileRecordingLauncherStore::defaultFilePath(folders));
  const CaptureApplicationExclusionRule ownProcess = CaptureApplicationExclusionRule::currentProcess();
  collaborators.screenPermissionProvider = platform.makeScreenPermissionProvider();
  collaborators.microphonePermissionProvider = platform.makeMicrophonePermissionProvider();
  collaborators.sessionLocator = SessionProjectLocator(folders);
  collaborators.inputMonitor = platform.makeInputMonitor();
  collaborators.cursorMonitor = platform.makeCursorMonitor(kCursorPollInterval);
  collaborators.captureSyncValidator =
      platform.makeCaptureSyncValidator(kMaxTrackDriftSeconds, kMaxCameraDriftMillisecondsPerHour);
  collaborators.diagnosticsCenter = platform.makeDiagnosticsCenter(kDiagnosticsMaxEntries);
  collaborators.capabilityService = platform.makeCapabilityService();
  collaborators.sourceCatalog = platform.makeSourceCatalog(ownProcess);
  collaborators.teleprompterController = teleprompterController_;
  collaborators.microphoneAuthorization = platform.makeMicrophoneAuthorization();
  collaborators.scheduler = platform.makeScheduler();
  // Logind holds back a suspend while a stop begun on its notice finishes writing the recording.
  if (platform.makeSleepInhibitor) collaborators.inhibitSleep = std::move(platform.makeSleepInhibitor);
  collaborators.captureFolder = folders.captureFolder();
  // Made before each start: the first recording would otherwise find no folder for its movie.
  collaborators.ensureCaptureFolder = [folders] { folders.ensureCaptureFolder(); };
  // Each opened project plays with sound and draws its preview with the export's compositor.
  collaborators.editorWorkspaceBuilder.makeServices = [brandKits = BrandKitStore::defaultStorePath(folders)] {
    return applicationWorkspaceServices(
        std::make_shared<SystemCapabilityService>(),
        std::make_shared<BrandKitStore>(brandKits, [] { return std::chrono::system_clock::now(); }));
  };

  // The model makes the screen capture, the coordinator (12 s to start and to stop) and the runtime
  // guard; its factory also makes the exporter (2 retries; camera transitions 0.22 and at least
  // 0.12 s) of the export run beside it.
  model_ = std::make_unique<RecorderAppModel>(std::move(collaborators), platform.recorder);
  exportRun_ = makeRecorderExportRun(*model_, platform.recorder.makeOneClickExporter(RecorderExporterSettings{}));

  // The strip's Stop reaches the model only while it exists: the model holds the controller, so a
  // strong reference back would be a cycle.
  recordingWorkspaceController_->stopAction = [model = QPointer<RecorderAppModel>(model_.get()),
                                               stop = commands_.stopRecording] {
    if (model && stop) stop(*model);
  };
}

RecorderRootState::~RecorderRootState() = default;

}  // namespace zividadaz::app
