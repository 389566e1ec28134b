#pragma once

#include <array>
#include <chrono>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariant>

#include "app/editor/export/EditorExportRun.h"
#include "app/editor/workspace/EditorWorkspaceModel.h"
#include "app/recorder/capture/CaptureSourceOption.h"
#include "app/recorder/model/RecorderAppModelFactory.h"
#include "app/recorder/model/RecorderCollaborators.h"
#include "app/recorder/model/RecorderJobs.h"
#include "app/recorder/model/RecorderLauncherSetup.h"
#include "app/recorder/model/RecorderLifecycle.h"
#include "app/recorder/model/RecorderProjects.h"
#include "app/recorder/model/RecorderSources.h"
#include "app/recorder/model/RecorderStatusLine.h"
#include "app/recorder/model/RecordingStarter.h"
#include "app/recorder/model/RecordingTake.h"
#include "app/recorder/stores/RecordingLauncherSelectableApplication.h"
#include "app/recorder/stores/RecordingLauncherSnapshot.h"
#include "engine/support/errors/AppErrorCode.h"
#include "engine/support/ids/Uuid.h"

namespace zividadaz::app {

// The one model of the recorder: what the main window, the settings window and the tray item
// show, and every collaborator of a recording. A face over its roles, each in a class of its own:
// the launcher setup (`RecorderLauncherSetup`), sources and permissions (`RecorderSources`),
// projects (`RecorderProjects`), the road to a recording (`RecordingStarter`) and the running take
// and its stop (`RecordingTake`); the status lines (`RecorderStatusLine`) and the lifecycle are
// shared by all of them. The editor's export of the open project (`EditorExportRun`) is owned and
// started beside the model: it runs as one of the model's jobs and reports to its lines and
// lifecycle (`exportHost`), and the model asks it only through the hooks it is given.
//
// Every published field has a typed getter and a change signal emitted on every assignment, also
// of an equal value: the roles signal and the model passes each signal on. Optional texts read as
// a null QString when absent. Overlapping work is kept apart by the roles' flags, never by locks:
// the model and every role live on the Qt main thread and assert it. Blocking work runs as the
// model's jobs (`RecorderJobs`, the export's included), whose answers come back to the main thread
// only while the model lives; timed waits go through the injected scheduler.
//
// Construction reads and writes no file, asks for no permission and starts nothing. Destruction
// stops the monitors and the runtime guard, drops every pending wait, asks the export to stop and
// cancels and joins every job, so nothing of the model or its roles runs after it is gone.
class RecorderAppModel final : public QObject {
  Q_OBJECT
  Q_PROPERTY(QString selectedCaptureMode READ selectedCaptureModeText WRITE setSelectedCaptureModeText NOTIFY
                 selectedCaptureModeChanged)
  Q_PROPERTY(QString selectedSourceID READ selectedSourceID WRITE setSelectedSourceID NOTIFY selectedSourceIDChanged)
  Q_PROPERTY(bool includeSystemAudio READ includeSystemAudio WRITE setIncludeSystemAudio NOTIFY includeSystemAudioChanged)
  Q_PROPERTY(bool includeMicrophone READ includeMicrophone WRITE setIncludeMicrophone NOTIFY includeMicrophoneChanged)
  Q_PROPERTY(bool includeCamera READ includeCamera WRITE setIncludeCamera NOTIFY includeCameraChanged)
  Q_PROPERTY(QStringList excludedSystemAudioBundleIDs READ excludedSystemAudioBundleIDs WRITE
                 setExcludedSystemAudioBundleIDs NOTIFY excludedSystemAudioBundleIDsChanged)
  Q_PROPERTY(QString speakerNotes READ speakerNotes WRITE setSpeakerNotes NOTIFY speakerNotesChanged)
  Q_PROPERTY(bool showsTeleprompter READ showsTeleprompter WRITE setShowsTeleprompter NOTIFY showsTeleprompterChanged)
  Q_PROPERTY(PermissionState screenPermission READ screenPermission NOTIFY screenPermissionChanged)
  Q_PROPERTY(PermissionState microphonePermission READ microphonePermission NOTIFY microphonePermissionChanged)
  Q_PROPERTY(bool isRecording READ isRecording NOTIFY isRecordingChanged)
  Q_PROPERTY(bool isBusy READ isBusy NOTIFY isBusyChanged)
  Q_PROPERTY(QString statusMessage READ statusMessage NOTIFY statusMessageChanged)
  Q_PROPERTY(QVariant countdownRemainingSeconds READ countdownRemainingSecondsValue NOTIFY
                 countdownRemainingSecondsChanged)
  Q_PROPERTY(QString lifecycleState READ lifecycleStateText NOTIFY lifecycleStateChanged)
  Q_PROPERTY(QString activeProjectURL READ activeProjectURLText NOTIFY activeProjectURLChanged)
  Q_PROPERTY(bool isRecordingPaused READ isRecordingPaused NOTIFY isRecordingPausedChanged)
  Q_PROPERTY(bool canExportLatestSession READ canExportLatestSession NOTIFY canExportLatestSessionChanged)
  Q_PROPERTY(zividadaz::app::EditorWorkspaceModel* editorWorkspace READ editorWorkspace NOTIFY editorWorkspaceChanged)
  Q_PROPERTY(QString captureValidationSummary READ captureValidationSummary NOTIFY captureValidationSummaryChanged)
  Q_PROPERTY(QString preflightSummary READ preflightSummary NOTIFY preflightSummaryChanged)
  Q_PROPERTY(QStringList preflightWarnings READ preflightWarnings NOTIFY preflightWarningsChanged)
  Q_PROPERTY(QString projectRootURL READ projectRootURLText NOTIFY projectRootURLChanged)
  Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY errorMessageChanged)

