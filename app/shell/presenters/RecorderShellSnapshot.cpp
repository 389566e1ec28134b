#include "app/shell/presenters/RecorderShellSnapshot.h"

#include "app/support/MainThread.h"

namespace zividadaz::app {

namespace {

std::optional<QString> present(const QString& text) {
  return text.isNull() ? std::nullopt : std::optional<QString>(text);
}

}  // namespace

RecorderShellSnapshot RecorderShellSnapshot::capture(const RecorderAppModel& model, const EditorExportRun& exportRun,
                                                     std::chrono::system_clock::time_point now) {
  assertMainThread("RecorderShellSnapshot");
  RecorderShellSnapshot snapshot;
  snapshot.statusMessage = model.statusMessage();
  snapshot.errorMessage = present(model.errorMessage());
  snapshot.isRecording = model.isRecording();
  snapshot.isRecordingPaused = model.isRecordingPaused();
  snapshot.isBusy = model.isBusy();
  snapshot.countdownRemainingSeconds = model.countdownRemainingSeconds();
  snapshot.recordingMarkerCount = model.recordingMarkers().size();
  snapshot.screenPermission = model.screenPermission();
  snapshot.microphonePermission = model.microphonePermission();
  snapshot.includeMicrophone = model.includeMicrophone();
  snapshot.selectedCaptureMode = model.selectedCaptureMode();
  if (const std::optional<CaptureSourceOption> armed = model.armedCaptureSource()) {
    snapshot.armedSourceTitle = QString::fromStdString(armed->title);
  }
  snapshot.isExporting = exportRun.isExporting();
  snapshot.exportProgress = exportRun.exportProgress();
  snapshot.exportProgressMessage = present(exportRun.exportProgressMessage());
  snapshot.exportRecoveryMessage = present(exportRun.exportRecoveryMessage());
  snapshot.exportSourceDamaged = exportRun.lastFailure() == ExportFailureKind::damagedSource;
  snapshot.exportDamagedSource = exportRun.damagedSource();
  snapshot.exportOfAnotherProject = exportRun.project().has_value() && exportRun.project() != model.activeProjectURL();
  snapshot.preflightWarnings = model.preflightWarnings();
  snapshot.preflightSummary = present(model.preflightSummary());
  snapshot.captureValidationSummary = present(model.captureValidationSummary());
  snapshot.lifecycleError = model.lifecycleError();
  snapshot.lifecycleState = model.lifecycleState();
  snapshot.hasEditorWorkspace = model.editorWorkspace() != nullptr;
  snapshot.lastExportURL = exportRun.lastExportURL();
  const std::deque<RecorderLifecycleTransition>& moves = model.lifecycleTransitions();
  // A project opened from the editor moves the lifecycle nowhere new, so only the run tells that
  // the cancelled export belonged to the project before it.
  snapshot.exportCancelled = exportRun.project().has_value() &&
                             model.lifecycleState() == RecorderLifecycleState::editorReady && !moves.empty() &&
                             moves.back().event == "export_cancelled";
  snapshot.saveFailure = model.saveFailure();
  snapshot.failedOpen = model.failedOpen();
  snapshot.nextQuitDiscardsEdits = model.nextQuitDiscardsEdits();
  snapshot.restoredUnsavedEdits = model.restoredUnsavedEdits();
  snapshot.recordingElapsedLabel = model.recordingElapsedLabel(now);
  return snapshot;
}

}  // namespace zividadaz::app
