// The recorder model's start-up sequence and its opening and saving of projects. Files are read
// and written on workers; the main thread only publishes.
#include <QTimer>

#include <algorithm>
#include <utility>
#include <vector>

#include "app/recorder/model/RecorderAppModel.h"
#include "app/support/MainThread.h"
#include "engine/project/ProjectPackage.h"
#include "engine/services/DiagnosticsMetadataKey.h"

namespace zividadaz::app {

namespace {

// The last component of the folder as the caller named it, also when it ends in a separator.
QString folderName(const std::filesystem::path& folder) {
  std::filesystem::path name = folder.filename();
  if (name.empty()) name = folder.parent_path().filename();
  return QString::fromStdString(name.string());
}

// One line per saved take, the newest last.
QString recoveredRecordingsText(std::vector<ProjectPackage> salvaged) {
  std::ranges::stable_sort(salvaged, {}, [](const ProjectPackage& package) { return package.manifest().createdAt; });
  QStringList lines;
  for (const ProjectPackage& package : salvaged) {
    lines.append(QStringLiteral("Recovered an interrupted recording: %1.").arg(folderName(package.rootURL())));
  }
  return lines.join(QLatin1Char('\n'));
}

}  // namespace

// --- Start-up ---

void RecorderAppModel::bootstrap(Done done) {
  assertMainThread(kOwner);
  if (hasBootstrapped_ || isBootstrapping_) {
    finish(done);
    return;
  }
  isBootstrapping_ = true;

  RecordingLauncherSnapshot launcher = RecordingLauncherSnapshot::empty();
  try {
    launcher = collaborators_.launcherStore->load();
  } catch (...) {
    // An unreadable launcher state starts empty, silently.
  }

  DiagnosticsCenter& diagnostics = *collaborators_.diagnosticsCenter;
  try {
    collaborators_.sessionLocator.ensureRootDirectoryExists(projectRootURL_);
    diagnostics.log(DiagnosticLevel::info, DiagnosticCategory::appBootstrap, "Initialized project root.", std::nullopt,
                    {{"projectRoot", projectRootURL_.string()}});
  } catch (const std::exception& error) {
    setError(errorDescription(error));
    setStatus(QStringLiteral("Failed to initialize project root."));
    diagnostics.log(DiagnosticLevel::error, DiagnosticCategory::appBootstrap, "Failed to initialize project root.",
                    std::nullopt, {{"error", errorDescription(error).toStdString()}});
  }

  publish(recordingLauncherPresets_, std::move(launcher.presets), &RecorderAppModel::recordingLauncherPresetsChanged);
  publish(recentLaunchTargets_, std::move(launcher.recentTargets), &RecorderAppModel::recentLaunchTargetsChanged);
  if (launcher.lastUsedSetup) applyLauncherSetup(*launcher.lastUsedSetup);

  // Recordings a killed process left in the capture folder are saved as projects once the root
  // exists, before anything else can start a recording.
  jobs_.run([this, coordinator = captureCoordinator_, done = std::move(done)](std::stop_token) -> RecorderJobs::MainThreadStep {
    std::vector<ProjectPackage> salvaged = coordinator->salvageInterruptedRecordings();
    return [this, salvaged = std::move(salvaged), done] {
      for (const ProjectPackage& package : salvaged) {
        collaborators_.diagnosticsCenter->log(DiagnosticLevel::info, DiagnosticCategory::appBootstrap,
                                              "Saved an interrupted recording.", std::nullopt,
                                              {{std::string(DiagnosticsMetadataKey::project), package.rootURL().string()}});
      }
      const QString recovered = recoveredRecordingsText(salvaged);
      refreshPermissionStates([this, recovered, done] {
        refreshSources([this, recovered, done] { finishBootstrap(recovered, done); });
      });
    };
  });
}

void RecorderAppModel::finishBootstrap(const QString& recoveredRecordings, Done done) {
  reconcileLauncherSelectionAfterSourceRefresh();
  refreshSelectableApplications();
  // Said last, so that no start-up step's own status hides it.
  if (!recoveredRecordings.isEmpty()) setStatus(recoveredRecordings);
  lifecycle_.transition(RecorderLifecycleState::homeIdle, "app_launch_completed", std::nullopt, true);
  isBootstrapping_ = false;
  // Nothing can cancel the sequence once begun (the model's end drops it whole), so it has run.
  hasBootstrapped_ = true;
  finish(done);
}

// --- Editor workspace ---

void RecorderAppModel::adoptEditorWorkspace(std::unique_ptr<EditorWorkspaceModel> workspace) {
  workspaceSavedEdits_ = workspace->sessionModel().edits();
  // The new workspace is published before the old one goes, so no view is left on a dead one.
  std::unique_ptr<EditorWorkspaceModel> previous = std::exchange(editorWorkspace_, std::move(workspace));
  emit editorWorkspaceChanged();
  retireEditorWorkspace(std::move(previous));
}

void RecorderAppModel::retireEditorWorkspace(std::unique_ptr<EditorWorkspaceModel> workspace) {
  if (!workspace) return;
  // It goes in a turn of the event loop of its own after this step.
  retiringWorkspaces_.push_back(std::move(workspace));
  QTimer::singleShot(0, this, [this] { releaseRetiringWorkspace(); });
}

void RecorderAppModel::releaseRetiringWorkspace() {
  if (retiringWorkspaces_.empty()) return;
  std::unique_ptr<EditorWorkspaceModel> previous = std::move(retiringWorkspaces_.front());
  retiringWorkspaces_.pop_front();
  // Its threads (the preview's drawing, the movie's probe, the brand-kit library's) are joined and
  // its events, hundreds of thousands of samples in a long take, freed on a job: tens of
  // milliseconds. The model's end joins the job, so none of them outlives the application.
  auto work = std::make_shared<EditorWorkspaceModel::RetiredWork>(previous->retire());
  previous.reset();
  jobs_.run([work = std::move(work)](std::stop_token) mutable -> RecorderJobs::MainThreadStep {
    work.reset();
    return {};
  });
}

bool RecorderAppModel::hasUnsavedEdits() const {
  return editorWorkspace_ && workspaceSavedEdits_ != editorWorkspace_->sessionModel().edits();
}

std::optional<RecorderAppModel::PendingEditsSave> RecorderAppModel::pendingEditsSave() const {
  if (!hasUnsavedEdits()) return std::nullopt;
  const ObservableEditorSession& session = editorWorkspace_->sessionModel();
  return PendingEditsSave{session.package(), session.edits(), editorWorkspace_.get()};
}

void RecorderAppModel::rememberEditsSaved(const std::optional<PendingEditsSave>& saved) {
  if (saved && editorWorkspace_.get() == saved->workspace) workspaceSavedEdits_ = saved->edits;
}

void RecorderAppModel::clearRecordingState() {
  publish(recordingStartedAt_, std::nullopt, &RecorderAppModel::recordingStartedAtChanged);
  publish(isRecordingPaused_, false, &RecorderAppModel::isRecordingPausedChanged);
  pausedAt_.reset();
  accumulatedPausedDuration_ = 0;
  publish(recordingMarkers_, std::vector<double>{}, &RecorderAppModel::recordingMarkersChanged);
  publish(isRecording_, false, &RecorderAppModel::isRecordingChanged);
}

// --- Open and save ---

void RecorderAppModel::openProjectSession(const QUrl& folder) {
  openProjectSession(std::filesystem::path(folder.toLocalFile().toStdString()), Done());
}

void RecorderAppModel::openProjectSession(const std::filesystem::path& folder, Done done) {
  assertMainThread(kOwner);
  if (isRecording_) {
    setStatus(QStringLiteral("Stop recording before opening another project."));
    finish(done);
    return;
  }
  setBusy(true);

  // Edits the open workspace would lose are written before anything is read.
  jobs_.run([this, folder, pendingSave = pendingEditsSave(), builder = collaborators_.editorWorkspaceBuilder,
             done = std::move(done)](std::stop_token) -> RecorderJobs::MainThreadStep {
    if (pendingSave) {
      try {
        pendingSave->package.saveEdits(pendingSave->edits);
      } catch (...) {
        return [this, error = std::current_exception(), done] { reportSaveFailure(error, done); };
      }
    }
    const auto rememberSave = [this, pendingSave] { rememberEditsSaved(pendingSave); };
    try {
      const ProjectPackage package = ProjectPackage::load(folder);
      // Everything of the new workspace that reads files or plans is done here; shared only to
      // cross into the main thread's step, which takes it out once.
      auto prepared = std::make_shared<PreparedEditorWorkspace>(builder.prepare(ObservableEditorSession::open(package)));
      return [this, folder, prepared, rememberSave, root = package.rootURL(), done] {
        rememberSave();
        adoptEditorWorkspace(EditorWorkspaceBuilder::build(std::move(*prepared)));
        publish(activeProjectURL_, root, &RecorderAppModel::activeProjectURLChanged);
        publish(canExportLatestSession_, true, &RecorderAppModel::canExportLatestSessionChanged);
        clearRecordingState();
        lifecycle_.transition(RecorderLifecycleState::editorReady, "project_opened");
        setError(QString());
        exportRun_->clearRecoveryMessage();
        lifecycle_.clearError();
        setStatus(QStringLiteral("Opened project: ") + folderName(folder));
        setBusy(false);
        finish(done);
      };
    } catch (...) {
      return [this, rememberSave, error = std::current_exception(), done] {
        rememberSave();
        setError(errorDescription(error));
        exportRun_->clearRecoveryMessage();
        setStatus(QStringLiteral("Failed to open project."));
        setBusy(false);
        finish(done);
      };
    }
  });
}

void RecorderAppModel::reportSaveFailure(const std::exception_ptr& error, const Done& done) {
  setError(errorDescription(error));
  setStatus(QStringLiteral("Failed to save project."));
  setBusy(false);
  finish(done);
}

void RecorderAppModel::saveEditorSession(Done done) {
  assertMainThread(kOwner);
  if (!editorWorkspace_) {
    setStatus(QStringLiteral("No editor session loaded."));
    finish(done);
    return;
  }
  setBusy(true);
  const ObservableEditorSession& session = editorWorkspace_->sessionModel();
  jobs_.run([this, package = session.package(), edits = session.edits(), workspace = editorWorkspace_.get(),
             done = std::move(done)](std::stop_token) -> RecorderJobs::MainThreadStep {
    try {
      package.saveEdits(edits);
    } catch (...) {
      return [this, error = std::current_exception(), done] { reportSaveFailure(error, done); };
    }
    return [this, edits, workspace, done] {
      if (editorWorkspace_.get() == workspace) workspaceSavedEdits_ = edits;
      setError(QString());
      setStatus(QStringLiteral("Project saved."));
      setBusy(false);
      finish(done);
    };
  });
}

}  // namespace zividadaz::app
