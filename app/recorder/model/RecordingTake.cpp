#include "app/recorder/model/RecordingTake.h"

#include <QMetaObject>

#include <cmath>
#include <cstdio>
#include <string_view>
#include <utility>

#include "app/recorder/model/CaptureValidationSummary.h"
#include "app/support/ErrorText.h"
#include "app/support/MainThread.h"
#include "engine/support/text/TextFormat.h"

namespace zividadaz::app {

namespace {

using StopReason = RecorderStopReason;

struct StopTexts {
  const char* detail;
  const char* succeeded;
  const char* failed;
};

StopTexts stopTexts(StopReason reason) {
  switch (reason) {
    case StopReason::manual:
      return {"manual", "Recording stopped. Editor session ready.", "Failed to stop recording cleanly."};
    case StopReason::displayConfigurationChanged:
      return {"displayConfigurationChanged",
              "Recording stopped after display configuration change. Editor session ready.",
              "Failed to stop recording after display configuration change."};
    case StopReason::systemWillSleep:
      return {"systemWillSleep", "Recording stopped before sleep. Editor session ready.",
              "Failed to stop recording before sleep."};
    case StopReason::sourceLost:
      return {"sourceLost", "Recording stopped because the recorded window or display is gone. Editor session ready.",
              "Failed to stop recording after the source was lost."};
    case StopReason::storageFull:
      return {"storageFull", "Recording stopped because the disk is full. Editor session ready.",
              "Failed to stop recording after the disk filled up."};
    case StopReason::writeFailed:
      return {"writeFailed", "Recording stopped because the recording's files cannot be written. Editor session ready.",
              "Failed to stop recording after its files could not be written."};
    case StopReason::permissionRevoked:
      break;
  }
  return {"permissionRevoked", "Recording stopped because permission was revoked.",
          "Failed to stop recording after permission revocation."};
}

// A source that stopped delivering (`notes` counts it) is a note of the take as much as the check's
// own findings: no line calls a take clean whose microphone or camera stopped.
QString captureValidationSummaryText(const CaptureSyncValidationReport& report, std::size_t notes) {
  const auto text = [](std::string_view line) {
    return QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()));
  };
  if (!report.passed()) return text(CaptureValidationSummary::kFailed);
  if (notes == 0) return text(CaptureValidationSummary::kClean);
  return QStringLiteral("Last capture finished with %1 note%2.").arg(notes).arg(notes == 1 ? "" : "s");
}

// "%02d:%02d" of whole minutes and the remaining seconds.
QString minutesAndSeconds(double seconds) {
  const auto total = static_cast<long long>(std::max(std::floor(seconds), 0.0));
  char text[32];
  std::snprintf(text, sizeof text, "%02lld:%02lld", total / 60, total % 60);
  return QString::fromLatin1(text);
}

}  // namespace

RecordingTake::RecordingTake(RecorderRoleContext context, RecorderSources& sources, RecorderProjects& projects,
                             Hooks hooks)
    : context_(context), sources_(sources), projects_(projects), hooks_(std::move(hooks)) {
  interruptionForwarder_ = std::make_shared<CaptureInterruptionForwarder>(
      this, [this](const CaptureInterruption& interruption) { handleCaptureInterruption(interruption); });
  context_.captureCoordinator->setInterruptionHandler(
      [forwarder = interruptionForwarder_](const CaptureInterruption& interruption) {
        forwarder->deliver(interruption);
      });
}

void RecordingTake::detach() {
  interruptionForwarder_->detach();
  context_.collaborators.cursorMonitor->stop();
  context_.collaborators.inputMonitor->stop();
  context_.collaborators.runtimeGuard->stop();
}

// --- Start ---

void RecordingTake::prepare(LogindSleepInhibitor inhibitor, const CaptureSourceOption& source) {
  sleepInhibitor_ = std::move(inhibitor);
  context_.collaborators.recordingWorkspaceController->recordingDidStart(source);
  beginLiveInputMonitoring();
  context_.collaborators.runtimeGuard->start([this](RecordingRuntimeEvent event) { handleRuntimeEvent(event); });
}

