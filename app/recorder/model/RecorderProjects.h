#pragma once

#include <deque>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QObject>
#include <QString>

#include "app/editor/workspace/EditorWorkspaceModel.h"
#include "app/recorder/model/RecorderRoleContext.h"
#include "engine/project/EditsDocument.h"
#include "engine/project/ProjectPackage.h"

namespace zividadaz::app {

// The recorder's projects: the open editor workspace and its project, opening and saving on
// workers, whether closing the workspace would lose edits, the release of replaced workspaces
// and the recordings a dead process left. Each field signals on every assignment, also of an
// equal value. Main thread only; its file work runs as the model's jobs.
class RecorderProjects final : public QObject {
  Q_OBJECT

 public:
  // What opening a project asks of the rest of the recorder.
  struct Hooks {
    std::function<bool()> isRecording;
    // No recording runs any more: no start time, pause or markers.
    std::function<void()> clearRecordingState;
    // The recovery advice of the last export no longer applies.
    std::function<void()> clearExportRecovery;
    // An export is writing; its partial file may be in the project being opened.
    std::function<bool()> isExporting;
    // Another project is open: the last export, its progress and its advice belonged to the one
    // before. Not while an export runs.
    std::function<void()> forgetLastExport;
    // Another project is open: the check of the last take belonged to the one before.
    std::function<void()> forgetLastTake;
  };

  // An open that failed: the project's folder name as the user chose it, and the error's text
  // (which names the project's file at fault where it can).
  struct FailedOpen {
    QString project;
    QString error;

    friend bool operator==(const FailedOpen&, const FailedOpen&) = default;
  };

  // The open workspace's edits when closing it would lose them, for a worker to write first.
  struct PendingEditsSave {
    ProjectPackage package;
    EditsDocument edits;
    const EditorWorkspaceModel* workspace = nullptr;
  };

  RecorderProjects(RecorderRoleContext context, Hooks hooks);

  // Loads and opens the package on a worker, then shows it in a new editor workspace. When the
  // open workspace has edits that were not saved, they are saved first; a failed save keeps that
  // workspace and opens nothing. Refused while recording. Unsaved edits a dead process left in a
  // recovery copy are restored (and said so); partial movies a dead export left in the project's
  // exports are removed, unless an export runs.
  void open(const std::filesystem::path& folder, RecorderDone done);
  // Writes the open workspace's edits document on a worker.
  void save(RecorderDone done);
  // The open workspace's edits differ from those last read or written.
  bool hasUnsavedEdits() const;
  std::optional<PendingEditsSave> pendingEditsSave() const;
  // Main thread, once a worker has written `saved`: the workspace, if still open, is saved so far.
  void rememberEditsSaved(const std::optional<PendingEditsSave>& saved);
  void reportSaveFailure(const std::exception_ptr& error, const RecorderDone& done);
  // After a failed save held a quit: the next quit ends without the unsaved edits, and the
  // failure now says so. Nothing without a failed save.
  void warnNextQuitDiscardsEdits();

  // What the status and error lines say of the recordings a killed process left; each empty when
  // there is nothing to say.
  struct RecoveryWords {
    QString status;
    QString error;
  };

  // Saves the recordings a killed process left in the capture folder as projects on a worker, and
  // removes the empty session folders that killed starts left in `projectRoot`; then calls `then`
  // with what the lines say of the recordings.
  void recoverInterruptedRecordings(const std::filesystem::path& projectRoot, std::function<void(RecoveryWords)> then);

  // Shows `workspace` as the open project, its edits as the last loaded or saved ones; the one it
  // replaces is retired.
  void adoptEditorWorkspace(std::unique_ptr<EditorWorkspaceModel> workspace);
  // Closes the open workspace (a recording replaces it); it is retired.
  void closeEditorWorkspace();
  void setActiveProjectURL(std::optional<std::filesystem::path> url) {
    publish(activeProjectURL_, std::move(url), &RecorderProjects::activeProjectURLChanged);
  }
  void setCanExportLatestSession(bool can) {
    publish(canExportLatestSession_, can, &RecorderProjects::canExportLatestSessionChanged);
  }

  EditorWorkspaceModel* editorWorkspace() const { return editorWorkspace_.get(); }
  const std::optional<std::filesystem::path>& activeProjectURL() const { return activeProjectURL_; }
  bool canExportLatestSession() const { return canExportLatestSession_; }
  // The error of the open workspace's last save when it failed; none once a save succeeds or
  // another workspace opens.
  const std::optional<QString>& saveFailure() const { return saveFailure_; }
  bool nextQuitDiscardsEdits() const { return nextQuitDiscardsEdits_; }
  // The last open, when it failed; none once another open starts, another workspace is shown or
  // the user has gone on to something else (`forgetFailedOpen`).
  const std::optional<FailedOpen>& failedOpen() const { return failedOpen_; }
  void forgetFailedOpen() { setFailedOpen(std::nullopt); }

 signals:
  void editorWorkspaceChanged();
  void activeProjectURLChanged();
  void canExportLatestSessionChanged();
  // `saveFailure` or `nextQuitDiscardsEdits`.
  void saveFailureChanged();
  void failedOpenChanged();

 private:
  static constexpr const char* kOwner = "RecorderProjects";

  template <class T, class U>
  void publish(T& field, U&& value, void (RecorderProjects::*changed)()) {
    field = std::forward<U>(value);
    emit(this->*changed)();
  }
  // Releases a workspace no longer shown in a later turn of the event loop, its threads joined and
  // its events freed on a job.
  void retireEditorWorkspace(std::unique_ptr<EditorWorkspaceModel> workspace);
  void releaseRetiringWorkspace();
  void clearSaveFailure();
  void setFailedOpen(std::optional<FailedOpen> failure);

  RecorderRoleContext context_;
  Hooks hooks_;

  std::optional<std::filesystem::path> activeProjectURL_;
  bool canExportLatestSession_ = false;
  std::unique_ptr<EditorWorkspaceModel> editorWorkspace_;
  // Workspaces an open, a stop or a recording's start replaced, released one per turn of the event
  // loop after it; held here so that those still waiting when the model goes are released with
  // it, while everything they use still exists.
  std::deque<std::unique_ptr<EditorWorkspaceModel>> retiringWorkspaces_;
  std::optional<QString> saveFailure_;
  bool nextQuitDiscardsEdits_ = false;
  std::optional<FailedOpen> failedOpen_;
};

}  // namespace zividadaz::app
