#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <deque>
#include <exception>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariant>

#include "app/editor/workspace/EditorWorkspaceModel.h"
#include "app/recorder/capture/CaptureCoordinating.h"
#include "app/recorder/capture/CaptureInterruptionForwarder.h"
#include "app/recorder/capture/CaptureSourceOption.h"
#include "app/recorder/capture/KeptRecording.h"
#include "app/recorder/capture/MicrophoneAuthorizationReading.h"
#include "app/recorder/model/OneClickExporting.h"
#include "app/recorder/model/RecorderAppModelFactory.h"
#include "app/recorder/model/RecorderCollaborators.h"
#include "app/recorder/model/RecorderJobs.h"
#include "app/recorder/model/RecorderLifecycle.h"
#include "app/recorder/stores/RecordingLauncherSelectableApplication.h"
#include "app/recorder/stores/RecordingLauncherSnapshot.h"
#include "engine/capture/model/CaptureOptions.h"
#include "engine/project/EditsDocument.h"
#include "engine/services/PreflightReport.h"
#include "engine/session/ObservableEditorSession.h"
#include "engine/support/errors/AppErrorCode.h"
#include "engine/support/ids/Uuid.h"

namespace zividadaz::app {

// The one model of the recorder: what the main window, the settings window and the tray item
// show, and every collaborator of a recording.
//
// Every published field has a typed getter and a change signal emitted on every assignment, also
// of an equal value. Optional texts read as a null QString when absent. Overlapping work is kept
// apart by the model's flags, never by locks: the model lives on the Qt main thread and asserts
// it. Blocking work runs as jobs whose answers come back to the main thread only while the model
// lives; timed waits go through the injected scheduler.
//
// Construction reads and writes no file, asks for no permission and starts nothing. Destruction
// stops the monitors and the runtime guard, drops every pending wait and cancels and joins every
// job, so nothing of the model runs after it is gone.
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
  Q_PROPERTY(bool isExporting READ isExporting NOTIFY isExportingChanged)
  Q_PROPERTY(double exportProgress READ exportProgress NOTIFY exportProgressChanged)
  Q_PROPERTY(QString exportProgressMessage READ exportProgressMessage NOTIFY exportProgressMessageChanged)
  Q_PROPERTY(QString exportRecoveryMessage READ exportRecoveryMessage NOTIFY exportRecoveryMessageChanged)
  Q_PROPERTY(zividadaz::app::EditorWorkspaceModel* editorWorkspace READ editorWorkspace NOTIFY editorWorkspaceChanged)
  Q_PROPERTY(QString lastExportURL READ lastExportURLText NOTIFY lastExportURLChanged)
  Q_PROPERTY(QVariant lastExportDuration READ lastExportDurationValue NOTIFY lastExportDurationChanged)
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
  using Done = std::function<void()>;

  // The wait before each of the three attempts to list the capture sources.
  static constexpr std::array<std::chrono::nanoseconds, 3> kSourceLoadRetryDelays{
      std::chrono::nanoseconds{0}, std::chrono::milliseconds{250}, std::chrono::milliseconds{500}};

  // The text under which any error reaches `errorMessage` or a status line: its own message.
  static QString errorDescription(const std::exception& error);
  static QString errorDescription(const std::exception_ptr& error);
  // The code under which an error is logged: the error's own (a structured error's included).
  static AppErrorCode appErrorCode(const std::exception_ptr& error);

  // --- Start-up ---
  // Once per model: loads the launcher state, creates the project root, restores the presets,
  // recent targets and last-used setup, refreshes both permissions and the sources, and logs the
  // launch. Saves nothing. A call while it runs or after it has run does nothing.
  void bootstrap(Done done);
  Q_INVOKABLE void bootstrap() { bootstrap(Done()); }