 public:
  // The model's view of a permission; `unknown` until asked or known.
  enum class PermissionState { unknown, granted, denied };
  Q_ENUM(PermissionState)

  // Why a recording is stopped: by the user, by the runtime guard's three events, or because the
  // capture coordinator said the take cannot go on (its source is gone, its files cannot be written).
  enum class RecordingStopReason {
    manual,
    displayConfigurationChanged,
    systemWillSleep,
    permissionRevoked,
    sourceLost,
    storageFull,
    writeFailed,
  };
  Q_ENUM(RecordingStopReason)

  // Throws `std::invalid_argument` naming a required collaborator that is missing.
  explicit RecorderAppModel(RecorderCollaborators collaborators,
                            const RecorderAppModelFactory& factory = RecorderAppModelFactory::standard(),
                            QObject* parent = nullptr);
  ~RecorderAppModel() override;

  // Called on the main thread when an operation that waits has ended.
  using Done = RecorderDone;

  // The wait before each of the three attempts to list the capture sources.
  static constexpr std::array<std::chrono::nanoseconds, 3> kSourceLoadRetryDelays = RecorderSources::kRetryDelays;

  // The text under which any error reaches `errorMessage` or a status line: its own message.
  static QString errorDescription(const std::exception& error);
  static QString errorDescription(const std::exception_ptr& error);
  // The code under which an error is logged: the error's own (a structured error's included).
  static AppErrorCode appErrorCode(const std::exception_ptr& error);

  // --- Start-up ---
  // Once per model: loads the launcher state, creates the project root, restores the presets,
  // recent targets and last-used setup, saves the recordings a dead process left, refreshes both
  // permissions and the sources, and logs the launch. Saves nothing. A call while it runs or after
  // it has run does nothing.
  void bootstrap(Done done);
  Q_INVOKABLE void bootstrap() { bootstrap(Done()); }

  // --- Sources and permissions (RecorderSources) ---
  void refreshSources(Done done) { sources_->refresh(std::move(done)); }
  Q_INVOKABLE void refreshSources() { refreshSources(Done()); }
  // Lists the sources again without a word on the status line, for windows that came or went;
  // see RecorderSources::relist.
  void relistSources() { sources_->relist(); }
  void requestScreenPermission(Done done) { sources_->requestScreenPermission(std::move(done)); }
  Q_INVOKABLE void requestScreenPermission() { requestScreenPermission(Done()); }
  void requestMicrophonePermission(Done done) { sources_->requestMicrophonePermission(std::move(done)); }
  Q_INVOKABLE void requestMicrophonePermission() { requestMicrophonePermission(Done()); }
  // Linux has no settings pane to open for either: the status line says what to do instead.
  Q_INVOKABLE void openScreenRecordingSettings() { sources_->openScreenRecordingSettings(); }
  Q_INVOKABLE void openMicrophoneSettings() { sources_->openMicrophoneSettings(); }

