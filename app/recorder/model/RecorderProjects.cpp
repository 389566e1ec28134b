#include "app/recorder/model/RecorderProjects.h"

#include <QTimer>

#include <algorithm>
#include <utility>
#include <vector>

#include "app/editor/export/ExportDestination.h"
#include "app/editor/session/EditsRecoveryKeeper.h"
#include "app/recorder/capture/KeptRecording.h"
#include "app/support/ErrorText.h"
#include "app/support/MainThread.h"
#include "engine/capture/coordinator/WaitingRecording.h"
#include "engine/export/PartialExportFile.h"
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

// The status: one line per saved take, the newest last, then one for the takes still waiting. The
// error: why each waiting take could not be saved and where its files wait, once per distinct line.
RecorderProjects::RecoveryWords recoveryWords(std::vector<ProjectPackage> salvaged,
                                              const std::vector<WaitingRecording>& waiting,
                                              const std::filesystem::path& captureFolder) {
  std::ranges::stable_sort(salvaged, {}, [](const ProjectPackage& package) { return package.manifest().createdAt; });
  QStringList status;
  for (const ProjectPackage& package : salvaged) {
    status.append(QStringLiteral("Recovered an interrupted recording: %1.").arg(folderName(package.rootURL())));
  }
  if (waiting.size() == 1) status.append(QStringLiteral("An interrupted recording could not be saved as a project."));
  if (waiting.size() > 1) {
    status.append(QStringLiteral("%1 interrupted recordings could not be saved as projects.").arg(waiting.size()));
  }
  QStringList errors;
  const KeptRecording kept{captureFolder, false, true};
  for (const WaitingRecording& recording : waiting) {
    const QString line = QString::fromStdString(kept.appendedTo(errorText(recording.error).toStdString()));
    if (!errors.contains(line)) errors.append(line);
  }
  return {status.join(QLatin1Char('\n')), errors.join(QLatin1Char('\n'))};
}

}  // namespace

RecorderProjects::RecorderProjects(RecorderRoleContext context, Hooks hooks)
    : context_(context), hooks_(std::move(hooks)) {}

void RecorderProjects::recoverInterruptedRecordings(const std::filesystem::path& projectRoot,
                                                    std::function<void(RecoveryWords)> then) {
  context_.jobs.run([this, coordinator = context_.captureCoordinator, locator = context_.collaborators.sessionLocator,
                     projectRoot, then = std::move(then)](std::stop_token) -> RecorderJobs::MainThreadStep {
    InterruptedRecordings recordings = coordinator->salvageInterruptedRecordings();
    // After the salvage, which may have written into such a folder.
    locator.removeEmptySessionFolders(projectRoot);
    return [this, recordings = std::move(recordings), then] {
      DiagnosticsCenter& diagnostics = *context_.collaborators.diagnosticsCenter;
      for (const ProjectPackage& package : recordings.saved) {
        diagnostics.log(DiagnosticLevel::info, DiagnosticCategory::appBootstrap, "Saved an interrupted recording.",
                        std::nullopt, {{std::string(DiagnosticsMetadataKey::project), package.rootURL().string()}});
      }
      for (const WaitingRecording& recording : recordings.waiting) {
        diagnostics.log(DiagnosticLevel::error, DiagnosticCategory::appBootstrap,
                        "Failed to save an interrupted recording.", std::nullopt,
                        {{std::string(DiagnosticsMetadataKey::project), recording.projectURL.string()},
                         {"error", errorText(recording.error).toStdString()}});
      }
      then(recoveryWords(recordings.saved, recordings.waiting, context_.collaborators.captureFolder));
    };
  });
}

// --- Editor workspace ---

void RecorderProjects::adoptEditorWorkspace(std::unique_ptr<EditorWorkspaceModel> workspace) {
  clearSaveFailure();
  setFailedOpen(std::nullopt);
  // The new workspace is published before the old one goes, so no view is left on a dead one.
  std::unique_ptr<EditorWorkspaceModel> previous = std::exchange(editorWorkspace_, std::move(workspace));
  emit editorWorkspaceChanged();
  retireEditorWorkspace(std::move(previous));
}

void RecorderProjects::closeEditorWorkspace() {
  std::unique_ptr<EditorWorkspaceModel> previous = std::exchange(editorWorkspace_, nullptr);
  emit editorWorkspaceChanged();
  retireEditorWorkspace(std::move(previous));
  clearSaveFailure();
  setFailedOpen(std::nullopt);
}

void RecorderProjects::retireEditorWorkspace(std::unique_ptr<EditorWorkspaceModel> workspace) {
  if (!workspace) return;
  // It goes in a turn of the event loop of its own after this step.
  retiringWorkspaces_.push_back(std::move(workspace));
  QTimer::singleShot(0, this, [this] { releaseRetiringWorkspace(); });
}

void RecorderProjects::releaseRetiringWorkspace() {
  if (retiringWorkspaces_.empty()) return;
  std::unique_ptr<EditorWorkspaceModel> previous = std::move(retiringWorkspaces_.front());
  retiringWorkspaces_.pop_front();
  // Its threads (the preview's drawing, the movie's probe, the brand-kit library's) are joined and
  // its events, hundreds of thousands of samples in a long take, freed on a job: tens of
  // milliseconds. The model's end joins the job, so none of them outlives the application.
  auto work = std::make_shared<EditorWorkspaceModel::RetiredWork>(previous->retire());
  previous.reset();
  context_.jobs.run([work = std::move(work)](std::stop_token) mutable -> RecorderJobs::MainThreadStep {
    work.reset();
    return {};
  });
}

bool RecorderProjects::hasUnsavedEdits() const { return editorWorkspace_ && editorWorkspace_->hasUnsavedEdits(); }