  // --- Sources and permissions ---
  // Lists the sources when the screen may be recorded, retrying a transient failure twice (after
  // 250 and a further 500 ms), keeps the selection consistent with the list and derives the
  // applications offered for exclusion. Reports through the two messages.
  void refreshSources(Done done);
  Q_INVOKABLE void refreshSources() { refreshSources(Done()); }
  void requestScreenPermission(Done done);
  Q_INVOKABLE void requestScreenPermission() { requestScreenPermission(Done()); }
  void requestMicrophonePermission(Done done);
  Q_INVOKABLE void requestMicrophonePermission() { requestMicrophonePermission(Done()); }
  // Linux has no settings pane to open for either: the status line says what to do instead.
  Q_INVOKABLE void openScreenRecordingSettings();
  Q_INVOKABLE void openMicrophoneSettings();

  // --- Launcher setup ---
  // The listed source whose id is `selectedSourceID`.
  std::optional<CaptureSourceOption> selectedSource() const;
  // What a recording would capture now: the selected source, or the armed area as a source.
  std::optional<CaptureSourceOption> armedCaptureSource() const;
  void selectAreaCapture(const RecordingLauncherAreaSelection& area);
  Q_INVOKABLE void clearAreaCapture();
  void applyRecentLauncherTarget(const std::string& id);
  Q_INVOKABLE void applyRecentLauncherTarget(const QString& id) { applyRecentLauncherTarget(id.toStdString()); }
  Q_INVOKABLE void saveLauncherPreset(const QString& name);
  void applyLauncherPreset(const Uuid& id);
  // An id that does not read as a UUID names no preset.
  Q_INVOKABLE void applyLauncherPreset(const QString& id) {
    if (const std::optional<Uuid> parsed = Uuid::parse(id.toStdString())) applyLauncherPreset(*parsed);
  }
  void setSystemAudioExclusion(const std::optional<std::string>& bundleID, bool isExcluded);
  // Each setter stores the value (signalling also an equal one); a real change runs the field's
  // rule and saves the launcher state.
  void setSelectedCaptureMode(RecordingLauncherCaptureMode mode);
  void setSelectedCaptureModeText(const QString& mode);
  void setSelectedSourceID(const QString& id);
  void setSelectedAreaSelection(std::optional<RecordingLauncherAreaSelection> area);
  void setIncludeSystemAudio(bool include);
  void setIncludeMicrophone(bool include);
  void setIncludeCamera(bool include);
  // Kept sorted (by code unit) without duplicates.
  void setExcludedSystemAudioBundleIDs(const QStringList& bundleIDs);
  void setSpeakerNotes(const QString& notes);
  void setShowsTeleprompter(bool shows);
  // For a recording that has started with `source`: puts its target first among the six recent
  // targets and saves the launcher state.
  void recordSuccessfulLauncherStart(const CaptureSourceOption& source);

  // --- Projects ---
  // Loads and opens the package on a worker, then shows it in a new editor workspace. When the
  // open workspace has edits that were not saved, they are saved first; a failed save keeps that
  // workspace and opens nothing. Refused while recording.
  void openProjectSession(const std::filesystem::path& folder, Done done);
  Q_INVOKABLE void openProjectSession(const QUrl& folder);
  // Writes the open workspace's edits document on a worker.
  void saveEditorSession(Done done);
  Q_INVOKABLE void saveEditorSession() { saveEditorSession(Done()); }
  // The open workspace's edits differ from those last read or written.
  bool hasUnsavedEdits() const;

