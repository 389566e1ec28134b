#include "app/recorder/model/RecordingStarter.h"

#include <QMetaObject>

#include <algorithm>
#include <cmath>
#include <utility>

#include "app/recorder/capture/CaptureStartFailure.h"
#include "app/support/ErrorText.h"
#include "app/support/MainThread.h"
#include "engine/services/DiagnosticsMetadataKey.h"
#include "engine/services/ErrorTaxonomy.h"
#include "engine/services/StructuredAppError.h"

namespace zividadaz::app {

namespace {

constexpr int kMinCountdownSeconds = 1;
constexpr int kMaxCountdownSeconds = 10;

QString recordingStartsText(int seconds) { return QStringLiteral("Recording starts in %1...").arg(seconds); }

std::string_view flagText(bool flag) { return flag ? "true" : "false"; }

// Adds to the applications left out the processes of their windows listed now: the sound server
// knows an application by its process too, also where its names differ from its windows' class.
void addWindowProcesses(CaptureApplicationExclusionRule& rule, const std::vector<CaptureSourceOption>& sources) {
  for (const CaptureSourceOption& source : sources) {
    if (source.processIdentifier && source.bundleIdentifier &&
        rule.bundleIdentifiers.contains(*source.bundleIdentifier)) {
      rule.processIdentifiers.insert(*source.processIdentifier);
    }
  }
}

// Where a cancelled countdown returns: home for a quick capture or a request from home.
RecorderLifecycleState countdownOrigin(RecorderLifecycleState current, bool quickCapture) {
  return quickCapture || current == RecorderLifecycleState::homeIdle ? RecorderLifecycleState::homeIdle
                                                                     : RecorderLifecycleState::setupEditing;
}

}  // namespace

RecordingStarter::RecordingStarter(RecorderRoleContext context, RecorderLauncherSetup& setup, RecorderSources& sources,
                                   RecorderProjects& projects, RecordingTake& take, Hooks hooks)
    : context_(context), setup_(setup), sources_(sources), projects_(projects), take_(take), hooks_(std::move(hooks)) {}

void RecordingStarter::cancelWaits() { countdownWait_.cancel(); }

// --- Arming ---

void RecordingStarter::arm(int seconds, bool quickCapture, RecorderDone done) {
  assertMainThread(kOwner);
  if (take_.isRecording() || take_.isStopping() || hooks_.isExporting() || context_.status.isBusy() ||
      countdownRemainingSeconds_) {
    finishRecorderStep(done);
    return;
  }
  std::optional<PendingCaptureStartSnapshot> snapshot = buildPendingCaptureSnapshot();
  if (!snapshot) {
    context_.status.setStatus(QStringLiteral("Choose a capture source before recording."));
    context_.lifecycle.transition(RecorderLifecycleState::setupEditing, "recording_start_blocked_no_source",
                                  std::nullopt, true);
    finishRecorderStep(done);
    return;
  }
  context_.lifecycle.transition(countdownOrigin(context_.lifecycle.state(), quickCapture), "recording_start_requested",
                                snapshot->source.id, true);
  context_.lifecycle.clearError();
  context_.status.setBusy(true);

  // Edits the open workspace would lose when the recording replaces it are written first.
  context_.jobs.run([this, snapshot = std::move(*snapshot), pendingSave = projects_.pendingEditsSave(),
                     root = hooks_.projectRoot(), stamp = context_.collaborators.now(), quickCapture, seconds,
                     done = std::move(done)](std::stop_token) mutable -> RecorderJobs::MainThreadStep {
    if (pendingSave) {
      try {
        pendingSave->package.saveEdits(pendingSave->edits);
      } catch (...) {
        return [this, error = std::current_exception(), done] { projects_.reportSaveFailure(error, done); };
      }
    }
    const auto rememberSave = [this, pendingSave] { projects_.rememberEditsSaved(pendingSave); };

    try {
      context_.collaborators.sessionLocator.ensureRootDirectoryExists(root);
      snapshot.projectURL = context_.collaborators.sessionLocator.reserveSessionProjectFolder(root, stamp);
    } catch (...) {
      return [this, rememberSave, error = std::current_exception(), done] {
        rememberSave();
        context_.status.setBusy(false);
        handleCaptureStartFailure(error, RecorderLifecycleState::setupEditing);
        finishRecorderStep(done);
      };
    }
    RecordingPreflight::Facts facts =
        RecordingPreflight::gather(context_.collaborators, root, snapshot.options.audio.includeMicrophone);
    return [this, rememberSave, snapshot = std::move(snapshot), facts = std::move(facts), quickCapture, seconds,
            done]() mutable {
      rememberSave();
      reservedProjectFolder_ = snapshot.projectURL;
      finishCaptureStartPreflight(std::move(snapshot), facts, quickCapture, seconds, done);
    };
  });
}

std::optional<RecordingStarter::PendingCaptureStartSnapshot> RecordingStarter::buildPendingCaptureSnapshot() const {
  std::optional<CaptureSourceOption> source = setup_.armedCaptureSource();
  if (!source) return std::nullopt;
  CaptureOptions options;
  options.target = source->target;
  options.excludeCursorFromSource = false;
  options.audio = AudioCaptureOptions{setup_.includeSystemAudio(), setup_.includeMicrophone()};
  options.camera = CameraCaptureOptions{setup_.includeCamera(), std::nullopt, true};
  options.mappingContext = CaptureCoordinateMappingContext{source->captureBounds, currentMainDisplayHeight()};
  CaptureApplicationExclusionRule exclusion;
  for (const QString& bundleID : setup_.excludedSystemAudioBundleIDs())
    exclusion.bundleIdentifiers.insert(bundleID.toStdString());
  options.applicationExclusionRule = std::move(exclusion);
  // The folder is reserved by the preflight, once the project root is known to exist.
  return PendingCaptureStartSnapshot{std::move(*source), std::move(options), {}};
}

std::optional<double> RecordingStarter::currentMainDisplayHeight() const {
  return context_.collaborators.screens().mainDisplayHeight();
}

void RecordingStarter::finishCaptureStartPreflight(PendingCaptureStartSnapshot snapshot,
                                                   const RecordingPreflight::Facts& facts, bool quickCapture,
                                                   int seconds, const RecorderDone& done) {
  sources_.setScreenPermission(facts.screenGranted ? RecorderPermissionState::granted
                                                   : RecorderPermissionState::denied);
  sources_.setMicrophonePermission(facts.microphoneState);

  const PreflightReport report = RecordingPreflight::run(
      context_.collaborators, facts, sources_.availableSources().size(), snapshot.source.id, snapshot.options);

  publish(preflightSummary_, RecordingPreflight::summary(report), &RecordingStarter::preflightSummaryChanged);
  publish(preflightWarnings_, RecordingPreflight::warnings(report), &RecordingStarter::preflightWarningsChanged);
  RecordingPreflight::log(*context_.collaborators.diagnosticsCenter, report);

  if (!report.passed()) {
    context_.status.setBusy(false);
    handleCaptureStartFailure(std::make_exception_ptr(RecorderAppPreflightError(report)),
                              RecorderLifecycleState::setupEditing);
    finishRecorderStep(done);
    return;
  }
  context_.status.setBusy(false);
  countdownWait_.cancel();
  const std::string sourceID = snapshot.source.id;
  pendingCaptureSnapshot_ = std::move(snapshot);
  const int clamped = std::clamp(seconds, kMinCountdownSeconds, kMaxCountdownSeconds);
  countdownOriginState_ = countdownOrigin(context_.lifecycle.state(), quickCapture);
  publish(countdownRemainingSeconds_, std::optional<int>(clamped), &RecordingStarter::countdownRemainingSecondsChanged);
  context_.lifecycle.transition(RecorderLifecycleState::countdownArmed,
                                quickCapture ? "quick_capture_preflight_passed" : "recording_preflight_passed",
                                sourceID, true);
  context_.status.setStatus(recordingStartsText(clamped));
  setup_.refreshTeleprompterIfNeeded();
  runCountdownStep(clamped);
  finishRecorderStep(done);
}

// --- Countdown ---

void RecordingStarter::runCountdownStep(int remainingSeconds) {
  if (!countdownRemainingSeconds_) return;  // cancelled
  publish(countdownRemainingSeconds_, std::optional<int>(remainingSeconds),
          &RecordingStarter::countdownRemainingSecondsChanged);
  context_.status.setStatus(recordingStartsText(remainingSeconds));
  countdownWait_ = context_.collaborators.scheduler->schedule(std::chrono::seconds(1), [this, remainingSeconds] {
    if (remainingSeconds > 1) {
      runCountdownStep(remainingSeconds - 1);
    } else {
      finishCountdown();
    }
  });
}

void RecordingStarter::finishCountdown() {
  if (!countdownRemainingSeconds_) return;
  std::optional<PendingCaptureStartSnapshot> snapshot = std::move(pendingCaptureSnapshot_);
  clearCountdownState();
  if (!snapshot) return;
  context_.status.setStatus(QStringLiteral("Starting recording..."));
  startRecording(std::move(*snapshot));
}

void RecordingStarter::clearCountdownState() {
  publish(countdownRemainingSeconds_, std::optional<int>(), &RecordingStarter::countdownRemainingSecondsChanged);
  // Dropped, not cancelled: this runs inside the countdown's own last wait.
  countdownWait_ = ScheduledWait();
  pendingCaptureSnapshot_.reset();
  countdownOriginState_.reset();
}

void RecordingStarter::cancelCountdown() {
  assertMainThread(kOwner);
  if (!countdownRemainingSeconds_) return;
  countdownWait_.cancel();
  publish(countdownRemainingSeconds_, std::optional<int>(), &RecordingStarter::countdownRemainingSecondsChanged);
  pendingCaptureSnapshot_.reset();
  const RecorderLifecycleState target = countdownOriginState_.value_or(RecorderLifecycleState::setupEditing);
  countdownOriginState_.reset();
  context_.lifecycle.transition(target, "recording_countdown_cancelled", std::nullopt, true);
  context_.status.setStatus(QStringLiteral("Recording countdown cancelled."));
  context_.collaborators.teleprompterController->dismiss();
  releaseReservedProjectFolder();
}

// --- Capture start ---

void RecordingStarter::startRecording(PendingCaptureStartSnapshot snapshot) {
  context_.status.setBusy(true);
  sources_.load(0, [this, snapshot = std::move(snapshot)](std::vector<CaptureSourceOption> sources,
                                                          std::exception_ptr error) mutable {
    if (error) {
      failCaptureStart(error, true);
      return;
    }
    sources_.publishListed(std::move(sources));
    const std::vector<CaptureSourceOption>& listedSources = sources_.availableSources();

    // The freshest listing of the armed source: a window or display by id, an area by its display.
    const CaptureSourceOption& armed = snapshot.source;
    std::optional<CaptureSourceOption> current;
    std::string missingTarget = armed.id;
    if (const auto* area = std::get_if<RecordingTarget::Area>(&armed.target.value)) {
      missingTarget = area->displayID;
      for (const CaptureSourceOption& source : listedSources) {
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
      const auto listed = std::find_if(listedSources.begin(), listedSources.end(),
                                       [&](const CaptureSourceOption& source) { return source.id == armed.id; });
      if (listed != listedSources.end()) current = *listed;
    }
    if (!current) {
      failCaptureStart(std::make_exception_ptr(StructuredAppError(
                           AppErrorCode::captureTargetUnavailable, "Selected capture source is no longer available.",
                           {{std::string(DiagnosticsMetadataKey::target), missingTarget}})),
                       true);
      return;
    }
    snapshot.options.target = current->target;
    addWindowProcesses(snapshot.options.applicationExclusionRule, listedSources);
    snapshot.options.mappingContext =
        CaptureCoordinateMappingContext{current->captureBounds, currentMainDisplayHeight()};
    snapshot.source = std::move(*current);
    beginCapture(std::move(snapshot));
  });
}

void RecordingStarter::beginCapture(PendingCaptureStartSnapshot snapshot) {
  context_.collaborators.recordingWorkspaceController->prepareForCapture(snapshot.source);
  take_.expectStart();
  context_.jobs.run(
      [this, snapshot = std::move(snapshot), coordinator = context_.captureCoordinator,
       ensureCaptureFolder = context_.collaborators.ensureCaptureFolder,
       inhibitSleep = context_.collaborators.inhibitSleep](std::stop_token) -> RecorderJobs::MainThreadStep {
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

void RecordingStarter::completeCaptureStart(const PendingCaptureStartSnapshot& snapshot,
                                            LogindSleepInhibitor inhibitor) {
  reservedProjectFolder_.reset();
  take_.prepare(std::move(inhibitor), snapshot.source);

  projects_.closeEditorWorkspace();
  projects_.setCanExportLatestSession(false);
  hooks_.forgetLastExport();
  take_.clearCaptureValidationSummary();

  projects_.setActiveProjectURL(snapshot.projectURL);
  take_.begin(snapshot.options, snapshot.source);

  setup_.recordSuccessfulLauncherStart(snapshot.source);
  setup_.refreshTeleprompterIfNeeded();
  context_.lifecycle.transition(RecorderLifecycleState::recordingActive, "capture_streams_opened");
  context_.status.setError(QString());
  context_.status.setStatus(QStringLiteral("Recording started: ") + QString::fromStdString(snapshot.source.title));
  context_.collaborators.diagnosticsCenter->log(
      DiagnosticLevel::info, DiagnosticCategory::captureStart, "Recording started.", std::nullopt,
      {{std::string(DiagnosticsMetadataKey::target), snapshot.source.id},
       {std::string(DiagnosticsMetadataKey::includeSystemAudio),
        std::string(flagText(snapshot.options.audio.includeSystemAudio))},
       {std::string(DiagnosticsMetadataKey::includeMicrophone),
        std::string(flagText(snapshot.options.audio.includeMicrophone))},
       {"includeCamera", std::string(flagText(snapshot.options.camera.includeCamera))},
       {std::string(DiagnosticsMetadataKey::project), snapshot.projectURL.filename().string()}});
  context_.status.setBusy(false);
}

void RecordingStarter::failCaptureStart(const std::exception_ptr& error, bool restoreWorkspace) {
  if (restoreWorkspace) context_.collaborators.recordingWorkspaceController->restoreMainWorkspace();
  handleCaptureStartFailure(error, RecorderLifecycleState::setupEditing);
  context_.status.setBusy(false);
}

void RecordingStarter::handleCaptureStartFailure(const std::exception_ptr& error, RecorderLifecycleState returnState) {
  take_.abandonStart();
  releaseReservedProjectFolder();

  std::optional<std::filesystem::path> openProject;
  if (EditorWorkspaceModel* open = projects_.editorWorkspace()) openProject = open->sessionModel().package().rootURL();
  projects_.setActiveProjectURL(std::move(openProject));
  take_.clear();

  const AppErrorCode code = ErrorTaxonomy::classify(error);
  const QString description = errorText(error);
  context_.status.setError(description);
  context_.lifecycle.raiseBlockingError(CaptureStartFailure::lifecycleErrorID(error), description.toStdString(),
                                        returnState);
  context_.status.setStatus(CaptureStartFailure::statusMessage(error, code, description));
  context_.collaborators.diagnosticsCenter->log(DiagnosticLevel::error, DiagnosticCategory::captureStart,
                                                "Failed to start recording.", code,
                                                {{"error", description.toStdString()}});
}

void RecordingStarter::releaseReservedProjectFolder() {
  if (!reservedProjectFolder_) return;
  std::error_code ignored;
  // Removes only an empty folder: anything a recording left there stays.
  std::filesystem::remove(*reservedProjectFolder_, ignored);
  reservedProjectFolder_.reset();
}

}  // namespace zividadaz::app