void RecordingTake::expectStart() {
  startExpected_ = true;
  earlyInterruption_.reset();
}

void RecordingTake::begin(const CaptureOptions& options, const CaptureSourceOption& source) {
  activeCaptureOptions_ = options;
  activeCaptureSource_ = source;
  publish(recordingStartedAt_, context_.collaborators.now(), &RecordingTake::recordingStartedAtChanged);
  publish(isRecordingPaused_, false, &RecordingTake::isRecordingPausedChanged);
  pausedAt_.reset();
  accumulatedPausedDuration_ = 0;
  publish(recordingMarkers_, std::vector<double>{}, &RecordingTake::recordingMarkersChanged);
  publish(isRecording_, true, &RecordingTake::isRecordingChanged);
  startExpected_ = false;
  // A file that failed while the start completed (a full disk): the take ends once the start has
  // been told, as it would a moment later.
  if (std::optional<CaptureInterruption> early = std::exchange(earlyInterruption_, std::nullopt)) {
    QMetaObject::invokeMethod(
        this, [this, interruption = std::move(*early)] { handleCaptureInterruption(interruption); },
        Qt::QueuedConnection);
  }
}

void RecordingTake::abandonStart() {
  startExpected_ = false;
  earlyInterruption_.reset();
  context_.collaborators.inputMonitor->stop();
  context_.collaborators.cursorMonitor->stop();
  context_.collaborators.runtimeGuard->stop();
  context_.collaborators.teleprompterController->dismiss();
  sleepInhibitor_.release();
  activeCaptureOptions_.reset();
  activeCaptureSource_.reset();
}

void RecordingTake::clear() {
  publish(recordingStartedAt_, std::nullopt, &RecordingTake::recordingStartedAtChanged);
  publish(isRecordingPaused_, false, &RecordingTake::isRecordingPausedChanged);
  pausedAt_.reset();
  accumulatedPausedDuration_ = 0;
  publish(recordingMarkers_, std::vector<double>{}, &RecordingTake::recordingMarkersChanged);
  publish(isRecording_, false, &RecordingTake::isRecordingChanged);
}

// --- Stop ---

void RecordingTake::stop(RecorderStopReason reason, RecorderDone done) {
  assertMainThread(kOwner);
  if (!isRecording_ || isStopping_) {
    finishRecorderStep(done);
    return;
  }
  context_.lifecycle.transition(RecorderLifecycleState::finalizingCapture, "recording_stop_requested",
                                stopTexts(reason).detail);
  isStopping_ = true;
  context_.status.setBusy(true);
  context_.collaborators.recordingWorkspaceController->recordingWillStop();
  context_.collaborators.inputMonitor->stop();
  context_.collaborators.cursorMonitor->stop();
  context_.collaborators.runtimeGuard->stop();

  std::optional<std::filesystem::path> projectURL = projects_.activeProjectURL();
  std::optional<std::filesystem::path> captureFolder;
  if (!context_.collaborators.captureFolder.empty()) captureFolder = context_.collaborators.captureFolder;
  context_.jobs.run([this, reason, projectURL, captureFolder, coordinator = context_.captureCoordinator,
                     builder = context_.collaborators.editorWorkspaceBuilder,
                     done = std::move(done)](std::stop_token) -> RecorderJobs::MainThreadStep {
    try {
      // The editor's workspace is prepared here too; shared only to cross into the main thread's
      // step, which takes it out once.
      auto prepared = std::make_shared<PreparedEditorWorkspace>(
          builder.prepare(std::make_unique<ObservableEditorSession>(coordinator->stopAndOpenEditor())));
      std::vector<CaptureTrackLoss> losses = coordinator->lastTakeTrackLosses();
      return [this, reason, prepared, losses = std::move(losses), done] {
        finishStop(reason, std::move(*prepared), losses, done);
      };
    } catch (...) {
      const std::exception_ptr error = std::current_exception();
      std::optional<KeptRecording> kept;
      if (projectURL) kept = KeptRecording::find(*projectURL, captureFolder);
      return [this, reason, error, kept, done] { failStop(reason, error, kept, done); };
    }
  });
}