  // --- Recording ---
  // Checks the request, saves the open workspace's changed edits, reserves the session folder,
  // runs the pre-recording checks and arms a countdown of `seconds` (clamped to 1...10) that then
  // starts the recording. Refused without a word while recording, stopping, exporting, busy or
  // counting down. `done` runs once the countdown is armed or the request has ended otherwise.
  void armRecordingCountdown(int seconds, bool quickCapture, Done done);
  Q_INVOKABLE void armRecordingCountdown(int seconds, bool quickCapture) {
    armRecordingCountdown(seconds, quickCapture, Done());
  }
  // Ends an armed countdown and returns to where it was armed from; nothing before it is armed.
  Q_INVOKABLE void cancelRecordingCountdown();
  // Stops the capture, writes the project and opens it in a new editor workspace. Runs once per
  // recording: nothing happens while not recording or while a stop runs. `done` runs at its end.
  void stopRecording(RecordingStopReason reason, Done done);
  Q_INVOKABLE void stopRecording() { stopRecording(RecordingStopReason::manual, Done()); }
  // Appends the elapsed seconds of the running recording to `recordingMarkers`.
  Q_INVOKABLE void markRecordingMoment();
  // "mm:ss" of the running recording (minutes not wrapped into hours); "00:00" when none runs.
  QString recordingElapsedLabel(std::chrono::system_clock::time_point now) const;
  Q_INVOKABLE QString recordingElapsedLabel() const { return recordingElapsedLabel(collaborators_.now()); }

  // --- Export ---
  // Exports the open project to "Exports/export-<stamp>.mp4" in its package on a worker;
  // `done` runs once it has ended (finished, cancelled or failed) or was refused.
  void exportLatestSession(Done done);
  Q_INVOKABLE void exportLatestSession() { exportLatestSession(Done()); }
  Q_INVOKABLE void cancelExport();

  // The folder the user picked for new recordings: published at once, then created; the outcome
  // is reported through `statusMessage` and `errorMessage` only. Held in memory, never stored.
  void updateProjectRoot(const std::filesystem::path& folder);
  Q_INVOKABLE void updateProjectRoot(const QUrl& folder);

  // --- published fields ---
  const std::vector<CaptureSourceOption>& availableSources() const { return availableSources_; }
  const std::vector<RecordingLauncherSelectableApplication>& availableSystemAudioApplications() const {
    return availableSystemAudioApplications_;
  }
  const std::vector<RecordingLauncherPreset>& recordingLauncherPresets() const { return recordingLauncherPresets_; }
  const std::vector<RecordingLauncherRecentTarget>& recentLaunchTargets() const { return recentLaunchTargets_; }
  RecordingLauncherCaptureMode selectedCaptureMode() const { return selectedCaptureMode_; }
  QString selectedCaptureModeText() const;
  QString selectedSourceID() const { return selectedSourceID_; }
  const std::optional<RecordingLauncherAreaSelection>& selectedAreaSelection() const { return selectedAreaSelection_; }
  bool includeSystemAudio() const { return includeSystemAudio_; }
  bool includeMicrophone() const { return includeMicrophone_; }
  bool includeCamera() const { return includeCamera_; }
  QStringList excludedSystemAudioBundleIDs() const { return excludedSystemAudioBundleIDs_; }
  QString speakerNotes() const { return speakerNotes_; }
  bool showsTeleprompter() const { return showsTeleprompter_; }
  PermissionState screenPermission() const { return screenPermission_; }
  PermissionState microphonePermission() const { return microphonePermission_; }
  bool isRecording() const { return isRecording_; }
  bool isBusy() const { return isBusy_; }
  QString statusMessage() const { return statusMessage_; }
  std::optional<int> countdownRemainingSeconds() const { return countdownRemainingSeconds_; }
  QVariant countdownRemainingSecondsValue() const;
  RecorderLifecycleState lifecycleState() const { return lifecycle_.state(); }
  QString lifecycleStateText() const;
  const std::deque<RecorderLifecycleTransition>& lifecycleTransitions() const { return lifecycle_.transitions(); }
  const std::optional<RecorderLifecycleErrorContext>& lifecycleError() const { return lifecycle_.error(); }
  const std::optional<std::filesystem::path>& activeProjectURL() const { return activeProjectURL_; }
  QString activeProjectURLText() const;
  const std::optional<std::chrono::system_clock::time_point>& recordingStartedAt() const {
    return recordingStartedAt_;
  }
  bool isRecordingPaused() const { return isRecordingPaused_; }
  const std::vector<double>& recordingMarkers() const { return recordingMarkers_; }
  bool canExportLatestSession() const { return canExportLatestSession_; }
  bool isExporting() const { return isExporting_; }
  double exportProgress() const { return exportProgress_; }
  QString exportProgressMessage() const { return exportProgressMessage_; }
  QString exportRecoveryMessage() const { return exportRecoveryMessage_; }
  EditorWorkspaceModel* editorWorkspace() const { return editorWorkspace_.get(); }
  const std::optional<std::filesystem::path>& lastExportURL() const { return lastExportURL_; }
  QString lastExportURLText() const;
  std::optional<double> lastExportDuration() const { return lastExportDuration_; }
  QVariant lastExportDurationValue() const;
  QString captureValidationSummary() const { return captureValidationSummary_; }
  QString preflightSummary() const { return preflightSummary_; }
  QStringList preflightWarnings() const { return preflightWarnings_; }
  const std::filesystem::path& projectRootURL() const { return projectRootURL_; }
  QString projectRootURLText() const;
  QString errorMessage() const { return errorMessage_; }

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
  void isExportingChanged();
  void exportProgressChanged();
  void exportProgressMessageChanged();
  void exportRecoveryMessageChanged();
  void editorWorkspaceChanged();
  void lastExportURLChanged();
  void lastExportDurationChanged();
  void captureValidationSummaryChanged();
  void preflightSummaryChanged();
  void preflightWarningsChanged();
  void projectRootURLChanged();
  void errorMessageChanged();

