// The recorder model's side of the open project's export: what the export run is given, and how
// its fields and stages reach the model's own.
#include "app/recorder/model/RecorderAppModel.h"

namespace zividadaz::app {

EditorExportRun::Host RecorderAppModel::exportHost() {
  EditorExportRun::Host host;
  host.runJob = [this](EditorExportRun::Job job) { jobs_.run(std::move(job)); };
  host.now = collaborators_.now;
  host.diagnostics = collaborators_.diagnosticsCenter;
  host.showStatus = [this](const QString& text) { setStatus(text); };
  host.showError = [this](const QString& text) { setError(text); };
  host.setBusy = [this](bool busy) { setBusy(busy); };
  host.reached = [this](EditorExportRun::Stage stage, std::optional<ExportFailureKind> failure,
                        const std::string& message) {
    switch (stage) {
      case EditorExportRun::Stage::requested:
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

void RecorderAppModel::republishExportRun() {
  const EditorExportRun* run = exportRun_.get();
  connect(run, &EditorExportRun::isExportingChanged, this, &RecorderAppModel::isExportingChanged);
  connect(run, &EditorExportRun::exportProgressChanged, this, &RecorderAppModel::exportProgressChanged);
  connect(run, &EditorExportRun::exportProgressMessageChanged, this, &RecorderAppModel::exportProgressMessageChanged);
  connect(run, &EditorExportRun::exportRecoveryMessageChanged, this, &RecorderAppModel::exportRecoveryMessageChanged);
  connect(run, &EditorExportRun::lastExportURLChanged, this, &RecorderAppModel::lastExportURLChanged);
  connect(run, &EditorExportRun::lastExportDurationChanged, this, &RecorderAppModel::lastExportDurationChanged);
}

RecorderLifecycleErrorID RecorderAppModel::exportLifecycleErrorID(ExportFailureKind kind) {
  switch (kind) {
    case ExportFailureKind::writeFailed:
      return RecorderLifecycleErrorID::errExportWriteFailed;
    case ExportFailureKind::diskFull:
      return RecorderLifecycleErrorID::errDiskSpaceLow;
    case ExportFailureKind::failed:
      break;
  }
  return RecorderLifecycleErrorID::errExportFailed;
}

}  // namespace zividadaz::app