void RecordingTake::finishStop(RecorderStopReason reason, PreparedEditorWorkspace&& prepared,
                               const std::vector<CaptureTrackLoss>& losses, const RecorderDone& done) {
  const ProjectPackage package = prepared.session->package();
  projects_.adoptEditorWorkspace(EditorWorkspaceBuilder::build(std::move(prepared)));
  projects_.setActiveProjectURL(package.rootURL());
  clear();
  projects_.setCanExportLatestSession(true);
  context_.lifecycle.transition(RecorderLifecycleState::editorReady, "capture_finalize_succeeded");
  context_.status.setError(QString());
  hooks_.clearExportRecovery();
  context_.lifecycle.clearError();

  const QString succeeded = QString::fromUtf8(stopTexts(reason).succeeded);
  // What the take lacks from where a source stopped delivering ends the status, however it reads.
  QString lost;
  for (const CaptureTrackLoss& loss : losses) lost += QStringLiteral(" ") + QString::fromStdString(loss.sentence());
  if (!activeCaptureOptions_) {
    publish(captureValidationSummary_, QString(), &RecordingTake::captureValidationSummaryChanged);
    context_.status.setStatus(succeeded + lost);
    endStop(reason, done);
    return;
  }
  context_.jobs.run([this, package, options = *activeCaptureOptions_,
                     validator = context_.collaborators.captureSyncValidator, reason, succeeded, lost,
                     lossCount = losses.size(), done](std::stop_token) -> RecorderJobs::MainThreadStep {
    const CaptureSyncValidationReport report = validator.validate(package, options);
    return [this, report, reason, succeeded, lost, lossCount, done] {
      const std::size_t notes = report.issues.size() + lossCount;
      publish(captureValidationSummary_, captureValidationSummaryText(report, notes),
              &RecordingTake::captureValidationSummaryChanged);
      if (!report.passed()) {
        context_.status.setStatus(QStringLiteral("Recording stopped, but capture validation failed.") + lost);
        context_.status.setError(QString::fromStdString(report.summary()));
      } else if (notes == 0) {
        context_.status.setStatus(succeeded + QStringLiteral(" Capture validation passed.") + lost);
      } else {
        context_.status.setStatus(succeeded + QStringLiteral(" Capture validation passed with warnings.") + lost);
      }
      endStop(reason, done);
    };
  });
}

void RecordingTake::failStop(RecorderStopReason reason, const std::exception_ptr& error,
                             const std::optional<KeptRecording>& kept, const RecorderDone& done) {
  clear();
  projects_.setCanExportLatestSession(false);
  publish(captureValidationSummary_, QString(), &RecordingTake::captureValidationSummaryChanged);
  const QString description = errorText(error);
  // Nothing recorded is dropped: the engine kept it, and the message says where.
  context_.status.setError(kept ? QString::fromStdString(kept->appendedTo(description.toStdString())) : description);
  hooks_.clearExportRecovery();
  context_.lifecycle.raiseBlockingError(RecorderLifecycleErrorID::errCaptureFinalizeFailed, description.toStdString(),
                                        RecorderLifecycleState::homeIdle);
  context_.status.setStatus(QString::fromUtf8(stopTexts(reason).failed));
  if (!kept && projects_.activeProjectURL()) {
    // The session folder was reserved empty; a stop that kept nothing leaves nothing behind.
    std::error_code ignored;
    std::filesystem::remove(*projects_.activeProjectURL(), ignored);
  }
  endStop(reason, done);
}

void RecordingTake::endStop(RecorderStopReason reason, const RecorderDone& done) {
  context_.status.setBusy(false);
  isStopping_ = false;
  activeCaptureOptions_.reset();
  activeCaptureSource_.reset();
  context_.collaborators.teleprompterController->dismiss();
  context_.collaborators.recordingWorkspaceController->restoreMainWorkspace();
  sleepInhibitor_.release();
  if (reason != RecorderStopReason::sourceLost) {
    finishRecorderStep(done);
    return;
  }
  // The window or display that went away is offered no more (the selection moves on with it);
  // the stop's own status and error stay. A list that cannot be read stays as it was.
  sources_.load(0, [this, done](std::vector<CaptureSourceOption> sources, std::exception_ptr error) {
    if (!error) sources_.publishListed(std::move(sources));
    finishRecorderStep(done);
  });
}