 private:
  static constexpr const char* kOwner = "RecorderAppModel";

  template <class T, class U>
  void publish(T& field, U&& value, void (RecorderAppModel::*changed)()) {
    field = std::forward<U>(value);
    emit(this->*changed)();
  }
  void setStatus(const QString& text) { publish(statusMessage_, text, &RecorderAppModel::statusMessageChanged); }
  void setError(const QString& text) { publish(errorMessage_, text, &RecorderAppModel::errorMessageChanged); }
  void setBusy(bool busy) { publish(isBusy_, busy, &RecorderAppModel::isBusyChanged); }
  void setExportProgressMessage(const QString& text) {
    publish(exportProgressMessage_, text, &RecorderAppModel::exportProgressMessageChanged);
  }
  void finish(const Done& done) const {
    if (done) done();
  }
  // Runs `callback` on the main thread after `delay`, unless the model goes first.
  void afterDelay(std::chrono::nanoseconds delay, std::function<void()> callback);

  // Sources and permissions (RecorderAppModelSources.cpp).
  void refreshPermissionStates(Done done);
  void refreshSourcesWithAccess(bool hasAccess, Done done);
  using SourcesLoaded = std::function<void(std::vector<CaptureSourceOption> sources, std::exception_ptr error)>;
  void loadAvailableSources(std::size_t attempt, SourcesLoaded loaded);
  void clearCaptureSources();
  void reconcileLauncherSelectionAfterSourceRefresh();
  void refreshSelectableApplications();

  // Launcher setup (RecorderAppModelLauncher.cpp).
  RecordingLauncherSetup currentLauncherSetup() const;
  void applyLauncherSetup(const RecordingLauncherSetup& setup);
  void persistLauncherStateIfReady();
  void refreshTeleprompterIfNeeded();

