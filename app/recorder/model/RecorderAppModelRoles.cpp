// The recorder model's roles: how each is made over the model's collaborators, jobs, lifecycle and
// lines, what each asks of the others, and how their fields' signals become the model's.
#include "app/recorder/model/RecorderAppModel.h"

namespace zividadaz::app {

namespace {

static_assert(static_cast<int>(RecorderAppModel::PermissionState::denied) ==
              static_cast<int>(RecorderPermissionState::denied));
static_assert(static_cast<int>(RecorderAppModel::RecordingStopReason::writeFailed) ==
              static_cast<int>(RecorderStopReason::writeFailed));

RecorderLifecycleErrorID exportLifecycleErrorID(ExportFailureKind kind) {
  switch (kind) {
    case ExportFailureKind::writeFailed:
      return RecorderLifecycleErrorID::errExportWriteFailed;
    case ExportFailureKind::diskFull:
      return RecorderLifecycleErrorID::errDiskSpaceLow;
    case ExportFailureKind::damagedSource:
    case ExportFailureKind::failed:
      break;
  }
  return RecorderLifecycleErrorID::errExportFailed;
}

}  // namespace

void RecorderAppModel::makeRoles(std::shared_ptr<CaptureCoordinating> captureCoordinator) {
  status_ = std::make_unique<RecorderStatusLine>();
  const RecorderRoleContext context{collaborators_, std::move(captureCoordinator), jobs_, lifecycle_, *status_};
  // The export is asked through its hooks only when the moment comes: they are attached later.
  const auto clearExportRecovery = [this] {
    if (exportHooks_.clearRecoveryMessage) exportHooks_.clearRecoveryMessage();
  };
  const auto isExporting = [this] { return exportHooks_.isExporting && exportHooks_.isExporting(); };
  const auto forgetLastExport = [this] {
    if (exportHooks_.forgetLastExport) exportHooks_.forgetLastExport();
  };
  setup_ = std::make_unique<RecorderLauncherSetup>(
      context, RecorderLauncherSetup::Hooks{
                   [this]() -> const std::vector<CaptureSourceOption>& { return sources_->availableSources(); },
                   [this] { return take_->isRecording() || status_->isBusy(); },
                   [this] { return starter_->countdownRemainingSeconds().has_value() || take_->isRecording(); }});
  sources_ = std::make_unique<RecorderSources>(context, *setup_);
  projects_ = std::make_unique<RecorderProjects>(
      context, RecorderProjects::Hooks{[this] { return take_->isRecording(); }, [this] { take_->clear(); },
                                       clearExportRecovery, isExporting, forgetLastExport,
                                       [this] { take_->clearCaptureValidationSummary(); }});
  take_ = std::make_unique<RecordingTake>(context, *sources_, *projects_,
                                          RecordingTake::Hooks{clearExportRecovery});
  starter_ = std::make_unique<RecordingStarter>(
      context, *setup_, *sources_, *projects_, *take_,
      RecordingStarter::Hooks{isExporting, forgetLastExport, [this] { return projectRootURL_; }});
}

void RecorderAppModel::republishRoles() {
  using Self = RecorderAppModel;
  const auto pass = [this](const auto* role, auto signal, void (Self::*own)()) { connect(role, signal, this, own); };

  const RecorderStatusLine* status = status_.get();
  pass(status, &RecorderStatusLine::statusMessageChanged, &Self::statusMessageChanged);
  pass(status, &RecorderStatusLine::errorMessageChanged, &Self::errorMessageChanged);
  pass(status, &RecorderStatusLine::isBusyChanged, &Self::isBusyChanged);

  const RecorderLauncherSetup* setup = setup_.get();
  pass(setup, &RecorderLauncherSetup::recordingLauncherPresetsChanged, &Self::recordingLauncherPresetsChanged);
  pass(setup, &RecorderLauncherSetup::recentLaunchTargetsChanged, &Self::recentLaunchTargetsChanged);
  pass(setup, &RecorderLauncherSetup::selectedCaptureModeChanged, &Self::selectedCaptureModeChanged);
  pass(setup, &RecorderLauncherSetup::selectedSourceIDChanged, &Self::selectedSourceIDChanged);
  pass(setup, &RecorderLauncherSetup::selectedAreaSelectionChanged, &Self::selectedAreaSelectionChanged);
  pass(setup, &RecorderLauncherSetup::includeSystemAudioChanged, &Self::includeSystemAudioChanged);
  pass(setup, &RecorderLauncherSetup::includeMicrophoneChanged, &Self::includeMicrophoneChanged);
  pass(setup, &RecorderLauncherSetup::includeCameraChanged, &Self::includeCameraChanged);
  pass(setup, &RecorderLauncherSetup::excludedSystemAudioBundleIDsChanged, &Self::excludedSystemAudioBundleIDsChanged);
  pass(setup, &RecorderLauncherSetup::speakerNotesChanged, &Self::speakerNotesChanged);
  pass(setup, &RecorderLauncherSetup::showsTeleprompterChanged, &Self::showsTeleprompterChanged);

  const RecorderSources* sources = sources_.get();
  pass(sources, &RecorderSources::availableSourcesChanged, &Self::availableSourcesChanged);
  pass(sources, &RecorderSources::availableSystemAudioApplicationsChanged,
       &Self::availableSystemAudioApplicationsChanged);
  pass(sources, &RecorderSources::screenPermissionChanged, &Self::screenPermissionChanged);
  pass(sources, &RecorderSources::microphonePermissionChanged, &Self::microphonePermissionChanged);

  const RecorderProjects* projects = projects_.get();
  pass(projects, &RecorderProjects::editorWorkspaceChanged, &Self::editorWorkspaceChanged);
  pass(projects, &RecorderProjects::activeProjectURLChanged, &Self::activeProjectURLChanged);
  pass(projects, &RecorderProjects::canExportLatestSessionChanged, &Self::canExportLatestSessionChanged);
  pass(projects, &RecorderProjects::saveFailureChanged, &Self::saveFailureChanged);
  pass(projects, &RecorderProjects::failedOpenChanged, &Self::failedOpenChanged);

  const RecordingTake* take = take_.get();
  pass(take, &RecordingTake::isRecordingChanged, &Self::isRecordingChanged);
  pass(take, &RecordingTake::recordingStartedAtChanged, &Self::recordingStartedAtChanged);
  pass(take, &RecordingTake::isRecordingPausedChanged, &Self::isRecordingPausedChanged);
  pass(take, &RecordingTake::recordingMarkersChanged, &Self::recordingMarkersChanged);
  pass(take, &RecordingTake::captureValidationSummaryChanged, &Self::captureValidationSummaryChanged);

  const RecordingStarter* starter = starter_.get();
  pass(starter, &RecordingStarter::countdownRemainingSecondsChanged, &Self::countdownRemainingSecondsChanged);
  pass(starter, &RecordingStarter::preflightSummaryChanged, &Self::preflightSummaryChanged);
  pass(starter, &RecordingStarter::preflightWarningsChanged, &Self::preflightWarningsChanged);
}

EditorExportRun::Host RecorderAppModel::exportHost() {
  EditorExportRun::Host host;
  host.runJob = [this](EditorExportRun::Job job) { jobs_.run(std::move(job)); };
  host.now = collaborators_.now;
  host.diagnostics = collaborators_.diagnosticsCenter;
  host.showStatus = [this](const QString& text) { status_->setStatus(text); };
  host.showError = [this](const QString& text) { status_->setError(text); };
  host.setBusy = [this](bool busy) { status_->setBusy(busy); };
  host.reached = [this](EditorExportRun::Stage stage, std::optional<ExportFailureKind> failure,
                        const std::string& message) {
    using Stage = EditorExportRun::Stage;
    // Another project was opened meanwhile (the export goes on with what it took): the lifecycle is
    // that project's now, and the export's end belongs to the one it came from.
    const bool ending = stage != Stage::requested && stage != Stage::queued;
    if (ending && projects_->activeProjectURL() != exportedProject_) return;
    switch (stage) {
      case EditorExportRun::Stage::requested:
        exportedProject_ = projects_->activeProjectURL();
        // The export's own cards follow; a failed open before it is old news.
        projects_->forgetFailedOpen();
        lifecycle_.transition(RecorderLifecycleState::exportConfig, "export_requested");
        lifecycle_.clearError();
        return;
      case EditorExportRun::Stage::queued:
        lifecycle_.transition(RecorderLifecycleState::exporting, "export_queued");
        return;
      case EditorExportRun::Stage::completed:
        lifecycle_.clearError();
        lifecycle_.transition(RecorderLifecycleState::exportDone, "export_completed");
        return;
      case EditorExportRun::Stage::cancelled:
        lifecycle_.clearError();
        lifecycle_.transition(RecorderLifecycleState::editorReady, "export_cancelled");
        return;
      case EditorExportRun::Stage::failed:
        lifecycle_.raiseRecoverableError(exportLifecycleErrorID(failure.value_or(ExportFailureKind::failed)), message,
                                         RecorderLifecycleState::exportConfig);
        return;
    }
  };
  return host;
}

}  // namespace zividadaz::app
