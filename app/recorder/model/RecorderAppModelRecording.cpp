// The recorder model's road to a running recording: arming with its pre-recording checks, the
// countdown, the capture start and the failure road of every start. Blocking steps (folders,
// permissions, probes, the capture start) run on workers; the main thread decides and publishes.
#include <QMetaObject>

#include <algorithm>
#include <cmath>
#include <utility>

#include "app/recorder/capture/CaptureStartFailure.h"
#include "app/recorder/model/RecorderAppModel.h"
#include "app/support/MainThread.h"
#include "engine/services/DiagnosticsMetadataKey.h"
#include "engine/services/StructuredAppError.h"

namespace zividadaz::app {

namespace {

constexpr std::int64_t kDiskWarningBytes = 5'368'709'120;
constexpr std::int64_t kDiskFailureBytes = 2'147'483'648;
constexpr int kMinCountdownSeconds = 1;
constexpr int kMaxCountdownSeconds = 10;

QString recordingStartsText(int seconds) { return QStringLiteral("Recording starts in %1...").arg(seconds); }

std::string_view flagText(bool flag) { return flag ? "true" : "false"; }

// "N <noun>" with an "s" unless N is 1.
std::string countedNoun(std::size_t count, std::string_view noun) {
  return std::to_string(count) + " " + std::string(noun) + (count == 1 ? "" : "s");
}

// Adds to the applications left out the processes of their windows listed now: the sound server
// knows an application by its process too, also where its names differ from its windows' class.
void addWindowProcesses(CaptureApplicationExclusionRule& rule, const std::vector<CaptureSourceOption>& sources) {
  for (const CaptureSourceOption& source : sources) {
    if (source.processIdentifier && source.bundleIdentifier && rule.bundleIdentifiers.contains(*source.bundleIdentifier)) {
      rule.processIdentifiers.insert(*source.processIdentifier);
    }
  }
}

std::string preflightSummaryText(const PreflightReport& report) {
  if (!report.passed()) return "Capture check found " + countedNoun(report.failures().size(), "issue") + " that need attention.";
  const std::size_t warnings = report.warnings().size();
  if (warnings == 0) return "Capture check complete. Everything looks ready.";
  return "Capture check complete with " + countedNoun(warnings, "warning") + ".";
}

std::string_view preflightStatusText(PreflightCheckStatus status) { return rawValue(status); }

DiagnosticLevel preflightLevel(PreflightCheckStatus status) {
  switch (status) {
    case PreflightCheckStatus::pass:
      return DiagnosticLevel::info;
    case PreflightCheckStatus::warn:
      return DiagnosticLevel::warning;
    case PreflightCheckStatus::fail:
      break;
  }
  return DiagnosticLevel::error;
}

std::vector<DisplayDescriptor> displayDescriptors(const X11Screens& screens) {
  std::vector<DisplayDescriptor> displays;
  displays.reserve(screens.screens().size());
  for (const X11Screen& screen : screens.screens()) {
    // One point is one pixel on X11.
    displays.push_back(DisplayDescriptor::make({screen.displayID, std::llround(screen.frame.width),
                                                std::llround(screen.frame.height), 1.0, screen.primary}));
  }
  return displays;
}

// Where a cancelled countdown returns: home for a quick capture or a request from home.
RecorderLifecycleState countdownOrigin(RecorderLifecycleState current, bool quickCapture) {
  return quickCapture || current == RecorderLifecycleState::homeIdle ? RecorderLifecycleState::homeIdle
                                                                      : RecorderLifecycleState::setupEditing;
}

RecorderAppModel::PermissionState grantState(bool granted) {
  return granted ? RecorderAppModel::PermissionState::granted : RecorderAppModel::PermissionState::denied;
}

}  // namespace

// What the preflight's worker found out, published on the main thread.
struct RecorderAppModel::PreflightFacts {
  bool screenGranted = false;
  PermissionState microphoneState = PermissionState::unknown;
  bool microphoneGranted = false;
  MicrophoneCapabilitySnapshot microphoneCapabilities;
  DiskCapacityCheck diskCapacity;
  std::vector<DisplayDescriptor> displays;
  CameraCapabilitySnapshot cameraCapabilities;
};

// --- Arming ---

void RecorderAppModel::armRecordingCountdown(int seconds, bool quickCapture, Done done) {
  assertMainThread(kOwner);
  if (isRecording_ || isStoppingRecording_ || isExporting() || isBusy_ || countdownRemainingSeconds_) {
    finish(done);
    return;
  }
  std::optional<PendingCaptureStartSnapshot> snapshot = buildPendingCaptureSnapshot();
  if (!snapshot) {
    setStatus(QStringLiteral("Choose a capture source before recording."));
    lifecycle_.transition(RecorderLifecycleState::setupEditing, "recording_start_blocked_no_source", std::nullopt, true);
    finish(done);
    return;
  }
  lifecycle_.transition(countdownOrigin(lifecycle_.state(), quickCapture), "recording_start_requested",
                        snapshot->source.id, true);
  lifecycle_.clearError();
  setBusy(true);

  // Edits the open workspace would lose when the recording replaces it are written first.
  jobs_.run([this, snapshot = std::move(*snapshot), pendingSave = pendingEditsSave(), root = projectRootURL_,
             stamp = collaborators_.now(), quickCapture, seconds,
             done = std::move(done)](std::stop_token) mutable -> RecorderJobs::MainThreadStep {
    if (pendingSave) {
      try {
        pendingSave->package.saveEdits(pendingSave->edits);
      } catch (...) {
        return [this, error = std::current_exception(), done] { reportSaveFailure(error, done); };
      }
    }
    const auto rememberSave = [this, pendingSave] { rememberEditsSaved(pendingSave); };

    PreflightFacts facts;
    try {
      collaborators_.sessionLocator.ensureRootDirectoryExists(root);
      snapshot.projectURL = collaborators_.sessionLocator.reserveSessionProjectFolder(root, stamp);
    } catch (...) {
      return [this, rememberSave, error = std::current_exception(), done] {
        rememberSave();
        setBusy(false);
        handleCaptureStartFailure(error, RecorderLifecycleState::setupEditing);
        finish(done);
      };
    }
    facts.screenGranted = collaborators_.screenPermissionProvider->requestAccessIfNeeded();
    if (snapshot.options.audio.includeMicrophone) {
      facts.microphoneGranted = collaborators_.microphonePermissionProvider->requestAccessIfNeeded();
      facts.microphoneState = grantState(facts.microphoneGranted);
    } else {
      switch (microphoneAuthorization_->authorizationStatus()) {
        case MicrophoneAuthorizationStatus::authorized:
          facts.microphoneState = PermissionState::granted;
          facts.microphoneGranted = true;
          break;
        case MicrophoneAuthorizationStatus::denied:
          facts.microphoneState = PermissionState::denied;
          break;
        case MicrophoneAuthorizationStatus::notDetermined:
          break;
      }
    }
    const CapabilityServicing& capabilities = *collaborators_.capabilityService;
    facts.diskCapacity = capabilities.diskCapacity(root, kDiskWarningBytes, kDiskFailureBytes);
    facts.displays = displayDescriptors(collaborators_.screens());
    facts.microphoneCapabilities = capabilities.microphoneCapabilities();
    facts.cameraCapabilities = capabilities.cameraCapabilities();
    return [this, rememberSave, snapshot = std::move(snapshot), facts = std::move(facts), quickCapture, seconds,
            done]() mutable {
      rememberSave();
      reservedProjectFolder_ = snapshot.projectURL;
      finishCaptureStartPreflight(std::move(snapshot), facts, quickCapture, seconds, done);
    };
  });
}

std::optional<RecorderAppModel::PendingCaptureStartSnapshot> RecorderAppModel::buildPendingCaptureSnapshot() const {
  std::optional<CaptureSourceOption> source = armedCaptureSource();
  if (!source) return std::nullopt;
  CaptureOptions options;
  options.target = source->target;
  options.excludeCursorFromSource = false;
  options.audio = AudioCaptureOptions{includeSystemAudio_, includeMicrophone_};
  options.camera = CameraCaptureOptions{includeCamera_, std::nullopt, true};
  options.mappingContext = CaptureCoordinateMappingContext{source->captureBounds, currentMainDisplayHeight()};
  CaptureApplicationExclusionRule exclusion;
  for (const QString& bundleID : excludedSystemAudioBundleIDs_) exclusion.bundleIdentifiers.insert(bundleID.toStdString());
  options.applicationExclusionRule = std::move(exclusion);
  // The folder is reserved by the preflight, once the project root is known to exist.
  return PendingCaptureStartSnapshot{std::move(*source), std::move(options), {}};
}

std::optional<double> RecorderAppModel::currentMainDisplayHeight() const {
  return collaborators_.screens().mainDisplayHeight();
}

void RecorderAppModel::finishCaptureStartPreflight(PendingCaptureStartSnapshot snapshot, const PreflightFacts& facts,
                                                   bool quickCapture, int seconds, const Done& done) {
  publish(screenPermission_, grantState(facts.screenGranted), &RecorderAppModel::screenPermissionChanged);
  publish(microphonePermission_, facts.microphoneState, &RecorderAppModel::microphonePermissionChanged);

  PreflightContext context;
  context.availableSourceCount = static_cast<std::int64_t>(availableSources_.size());
  context.selectedSourceID = snapshot.source.id;
  context.includeMicrophone = snapshot.options.audio.includeMicrophone;
  context.screenPermissionGranted = facts.screenGranted;
  context.microphonePermissionGranted = facts.microphoneGranted;
  context.microphoneCapabilities = facts.microphoneCapabilities;
  context.diskCapacity = facts.diskCapacity;
  context.displayValidation = collaborators_.displayTopologyValidator.validate(facts.displays);
  context.runtimeGuardReady = true;
  context.cameraRequired = snapshot.options.camera.includeCamera;
  context.cameraCapabilities = facts.cameraCapabilities;
  const PreflightReport report = collaborators_.preflightCheckRunner.run(context);

  publish(preflightSummary_, QString::fromStdString(preflightSummaryText(report)),
          &RecorderAppModel::preflightSummaryChanged);
  QStringList warnings;
  for (const PreflightCheckResult& check : report.warnings()) warnings.push_back(QString::fromStdString(check.message));
  publish(preflightWarnings_, std::move(warnings), &RecorderAppModel::preflightWarningsChanged);
  logPreflightReport(report);

  if (!report.passed()) {
    setBusy(false);
    handleCaptureStartFailure(std::make_exception_ptr(RecorderAppPreflightError(report)),
                              RecorderLifecycleState::setupEditing);
    finish(done);
    return;
  }
  setBusy(false);
  countdownWait_.cancel();
  const std::string sourceID = snapshot.source.id;
  pendingCaptureSnapshot_ = std::move(snapshot);
  const int clamped = std::clamp(seconds, kMinCountdownSeconds, kMaxCountdownSeconds);
  countdownOriginState_ = countdownOrigin(lifecycle_.state(), quickCapture);
  publish(countdownRemainingSeconds_, std::optional<int>(clamped), &RecorderAppModel::countdownRemainingSecondsChanged);
  lifecycle_.transition(RecorderLifecycleState::countdownArmed,
                        quickCapture ? "quick_capture_preflight_passed" : "recording_preflight_passed", sourceID, true);
  setStatus(recordingStartsText(clamped));
  refreshTeleprompterIfNeeded();
  runCountdownStep(clamped);
  finish(done);
}

void RecorderAppModel::logPreflightReport(const PreflightReport& report) {
  for (const PreflightCheckResult& check : report.checks) {
    StringMetadata metadata = check.metadata;
    metadata[std::string(DiagnosticsMetadataKey::status)] = std::string(preflightStatusText(check.status));
    metadata[std::string(DiagnosticsMetadataKey::checkID)] = check.id;
    if (check.remediation) metadata[std::string(DiagnosticsMetadataKey::remediation)] = *check.remediation;
    collaborators_.diagnosticsCenter->log(preflightLevel(check.status), DiagnosticCategory::capturePreflight,
                                          check.title + ": " + check.message, check.errorCode, std::move(metadata));
  }
}

// --- Countdown ---

void RecorderAppModel::runCountdownStep(int remainingSeconds) {
  if (!countdownRemainingSeconds_) return;  // cancelled
  publish(countdownRemainingSeconds_, std::optional<int>(remainingSeconds),
          &RecorderAppModel::countdownRemainingSecondsChanged);
  setStatus(recordingStartsText(remainingSeconds));
  countdownWait_ = collaborators_.scheduler->schedule(std::chrono::seconds(1), [this, remainingSeconds] {
    if (remainingSeconds > 1) {
      runCountdownStep(remainingSeconds - 1);
    } else {
      finishCountdown();
    }
  });
}

void RecorderAppModel::finishCountdown() {
  if (!countdownRemainingSeconds_) return;
  std::optional<PendingCaptureStartSnapshot> snapshot = std::move(pendingCaptureSnapshot_);
  clearCountdownState();
  if (!snapshot) return;
  setStatus(QStringLiteral("Starting recording..."));
  startRecording(std::move(*snapshot));
}

void RecorderAppModel::clearCountdownState() {
  publish(countdownRemainingSeconds_, std::optional<int>(), &RecorderAppModel::countdownRemainingSecondsChanged);
  // Dropped, not cancelled: this runs inside the countdown's own last wait.
  countdownWait_ = ScheduledWait();
  pendingCaptureSnapshot_.reset();
  countdownOriginState_.reset();
}

void RecorderAppModel::cancelRecordingCountdown() {
  assertMainThread(kOwner);
  if (!countdownRemainingSeconds_) return;
  countdownWait_.cancel();
  publish(countdownRemainingSeconds_, std::optional<int>(), &RecorderAppModel::countdownRemainingSecondsChanged);
  pendingCaptureSnapshot_.reset();
  const RecorderLifecycleState target = countdownOriginState_.value_or(RecorderLifecycleState::setupEditing);
  countdownOriginState_.reset();
  lifecycle_.transition(target, "recording_countdown_cancelled", std::nullopt, true);
  setStatus(QStringLiteral("Recording countdown cancelled."));
  collaborators_.teleprompterController->dismiss();
  releaseReservedProjectFolder();
}

// --- Capture start ---

void RecorderAppModel::startRecording(PendingCaptureStartSnapshot snapshot) {
  setBusy(true);
  loadAvailableSources(0, [this, snapshot = std::move(snapshot)](std::vector<CaptureSourceOption> sources,
                                                                 std::exception_ptr error) mutable {
    if (error) {
      failCaptureStart(error, true);
      return;
    }
    publish(availableSources_, std::move(sources), &RecorderAppModel::availableSourcesChanged);
    reconcileLauncherSelectionAfterSourceRefresh();
    refreshSelectableApplications();

    // The freshest listing of the armed source: a window or display by id, an area by its display.
    const CaptureSourceOption& armed = snapshot.source;
    std::optional<CaptureSourceOption> current;
    std::string missingTarget = armed.id;
    if (const auto* area = std::get_if<RecordingTarget::Area>(&armed.target.value)) {
      missingTarget = area->displayID;
      for (const CaptureSourceOption& source : availableSources_) {
        const auto* display = std::get_if<RecordingTarget::Display>(&source.target.value);
        if (display == nullptr || display->displayID != area->displayID) continue;
        const RecordingLauncherAreaSelection selection{area->displayID, source.title, area->rect.standardized()};
        CaptureSourceOption option;
        option.id = selection.stableIdentifier();
        option.kind = CaptureSourceOption::Kind::area;
        option.title = source.title + " Area";
        option.subtitle = selection.subtitle();
        option.target = RecordingTarget::area(area->displayID, selection.rect);
        option.captureBounds = selection.rect;
        current = std::move(option);
        break;
      }
    } else {
      const auto listed = std::find_if(availableSources_.begin(), availableSources_.end(),
                                       [&](const CaptureSourceOption& source) { return source.id == armed.id; });
      if (listed != availableSources_.end()) current = *listed;
    }
    if (!current) {
      failCaptureStart(std::make_exception_ptr(StructuredAppError(
                           AppErrorCode::captureTargetUnavailable, "Selected capture source is no longer available.",
                           {{std::string(DiagnosticsMetadataKey::target), missingTarget}})),
                       true);
      return;
    }
    snapshot.options.target = current->target;
    addWindowProcesses(snapshot.options.applicationExclusionRule, availableSources_);
    snapshot.options.mappingContext = CaptureCoordinateMappingContext{current->captureBounds, currentMainDisplayHeight()};
    snapshot.source = std::move(*current);
    beginCapture(std::move(snapshot));
  });
}

void RecorderAppModel::beginCapture(PendingCaptureStartSnapshot snapshot) {
  collaborators_.recordingWorkspaceController->prepareForCapture(snapshot.source);
  jobs_.run([this, snapshot = std::move(snapshot), coordinator = captureCoordinator_,
             ensureCaptureFolder = collaborators_.ensureCaptureFolder,
             inhibitSleep = collaborators_.inhibitSleep](std::stop_token) -> RecorderJobs::MainThreadStep {
    try {
      ensureCaptureFolder();
      coordinator->newRecording(snapshot.projectURL, snapshot.options);
    } catch (...) {
      return [this, error = std::current_exception()] { failCaptureStart(error, true); };
    }
    // Shared only to cross into the main thread's step, which moves it out once.
    auto inhibitor = std::make_shared<LogindSleepInhibitor>(inhibitSleep());
    return [this, snapshot, inhibitor] { completeCaptureStart(snapshot, std::move(*inhibitor)); };
  });
}

void RecorderAppModel::completeCaptureStart(const PendingCaptureStartSnapshot& snapshot, LogindSleepInhibitor inhibitor) {
  sleepInhibitor_ = std::move(inhibitor);
  reservedProjectFolder_.reset();
  collaborators_.recordingWorkspaceController->recordingDidStart(snapshot.source);
  beginLiveInputMonitoring();
  beginRuntimeGuard();

  std::unique_ptr<EditorWorkspaceModel> previous = std::exchange(editorWorkspace_, nullptr);
  emit editorWorkspaceChanged();
  retireEditorWorkspace(std::move(previous));
  workspaceSavedEdits_.reset();
  publish(canExportLatestSession_, false, &RecorderAppModel::canExportLatestSessionChanged);
  exportRun_->forgetLastExport();
  publish(captureValidationSummary_, QString(), &RecorderAppModel::captureValidationSummaryChanged);

  activeCaptureOptions_ = snapshot.options;
  activeCaptureSource_ = snapshot.source;
  publish(activeProjectURL_, snapshot.projectURL, &RecorderAppModel::activeProjectURLChanged);
  publish(recordingStartedAt_, collaborators_.now(), &RecorderAppModel::recordingStartedAtChanged);
  publish(isRecordingPaused_, false, &RecorderAppModel::isRecordingPausedChanged);
  pausedAt_.reset();
  accumulatedPausedDuration_ = 0;
  publish(recordingMarkers_, std::vector<double>{}, &RecorderAppModel::recordingMarkersChanged);
  publish(isRecording_, true, &RecorderAppModel::isRecordingChanged);

  recordSuccessfulLauncherStart(snapshot.source);
  refreshTeleprompterIfNeeded();
  lifecycle_.transition(RecorderLifecycleState::recordingActive, "capture_streams_opened");
  setError(QString());
  setStatus(QStringLiteral("Recording started: ") + QString::fromStdString(snapshot.source.title));
  collaborators_.diagnosticsCenter->log(
      DiagnosticLevel::info, DiagnosticCategory::captureStart, "Recording started.", std::nullopt,
      {{std::string(DiagnosticsMetadataKey::target), snapshot.source.id},
       {std::string(DiagnosticsMetadataKey::includeSystemAudio),
        std::string(flagText(snapshot.options.audio.includeSystemAudio))},
       {std::string(DiagnosticsMetadataKey::includeMicrophone),
        std::string(flagText(snapshot.options.audio.includeMicrophone))},
       {"includeCamera", std::string(flagText(snapshot.options.camera.includeCamera))},
       {std::string(DiagnosticsMetadataKey::project), snapshot.projectURL.filename().string()}});
  setBusy(false);
}

void RecorderAppModel::failCaptureStart(const std::exception_ptr& error, bool restoreWorkspace) {
  if (restoreWorkspace) collaborators_.recordingWorkspaceController->restoreMainWorkspace();
  handleCaptureStartFailure(error, RecorderLifecycleState::setupEditing);
  setBusy(false);
}

void RecorderAppModel::handleCaptureStartFailure(const std::exception_ptr& error, RecorderLifecycleState returnState) {
  collaborators_.inputMonitor->stop();
  collaborators_.cursorMonitor->stop();
  collaborators_.runtimeGuard->stop();
  collaborators_.teleprompterController->dismiss();
  sleepInhibitor_.release();
  releaseReservedProjectFolder();

  activeCaptureOptions_.reset();
  activeCaptureSource_.reset();
  std::optional<std::filesystem::path> openProject;
  if (editorWorkspace_) openProject = editorWorkspace_->sessionModel().package().rootURL();
  publish(activeProjectURL_, std::move(openProject), &RecorderAppModel::activeProjectURLChanged);
  clearRecordingState();

  const AppErrorCode code = appErrorCode(error);
  const QString description = errorDescription(error);
  setError(description);
  lifecycle_.raiseBlockingError(CaptureStartFailure::lifecycleErrorID(error), description.toStdString(), returnState);
  setStatus(CaptureStartFailure::statusMessage(error, code, description));
  collaborators_.diagnosticsCenter->log(DiagnosticLevel::error, DiagnosticCategory::captureStart,
                                        "Failed to start recording.", code, {{"error", description.toStdString()}});
}

void RecorderAppModel::releaseReservedProjectFolder() {
  if (!reservedProjectFolder_) return;
  std::error_code ignored;
  // Removes only an empty folder: anything a recording left there stays.
  std::filesystem::remove(*reservedProjectFolder_, ignored);
  reservedProjectFolder_.reset();
}

}  // namespace zividadaz::app