  // Start-up, projects (RecorderAppModelProjects.cpp).
  // `recoveredRecordings`: what the status says of takes a dead process left, or empty.
  void finishBootstrap(const QString& recoveredRecordings, Done done);
  // Shows `workspace` as the open project, its edits as the last loaded or saved ones; the one it
  // replaces is retired.
  void adoptEditorWorkspace(std::unique_ptr<EditorWorkspaceModel> workspace);
  // Releases a workspace no longer shown in a later turn of the event loop, its threads joined and
  // its events freed on a job.
  void retireEditorWorkspace(std::unique_ptr<EditorWorkspaceModel> workspace);
  void releaseRetiringWorkspace();
  // The open workspace's edits when closing it would lose them, for a worker to write first.
  struct PendingEditsSave {
    ProjectPackage package;
    EditsDocument edits;
    const EditorWorkspaceModel* workspace = nullptr;
  };
  std::optional<PendingEditsSave> pendingEditsSave() const;
  // Main thread, once a worker has written `saved`: the workspace, if still open, is saved so far.
  void rememberEditsSaved(const std::optional<PendingEditsSave>& saved);
  // No recording runs any more: no start time, pause or markers.
  void clearRecordingState();
  void reportSaveFailure(const std::exception_ptr& error, const Done& done);

  // Arming and starting a recording (RecorderAppModelRecording.cpp).
  struct PendingCaptureStartSnapshot {
    CaptureSourceOption source;
    CaptureOptions options;
    // Reserved (created empty) by the preflight, before the countdown.
    std::filesystem::path projectURL;
  };
  struct PreflightFacts;
  std::optional<PendingCaptureStartSnapshot> buildPendingCaptureSnapshot() const;
  void finishCaptureStartPreflight(PendingCaptureStartSnapshot snapshot, const PreflightFacts& facts,
                                   bool quickCapture, int seconds, const Done& done);
  void logPreflightReport(const PreflightReport& report);
  void runCountdownStep(int remainingSeconds);
  void finishCountdown();
  void clearCountdownState();
  void startRecording(PendingCaptureStartSnapshot snapshot);
  void beginCapture(PendingCaptureStartSnapshot snapshot);
  void completeCaptureStart(const PendingCaptureStartSnapshot& snapshot, LogindSleepInhibitor inhibitor);
  void failCaptureStart(const std::exception_ptr& error, bool restoreWorkspace);
  void handleCaptureStartFailure(const std::exception_ptr& error, RecorderLifecycleState returnState);
  // Removes the reserved session folder when nothing was written into it.
  void releaseReservedProjectFolder();
  std::optional<double> currentMainDisplayHeight() const;

  // Stopping, live input and runtime events (RecorderAppModelStop.cpp).
  void finishStop(RecordingStopReason reason, PreparedEditorWorkspace&& prepared, const Done& done);
  void failStop(RecordingStopReason reason, const std::exception_ptr& error, const std::optional<KeptRecording>& kept,
                const Done& done);
  void endStop(RecordingStopReason reason, const Done& done);
  void beginLiveInputMonitoring();
  void forwardLiveInput(const LiveInputEventSample& sample);
  void beginRuntimeGuard();
  void handleRuntimeEvent(RecordingRuntimeEvent event);
  // Main thread: the coordinator's word that the running take cannot go on.
  void handleCaptureInterruption(const CaptureInterruption& interruption);
  // Raises the recoverable error of an automatic stop, shows `text` and stops in a later turn.
  void stopAfterRuntimeFailure(const QString& text, const std::string& message, RecorderLifecycleErrorID id,
                               RecordingStopReason reason);
  double recordingElapsedSeconds(std::chrono::system_clock::time_point now) const;

  // Export (RecorderAppModelExport.cpp).
  void finishExport(const ExportResult& result);
  void failExport(const std::exception_ptr& error);
  void endExport(const Done& done);