  // --- Launcher setup (RecorderLauncherSetup) ---
  // The listed source whose id is `selectedSourceID`.
  std::optional<CaptureSourceOption> selectedSource() const { return setup_->selectedSource(); }
  // What a recording would capture now: the selected source, or the armed area as a source.
  std::optional<CaptureSourceOption> armedCaptureSource() const { return setup_->armedCaptureSource(); }
  void selectAreaCapture(const RecordingLauncherAreaSelection& area) { setup_->selectAreaCapture(area); }
  Q_INVOKABLE void clearAreaCapture() { setup_->clearAreaCapture(); }
  void applyRecentLauncherTarget(const std::string& id) { setup_->applyRecentLauncherTarget(id); }
  Q_INVOKABLE void applyRecentLauncherTarget(const QString& id) { applyRecentLauncherTarget(id.toStdString()); }
  Q_INVOKABLE void saveLauncherPreset(const QString& name) { setup_->saveLauncherPreset(name); }
  void applyLauncherPreset(const Uuid& id) { setup_->applyLauncherPreset(id); }
  // An id that does not read as a UUID names no preset.
  Q_INVOKABLE void applyLauncherPreset(const QString& id) {
    if (const std::optional<Uuid> parsed = Uuid::parse(id.toStdString())) applyLauncherPreset(*parsed);
  }
  void setSystemAudioExclusion(const std::optional<std::string>& bundleID, bool isExcluded) {
    setup_->setSystemAudioExclusion(bundleID, isExcluded);
  }
  // Each setter stores the value (signalling also an equal one); a real change runs the field's
  // rule and saves the launcher state.
  void setSelectedCaptureMode(RecordingLauncherCaptureMode mode) { setup_->setSelectedCaptureMode(mode); }
  void setSelectedCaptureModeText(const QString& mode);
  void setSelectedSourceID(const QString& id) { setup_->setSelectedSourceID(id); }
  void setSelectedAreaSelection(std::optional<RecordingLauncherAreaSelection> area) {
    setup_->setSelectedAreaSelection(std::move(area));
  }
  void setIncludeSystemAudio(bool include) { setup_->setIncludeSystemAudio(include); }
  void setIncludeMicrophone(bool include) { setup_->setIncludeMicrophone(include); }
  void setIncludeCamera(bool include) { setup_->setIncludeCamera(include); }
  // Kept sorted (by code unit) without duplicates.
  void setExcludedSystemAudioBundleIDs(const QStringList& bundleIDs) {
    setup_->setExcludedSystemAudioBundleIDs(bundleIDs);
  }
  void setSpeakerNotes(const QString& notes) { setup_->setSpeakerNotes(notes); }
  void setShowsTeleprompter(bool shows) { setup_->setShowsTeleprompter(shows); }
  // For a recording that has started with `source`: puts its target first among the six recent
  // targets and saves the launcher state.
  void recordSuccessfulLauncherStart(const CaptureSourceOption& source) {
    setup_->recordSuccessfulLauncherStart(source);
  }

  // --- Projects (RecorderProjects) ---
  // Loads and opens the package on a worker, then shows it in a new editor workspace. When the
  // open workspace has edits that were not saved, they are saved first; a failed save keeps that
  // workspace and opens nothing. Refused while recording.
  void openProjectSession(const std::filesystem::path& folder, Done done) { projects_->open(folder, std::move(done)); }
  Q_INVOKABLE void openProjectSession(const QUrl& folder);
  // Writes the open workspace's edits document on a worker.
  void saveEditorSession(Done done) { projects_->save(std::move(done)); }
  Q_INVOKABLE void saveEditorSession() { saveEditorSession(Done()); }
  // The open workspace's edits differ from those last read or written.
  bool hasUnsavedEdits() const { return projects_->hasUnsavedEdits(); }
  // The error of the open workspace's last save when it failed; none once one succeeds or another
  // project opens.
  const std::optional<QString>& saveFailure() const { return projects_->saveFailure(); }
  // The last open, when it failed: the project and the error.
  const std::optional<RecorderProjects::FailedOpen>& failedOpen() const { return projects_->failedOpen(); }
  // A failed save held a quit, and the next one ends without the unsaved edits.
  bool nextQuitDiscardsEdits() const { return projects_->nextQuitDiscardsEdits(); }
  void warnNextQuitDiscardsEdits() { projects_->warnNextQuitDiscardsEdits(); }
  // The open workspace holds unsaved edits restored from the recovery copy a dead process left.
  bool restoredUnsavedEdits() const { return editorWorkspace() != nullptr && editorWorkspace()->restoredUnsavedEdits(); }