double RecordingTake::elapsedSeconds(std::chrono::system_clock::time_point now) const {
  if (!recordingStartedAt_) return 0;
  double paused = accumulatedPausedDuration_;
  if (isRecordingPaused_ && pausedAt_) paused += std::max(std::chrono::duration<double>(now - *pausedAt_).count(), 0.0);
  return std::max(std::chrono::duration<double>(now - *recordingStartedAt_).count() - paused, 0.0);
}

QString RecordingTake::elapsedLabel(std::chrono::system_clock::time_point now) const {
  return minutesAndSeconds(elapsedSeconds(now));
}

// --- Markers ---

void RecordingTake::markMoment() {
  assertMainThread(kOwner);
  if (!isRecording_ || isStopping_) return;
  const double elapsed = elapsedSeconds(context_.collaborators.now());
  std::vector<double> markers = recordingMarkers_;
  markers.push_back(elapsed);
  publish(recordingMarkers_, std::move(markers), &RecordingTake::recordingMarkersChanged);
  context_.status.setStatus(QStringLiteral("Marker added at ") + minutesAndSeconds(elapsed) + QStringLiteral("."));
  QMetaObject::invokeMethod(
      this,
      [this, elapsed] {
        context_.collaborators.diagnosticsCenter->log(DiagnosticLevel::info, DiagnosticCategory::captureMarker,
                                                      "Recording marker added.", std::nullopt,
                                                      {{"elapsedSeconds", formatFixed(elapsed, 3)}});
      },
      Qt::QueuedConnection);
}

// --- Live input ---

void RecordingTake::beginLiveInputMonitoring() {
  // Each sample is forwarded by a queued call of its own, which Qt drops when the model is gone.
  context_.collaborators.cursorMonitor->start([this](const LiveCursorStateSample& sample) {
    QMetaObject::invokeMethod(
        this,
        [this, sample] {
          if (!isRecording_ || isRecordingPaused_) return;
          context_.captureCoordinator->recordCursorState(sample.timestamp, sample.location.x, sample.location.y,
                                                         sample.visible, sample.appearance);
        },
        Qt::QueuedConnection);
  });
  context_.collaborators.inputMonitor->start([this](const LiveInputEventSample& sample) {
    QMetaObject::invokeMethod(
        this,
        [this, sample] {
          if (!isRecording_ || isRecordingPaused_) return;
          forwardLiveInput(sample);
        },
        Qt::QueuedConnection);
  });
}

void RecordingTake::forwardLiveInput(const LiveInputEventSample& sample) {
  CaptureCoordinating& coordinator = *context_.captureCoordinator;
  const double time = sample.timestamp;
  const Vec2 at = sample.location;
  std::visit(
      [&](const auto& kind) {
        using Kind = std::decay_t<decltype(kind)>;
        if constexpr (std::is_same_v<Kind, LiveInputEventKind::Clicked>) {
          coordinator.recordMouseClick(time, at.x, at.y, kind.button);
        } else if constexpr (std::is_same_v<Kind, LiveInputEventKind::KeyPressed>) {
          coordinator.recordKeyPress(time, kind.text, kind.modifiers, kind.contentKind, kind.isRepeat);
        } else if constexpr (std::is_same_v<Kind, LiveInputEventKind::Moved>) {
          coordinator.recordMouseMove(time, at.x, at.y);
        } else {
          coordinator.recordMouseDrag(time, at.x, at.y);
        }
      },
      sample.kind.value);
  context_.collaborators.cursorMonitor->sampleNow();
}

// --- Runtime events ---