  // --- published fields, in declaration order ---
  std::vector<CaptureSourceOption> availableSources_;
  std::vector<RecordingLauncherSelectableApplication> availableSystemAudioApplications_;
  std::vector<RecordingLauncherPreset> recordingLauncherPresets_;
  std::vector<RecordingLauncherRecentTarget> recentLaunchTargets_;
  RecordingLauncherCaptureMode selectedCaptureMode_ = RecordingLauncherCaptureMode::source;
  QString selectedSourceID_{""};
  std::optional<RecordingLauncherAreaSelection> selectedAreaSelection_;
  bool includeSystemAudio_ = false;
  bool includeMicrophone_ = false;
  bool includeCamera_ = false;
  QStringList excludedSystemAudioBundleIDs_;
  QString speakerNotes_{""};
  bool showsTeleprompter_ = false;
  PermissionState screenPermission_ = PermissionState::unknown;
  PermissionState microphonePermission_ = PermissionState::unknown;
  bool isRecording_ = false;
  bool isBusy_ = false;
  QString statusMessage_{"Ready"};
  std::optional<int> countdownRemainingSeconds_;
  // Holds `lifecycleState`, `lifecycleTransitions` and `lifecycleError`.
  RecorderLifecycle lifecycle_;
  std::optional<std::filesystem::path> activeProjectURL_;
  std::optional<std::chrono::system_clock::time_point> recordingStartedAt_;
  bool isRecordingPaused_ = false;
  std::vector<double> recordingMarkers_;
  bool canExportLatestSession_ = false;
  bool isExporting_ = false;
  double exportProgress_ = 0;
  QString exportProgressMessage_;
  QString exportRecoveryMessage_;
  std::unique_ptr<EditorWorkspaceModel> editorWorkspace_;
  // Workspaces an open, a stop or a recording's start replaced, released one per turn of the event
  // loop after it; held here so that those still waiting when the model goes are released with
  // it, while everything they use still exists.
  std::deque<std::unique_ptr<EditorWorkspaceModel>> retiringWorkspaces_;
  std::optional<std::filesystem::path> lastExportURL_;
  std::optional<double> lastExportDuration_;
  QString captureValidationSummary_;
  QString preflightSummary_;
  QStringList preflightWarnings_;
  std::filesystem::path projectRootURL_;
  QString errorMessage_;

  // --- collaborators, set once ---
  RecorderCollaborators collaborators_;
  std::shared_ptr<CaptureCoordinating> captureCoordinator_;
  std::shared_ptr<OneClickExporting> oneClickExporter_;
  std::shared_ptr<MicrophoneAuthorizationReading> microphoneAuthorization_;

  // --- private state ---
  bool hasBootstrapped_ = false;
  bool isBootstrapping_ = false;
  bool isRestoringLauncherState_ = false;
  bool isStoppingRecording_ = false;
  std::optional<RecorderLifecycleState> countdownOriginState_;
  std::optional<PendingCaptureStartSnapshot> pendingCaptureSnapshot_;
  // The folder reserved for the recording being armed or started, until it starts or is given up.
  std::optional<std::filesystem::path> reservedProjectFolder_;
  std::optional<CaptureOptions> activeCaptureOptions_;
  std::optional<CaptureSourceOption> activeCaptureSource_;
  // Held from a start to the end of its stop.
  LogindSleepInhibitor sleepInhibitor_;
  double accumulatedPausedDuration_ = 0;
  std::optional<std::chrono::system_clock::time_point> pausedAt_;
  ScheduledWait countdownWait_;
  // Pending retry pauses of source listings, by number; each removes itself when it fires.
  std::map<std::uint64_t, ScheduledWait> delays_;
  std::uint64_t nextDelay_ = 0;
  // The running export's cancel switch; set from the moment `isExporting` is.
  std::optional<std::stop_source> exportTask_;
  // The open workspace's edits as last loaded or saved, to tell whether closing it loses edits.
  std::optional<EditsDocument> workspaceSavedEdits_;
  // Hands the coordinator's interruptions to this model's thread while the model lives.
  std::shared_ptr<CaptureInterruptionForwarder> interruptionForwarder_;
  // Last: destroyed first, after the destructor has already cancelled it.
  RecorderJobs jobs_;
};

}  // namespace zividadaz::app