  // --- Recording (RecordingStarter, RecordingTake) ---
  // Checks the request, saves the open workspace's changed edits, reserves the session folder,
  // runs the pre-recording checks and arms a countdown of `seconds` (clamped to 1...10) that then
  // starts the recording. Refused without a word while recording, stopping, exporting, busy or
  // counting down. `done` runs once the countdown is armed or the request has ended otherwise.
  void armRecordingCountdown(int seconds, bool quickCapture, Done done) {
    starter_->arm(seconds, quickCapture, std::move(done));
  }
  Q_INVOKABLE void armRecordingCountdown(int seconds, bool quickCapture) {
    armRecordingCountdown(seconds, quickCapture, Done());
  }
  // Ends an armed countdown and returns to where it was armed from; nothing before it is armed.
  Q_INVOKABLE void cancelRecordingCountdown() { starter_->cancelCountdown(); }
  // Stops the capture, writes the project and opens it in a new editor workspace. Runs once per
  // recording: nothing happens while not recording or while a stop runs. `done` runs at its end.
  void stopRecording(RecordingStopReason reason, Done done) {
    take_->stop(static_cast<RecorderStopReason>(reason), std::move(done));
  }
  Q_INVOKABLE void stopRecording() { stopRecording(RecordingStopReason::manual, Done()); }
  // Appends the elapsed seconds of the running recording to `recordingMarkers`.
  Q_INVOKABLE void markRecordingMoment() { take_->markMoment(); }
  // "mm:ss" of the running recording (minutes not wrapped into hours); "00:00" when none runs.
  QString recordingElapsedLabel(std::chrono::system_clock::time_point now) const { return take_->elapsedLabel(now); }
  Q_INVOKABLE QString recordingElapsedLabel() const { return recordingElapsedLabel(collaborators_.now()); }

  // --- The export of the open project (an `EditorExportRun` beside the model) ---
  // What the model asks of the export: whether one runs (no recording is armed then, and an
  // opened project keeps the partial movies of its exports), and to drop its recovery advice or
  // its last movie when a take or another project ends or replaces what it exported. Until hooks
  // are attached no export runs. A missing hook is not called.
  struct ExportHooks {
    std::function<bool()> isExporting;
    std::function<void()> clearRecoveryMessage;
    std::function<void()> forgetLastExport;
    // Asks the running export to stop, before the model's jobs are joined.
    std::function<void()> requestStop;
  };
  void attachExport(ExportHooks hooks) { exportHooks_ = std::move(hooks); }
  // What an export run shares with the model: its jobs, status and error lines, busy flag and
  // lifecycle (RecorderAppModelRoles.cpp). The run must not be used once the model is gone.
  EditorExportRun::Host exportHost();

  // The folder the user picked for new recordings: published at once, then created; the outcome
  // is reported through `statusMessage` and `errorMessage` only. Held in memory, never stored.
  void updateProjectRoot(const std::filesystem::path& folder);
  Q_INVOKABLE void updateProjectRoot(const QUrl& folder);

  // --- published fields ---
  const std::vector<CaptureSourceOption>& availableSources() const { return sources_->availableSources(); }
  const std::vector<RecordingLauncherSelectableApplication>& availableSystemAudioApplications() const {
    return sources_->availableSystemAudioApplications();
  }
  const std::vector<RecordingLauncherPreset>& recordingLauncherPresets() const {
    return setup_->recordingLauncherPresets();
  }
  const std::vector<RecordingLauncherRecentTarget>& recentLaunchTargets() const {
    return setup_->recentLaunchTargets();
  }
  RecordingLauncherCaptureMode selectedCaptureMode() const { return setup_->selectedCaptureMode(); }
  QString selectedCaptureModeText() const;
  QString selectedSourceID() const { return setup_->selectedSourceID(); }
  const std::optional<RecordingLauncherAreaSelection>& selectedAreaSelection() const {
    return setup_->selectedAreaSelection();
  }
  bool includeSystemAudio() const { return setup_->includeSystemAudio(); }
  bool includeMicrophone() const { return setup_->includeMicrophone(); }
  bool includeCamera() const { return setup_->includeCamera(); }
  QStringList excludedSystemAudioBundleIDs() const { return setup_->excludedSystemAudioBundleIDs(); }
  QString speakerNotes() const { return setup_->speakerNotes(); }
  bool showsTeleprompter() const { return setup_->showsTeleprompter(); }
  PermissionState screenPermission() const { return static_cast<PermissionState>(sources_->screenPermission()); }
  PermissionState microphonePermission() const {
    return static_cast<PermissionState>(sources_->microphonePermission());
  }
  bool isRecording() const { return take_->isRecording(); }
  bool isBusy() const { return status_->isBusy(); }
  QString statusMessage() const { return status_->statusMessage(); }
  std::optional<int> countdownRemainingSeconds() const { return starter_->countdownRemainingSeconds(); }
  QVariant countdownRemainingSecondsValue() const;
  RecorderLifecycleState lifecycleState() const { return lifecycle_.state(); }
  QString lifecycleStateText() const;
  const std::deque<RecorderLifecycleTransition>& lifecycleTransitions() const { return lifecycle_.transitions(); }
  const std::optional<RecorderLifecycleErrorContext>& lifecycleError() const { return lifecycle_.error(); }
  const std::optional<std::filesystem::path>& activeProjectURL() const { return projects_->activeProjectURL(); }
  QString activeProjectURLText() const;
  const std::optional<std::chrono::system_clock::time_point>& recordingStartedAt() const {
    return take_->recordingStartedAt();
  }
  bool isRecordingPaused() const { return take_->isRecordingPaused(); }
  const std::vector<double>& recordingMarkers() const { return take_->recordingMarkers(); }
  bool canExportLatestSession() const { return projects_->canExportLatestSession(); }
  EditorWorkspaceModel* editorWorkspace() const { return projects_->editorWorkspace(); }
  QString captureValidationSummary() const { return take_->captureValidationSummary(); }
  QString preflightSummary() const { return starter_->preflightSummary(); }
  QStringList preflightWarnings() const { return starter_->preflightWarnings(); }
  const std::filesystem::path& projectRootURL() const { return projectRootURL_; }
  QString projectRootURLText() const;
  QString errorMessage() const { return status_->errorMessage(); }