std::optional<RecorderProjects::PendingEditsSave> RecorderProjects::pendingEditsSave() const {
  if (!hasUnsavedEdits()) return std::nullopt;
  const ObservableEditorSession& session = editorWorkspace_->sessionModel();
  return PendingEditsSave{session.package(), session.edits(), editorWorkspace_.get()};
}

void RecorderProjects::rememberEditsSaved(const std::optional<PendingEditsSave>& saved) {
  if (saved && editorWorkspace_.get() == saved->workspace) editorWorkspace_->markEditsSaved(saved->edits);
}

void RecorderProjects::clearSaveFailure() {
  if (!saveFailure_ && !nextQuitDiscardsEdits_) return;
  saveFailure_.reset();
  nextQuitDiscardsEdits_ = false;
  emit saveFailureChanged();
}

void RecorderProjects::setFailedOpen(std::optional<FailedOpen> failure) {
  if (failure == failedOpen_) return;
  failedOpen_ = std::move(failure);
  emit failedOpenChanged();
}

void RecorderProjects::warnNextQuitDiscardsEdits() {
  if (!saveFailure_) return;
  nextQuitDiscardsEdits_ = true;
  emit saveFailureChanged();
}

// --- Open and save ---

void RecorderProjects::open(const std::filesystem::path& folder, RecorderDone done) {
  assertMainThread(kOwner);
  if (hooks_.isRecording()) {
    context_.status.setStatus(QStringLiteral("Stop recording before opening another project."));
    finishRecorderStep(done);
    return;
  }
  context_.status.setBusy(true);
  setFailedOpen(std::nullopt);

  // Edits the open workspace would lose are written before anything is read.
  context_.jobs.run([this, folder, pendingSave = pendingEditsSave(),
                     builder = context_.collaborators.editorWorkspaceBuilder,
                     keepsPartialExports = hooks_.isExporting && hooks_.isExporting(),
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
      std::unique_ptr<ObservableEditorSession> session = ObservableEditorSession::open(package);
      std::optional<EditsDocument> savedEdits = EditsRecoveryKeeper::restore(*session);
      // None of them can be the running export's own.
      if (!keepsPartialExports) PartialExportFile::removeLeftovers(ExportDestination::folder(package.rootURL()));
      // Everything of the new workspace that reads files or plans is done here; shared only to
      // cross into the main thread's step, which takes it out once.
      auto prepared = std::make_shared<PreparedEditorWorkspace>(builder.prepare(std::move(session)));
      prepared->savedEdits = std::move(savedEdits);
      return [this, folder, prepared, rememberSave, root = package.rootURL(), done] {
        const bool restored = prepared->savedEdits.has_value();
        const bool another = activeProjectURL_ != root;
        rememberSave();
        adoptEditorWorkspace(EditorWorkspaceBuilder::build(std::move(*prepared)));
        setActiveProjectURL(root);
        setCanExportLatestSession(true);
        hooks_.clearRecordingState();
        context_.lifecycle.transition(RecorderLifecycleState::editorReady, "project_opened");
        context_.status.setError(QString());
        // A take's check and an export's cards belong to the project they came from.
        if (another) hooks_.forgetLastTake();
        if (another && !(hooks_.isExporting && hooks_.isExporting())) {
          hooks_.forgetLastExport();
        } else {
          hooks_.clearExportRecovery();
        }
        context_.lifecycle.clearError();
        context_.status.setStatus(QStringLiteral("Opened project: ") + folderName(folder) +
                                  (restored ? QStringLiteral(". Restored unsaved edits.") : QString()));
        context_.status.setBusy(false);
        finishRecorderStep(done);
      };
    } catch (...) {
      return [this, folder, rememberSave, error = std::current_exception(), done] {
        rememberSave();
        // Said on the card that heads whichever tab the user is on, naming the project.
        setFailedOpen(FailedOpen{folderName(folder), errorText(error)});
        context_.status.setError(errorText(error));
        hooks_.clearExportRecovery();
        context_.status.setStatus(QStringLiteral("Failed to open project."));
        context_.status.setBusy(false);
        finishRecorderStep(done);
      };
    }
  });
}

void RecorderProjects::reportSaveFailure(const std::exception_ptr& error, const RecorderDone& done) {
  const QString description = errorText(error);
  if (editorWorkspace_) {
    saveFailure_ = description;
    emit saveFailureChanged();
  }
  context_.status.setError(description);
  context_.status.setStatus(QStringLiteral("Failed to save project."));
  context_.status.setBusy(false);
  finishRecorderStep(done);
}

void RecorderProjects::save(RecorderDone done) {
  assertMainThread(kOwner);
  if (!editorWorkspace_) {
    context_.status.setStatus(QStringLiteral("No editor session loaded."));
    finishRecorderStep(done);
    return;
  }
  context_.status.setBusy(true);
  const ObservableEditorSession& session = editorWorkspace_->sessionModel();
  context_.jobs.run([this, package = session.package(), edits = session.edits(), workspace = editorWorkspace_.get(),
                     done = std::move(done)](std::stop_token) -> RecorderJobs::MainThreadStep {
    try {
      package.saveEdits(edits);
    } catch (...) {
      return [this, error = std::current_exception(), done] { reportSaveFailure(error, done); };
    }
    return [this, edits, workspace, done] {
      if (editorWorkspace_.get() == workspace) {
        editorWorkspace_->markEditsSaved(edits);
        clearSaveFailure();
      }
      context_.status.setError(QString());
      context_.status.setStatus(QStringLiteral("Project saved."));
      context_.status.setBusy(false);
      finishRecorderStep(done);
    };
  });
}

}  // namespace zividadaz::app