void RecordingTake::handleRuntimeEvent(RecordingRuntimeEvent event) {
  assertMainThread(kOwner);
  if (isStopping_) return;
  const auto stopWith = [&](const QString& text, RecorderLifecycleErrorID id, RecorderStopReason reason) {
    stopAfterRuntimeFailure(text, text.toStdString(), id, reason);
  };
  switch (event) {
    case RecordingRuntimeEvent::displayConfigurationChanged:
      if (isRecording_) {
        stopWith(QStringLiteral("Display configuration changed during recording. Stopping to preserve sync."),
                 RecorderLifecycleErrorID::errDisplayConfigurationChanged,
                 RecorderStopReason::displayConfigurationChanged);
      } else {
        QMetaObject::invokeMethod(
            this, [this] { sources_.refresh(RecorderDone()); }, Qt::QueuedConnection);
      }
      return;
    case RecordingRuntimeEvent::systemWillSleep:
      if (isRecording_) {
        stopWith(QStringLiteral("System is going to sleep. Stopping recording to avoid corruption."),
                 RecorderLifecycleErrorID::errSystemWillSleep, RecorderStopReason::systemWillSleep);
      }
      return;
    case RecordingRuntimeEvent::systemDidWake:
      QMetaObject::invokeMethod(
          this, [this] { sources_.refreshPermissionStates([this] { sources_.refresh(RecorderDone()); }); },
          Qt::QueuedConnection);
      if (!isRecording_) context_.status.setStatus(QStringLiteral("System woke up. Capture sources refreshed."));
      return;
    case RecordingRuntimeEvent::screenPermissionRevoked:
      sources_.setScreenPermission(RecorderPermissionState::denied);
      if (isRecording_) {
        stopWith(QStringLiteral("Screen recording permission was revoked. Stopping recording."),
                 RecorderLifecycleErrorID::errPermissionScreenRevoked, RecorderStopReason::permissionRevoked);
      }
      return;
  }
}

void RecordingTake::handleCaptureInterruption(const CaptureInterruption& interruption) {
  assertMainThread(kOwner);
  if (!isRecording_ && startExpected_) {
    // The start's answer is still on its way to this thread.
    if (!earlyInterruption_) earlyInterruption_ = interruption;
    return;
  }
  // A late word about a take that has already ended (or is ending) changes nothing.
  if (!isRecording_ || isStopping_) return;
  // The lifecycle log keeps the failure's own words; the status says what happens.
  const auto message = [&](const QString& text) {
    return interruption.error
               ? (text + QStringLiteral(" ") + errorText(interruption.error)).toStdString()
               : text.toStdString();
  };
  if (interruption.kind == CaptureInterruptionKind::sourceLost) {
    const QString text = QStringLiteral("The recorded window or display is gone. Stopping recording.");
    stopAfterRuntimeFailure(text, message(text), RecorderLifecycleErrorID::errCaptureSourceLost,
                            RecorderStopReason::sourceLost);
    return;
  }
  const QString text = interruption.diskFull
                           ? QStringLiteral("The disk is full. Stopping recording.")
                           : QStringLiteral("The recording's files cannot be written. Stopping recording.");
  if (interruption.diskFull) {
    stopAfterRuntimeFailure(text, message(text), RecorderLifecycleErrorID::errDiskSpaceLow,
                            RecorderStopReason::storageFull);
  } else {
    stopAfterRuntimeFailure(text, message(text), RecorderLifecycleErrorID::errDiskWriteFailed,
                            RecorderStopReason::writeFailed);
  }
}

void RecordingTake::stopAfterRuntimeFailure(const QString& text, const std::string& message,
                                            RecorderLifecycleErrorID id, RecorderStopReason reason) {
  const RecorderLifecycleState returnState =
      isRecordingPaused_ ? RecorderLifecycleState::recordingPaused : RecorderLifecycleState::recordingActive;
  context_.status.setStatus(text);
  context_.lifecycle.raiseRecoverableError(id, message, returnState);
  // The stop runs after the caller has returned, so the recoverable error shows first.
  QMetaObject::invokeMethod(
      this, [this, reason] { stop(reason, RecorderDone()); }, Qt::QueuedConnection);
}

}  // namespace zividadaz::app