 signals:
  void availableSourcesChanged();
  void availableSystemAudioApplicationsChanged();
  void recordingLauncherPresetsChanged();
  void recentLaunchTargetsChanged();
  void selectedCaptureModeChanged();
  void selectedSourceIDChanged();
  void selectedAreaSelectionChanged();
  void includeSystemAudioChanged();
  void includeMicrophoneChanged();
  void includeCameraChanged();
  void excludedSystemAudioBundleIDsChanged();
  void speakerNotesChanged();
  void showsTeleprompterChanged();
  void screenPermissionChanged();
  void microphonePermissionChanged();
  void isRecordingChanged();
  void isBusyChanged();
  void statusMessageChanged();
  void countdownRemainingSecondsChanged();
  void lifecycleStateChanged();
  void lifecycleTransitionsChanged();
  void lifecycleErrorChanged();
  void activeProjectURLChanged();
  void recordingStartedAtChanged();
  void isRecordingPausedChanged();
  void recordingMarkersChanged();
  void canExportLatestSessionChanged();
  void editorWorkspaceChanged();
  void captureValidationSummaryChanged();
  void preflightSummaryChanged();
  void preflightWarningsChanged();
  void projectRootURLChanged();
  void errorMessageChanged();
  void saveFailureChanged();
  void failedOpenChanged();

 private:
  static constexpr const char* kOwner = "RecorderAppModel";

  // The roles, made once the collaborators are complete, and their signals passed on
  // (RecorderAppModelRoles.cpp).
  void makeRoles(std::shared_ptr<CaptureCoordinating> captureCoordinator);
  void republishRoles();
  void finishBootstrap(const RecorderProjects::RecoveryWords& recovery, Done done);

  // Holds `lifecycleState`, `lifecycleTransitions` and `lifecycleError`.
  RecorderLifecycle lifecycle_;
  std::filesystem::path projectRootURL_;
  // The collaborators, the model's defaults filled in; set once.
  RecorderCollaborators collaborators_;

  bool hasBootstrapped_ = false;
  bool isBootstrapping_ = false;

  // The roles, all made by the constructor and referring to each other; destroyed together, after
  // the destructor has stopped them and joined every job.
  std::unique_ptr<RecorderStatusLine> status_;
  ExportHooks exportHooks_;
  // The project open when the running or last export was asked for: its end moves the lifecycle
  // only while that project is still the open one.
  std::optional<std::filesystem::path> exportedProject_;
  std::unique_ptr<RecorderLauncherSetup> setup_;
  std::unique_ptr<RecorderSources> sources_;
  std::unique_ptr<RecorderProjects> projects_;
  std::unique_ptr<RecordingTake> take_;
  std::unique_ptr<RecordingStarter> starter_;
  // Last: destroyed first, after the destructor has already cancelled it.
  RecorderJobs jobs_;
};

}  // namespace zividadaz::app
