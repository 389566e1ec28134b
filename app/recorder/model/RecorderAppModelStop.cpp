// The recorder model while a recording runs and when it ends: live samples forwarded to the
// capture coordinator, markers, the runtime guard's automatic stops, and the stop with its
// hand-off to a new editor workspace.
#include <QMetaObject>

#include <cmath>
#include <cstdio>
#include <utility>

#include "app/recorder/model/RecorderAppModel.h"
#include "app/support/MainThread.h"
#include "engine/support/text/TextFormat.h"

namespace zividadaz::app {

namespace {

using StopReason = RecorderAppModel::RecordingStopReason;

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

QString captureValidationSummaryText(const CaptureSyncValidationReport& report) {
  if (!report.passed()) return QStringLiteral("Last capture needs attention before you share it.");
  const std::size_t notes = report.issues.size();
  if (notes == 0) return QStringLiteral("Last capture was checked successfully.");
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

// --- Stop ---

void RecorderAppModel::stopRecording(RecordingStopReason reason, Done done) {
  assertMainThread(kOwner);
  if (!isRecording_ || isStoppingRecording_) {
    finish(done);
    return;
  }
  lifecycle_.transition(RecorderLifecycleState::finalizingCapture, "recording_stop_requested", stopTexts(reason).detail);
  isStoppingRecording_ = true;
  setBusy(true);
  collaborators_.recordingWorkspaceController->recordingWillStop();
  collaborators_.inputMonitor->stop();
  collaborators_.cursorMonitor->stop();
  collaborators_.runtimeGuard->stop();

  std::optional<std::filesystem::path> projectURL = activeProjectURL_;
  std::optional<std::filesystem::path> captureFolder;
  if (!collaborators_.captureFolder.empty()) captureFolder = collaborators_.captureFolder;
  jobs_.run([this, reason, projectURL, captureFolder, coordinator = captureCoordinator_,
             builder = collaborators_.editorWorkspaceBuilder,
             done = std::move(done)](std::stop_token) -> RecorderJobs::MainThreadStep {
    try {
      // The editor's workspace is prepared here too; shared only to cross into the main thread's
      // step, which takes it out once.
      auto prepared = std::make_shared<PreparedEditorWorkspace>(
          builder.prepare(std::make_unique<ObservableEditorSession>(coordinator->stopAndOpenEditor())));
      return [this, reason, prepared, done] { finishStop(reason, std::move(*prepared), done); };
    } catch (...) {
      const std::exception_ptr error = std::current_exception();
      std::optional<KeptRecording> kept;
      if (projectURL) kept = KeptRecording::find(*projectURL, captureFolder);
      return [this, reason, error, kept, done] { failStop(reason, error, kept, done); };
    }
  });
}

void RecorderAppModel::finishStop(RecordingStopReason reason, PreparedEditorWorkspace&& prepared, const Done& done) {
  const ProjectPackage package = prepared.session->package();
  adoptEditorWorkspace(EditorWorkspaceBuilder::build(std::move(prepared)));
  publish(activeProjectURL_, package.rootURL(), &RecorderAppModel::activeProjectURLChanged);
  clearRecordingState();
  publish(canExportLatestSession_, true, &RecorderAppModel::canExportLatestSessionChanged);
  lifecycle_.transition(RecorderLifecycleState::editorReady, "capture_finalize_succeeded");
  setError(QString());
  exportRun_->clearRecoveryMessage();
  lifecycle_.clearError();

  const QString succeeded = QString::fromUtf8(stopTexts(reason).succeeded);
  if (!activeCaptureOptions_) {
    publish(captureValidationSummary_, QString(), &RecorderAppModel::captureValidationSummaryChanged);
    setStatus(succeeded);
    endStop(reason, done);
    return;
  }
  jobs_.run([this, package, options = *activeCaptureOptions_, validator = collaborators_.captureSyncValidator,
             reason, succeeded, done](std::stop_token) -> RecorderJobs::MainThreadStep {
    const CaptureSyncValidationReport report = validator.validate(package, options);
    return [this, report, reason, succeeded, done] {
      publish(captureValidationSummary_, captureValidationSummaryText(report),
              &RecorderAppModel::captureValidationSummaryChanged);
      if (!report.passed()) {
        setStatus(QStringLiteral("Recording stopped, but capture validation failed."));
        setError(QString::fromStdString(report.summary()));
      } else if (report.issues.empty()) {
        setStatus(succeeded + QStringLiteral(" Capture validation passed."));
      } else {
        setStatus(succeeded + QStringLiteral(" Capture validation passed with warnings."));
      }
      endStop(reason, done);
    };
  });
}

void RecorderAppModel::failStop(RecordingStopReason reason, const std::exception_ptr& error,
                                const std::optional<KeptRecording>& kept, const Done& done) {
  clearRecordingState();
  publish(canExportLatestSession_, false, &RecorderAppModel::canExportLatestSessionChanged);
  publish(captureValidationSummary_, QString(), &RecorderAppModel::captureValidationSummaryChanged);
  const QString description = errorDescription(error);
  // Nothing recorded is dropped: the engine kept it, and the message says where.
  setError(kept ? QString::fromStdString(kept->appendedTo(description.toStdString())) : description);
  exportRun_->clearRecoveryMessage();
  lifecycle_.raiseBlockingError(RecorderLifecycleErrorID::errCaptureFinalizeFailed, description.toStdString(),
                                RecorderLifecycleState::homeIdle);
  setStatus(QString::fromUtf8(stopTexts(reason).failed));
  if (!kept && activeProjectURL_) {
    // The session folder was reserved empty; a stop that kept nothing leaves nothing behind.
    std::error_code ignored;
    std::filesystem::remove(*activeProjectURL_, ignored);
  }
  endStop(reason, done);
}

void RecorderAppModel::endStop(RecordingStopReason reason, const Done& done) {
  setBusy(false);
  isStoppingRecording_ = false;
  activeCaptureOptions_.reset();
  activeCaptureSource_.reset();
  collaborators_.teleprompterController->dismiss();
  collaborators_.recordingWorkspaceController->restoreMainWorkspace();
  sleepInhibitor_.release();
  if (reason != RecordingStopReason::sourceLost) {
    finish(done);
    return;
  }
  // The window or display that went away is offered no more (the selection moves on with it);
  // the stop's own status and error stay. A list that cannot be read stays as it was.
  loadAvailableSources(0, [this, done](std::vector<CaptureSourceOption> sources, std::exception_ptr error) {
    if (!error) {
      publish(availableSources_, std::move(sources), &RecorderAppModel::availableSourcesChanged);
      reconcileLauncherSelectionAfterSourceRefresh();
      refreshSelectableApplications();
    }
    finish(done);
  });
}

double RecorderAppModel::recordingElapsedSeconds(std::chrono::system_clock::time_point now) const {
  if (!recordingStartedAt_) return 0;
  double paused = accumulatedPausedDuration_;
  if (isRecordingPaused_ && pausedAt_) paused += std::max(std::chrono::duration<double>(now - *pausedAt_).count(), 0.0);
  return std::max(std::chrono::duration<double>(now - *recordingStartedAt_).count() - paused, 0.0);
}

QString RecorderAppModel::recordingElapsedLabel(std::chrono::system_clock::time_point now) const {
  return minutesAndSeconds(recordingElapsedSeconds(now));
}

// --- Markers ---

void RecorderAppModel::markRecordingMoment() {
  assertMainThread(kOwner);
  if (!isRecording_ || isStoppingRecording_) return;
  const double elapsed = recordingElapsedSeconds(collaborators_.now());
  std::vector<double> markers = recordingMarkers_;
  markers.push_back(elapsed);
  publish(recordingMarkers_, std::move(markers), &RecorderAppModel::recordingMarkersChanged);
  setStatus(QStringLiteral("Marker added at ") + minutesAndSeconds(elapsed) + QStringLiteral("."));
  QMetaObject::invokeMethod(
      this,
      [this, elapsed] {
        collaborators_.diagnosticsCenter->log(DiagnosticLevel::info, DiagnosticCategory::captureMarker,
                                              "Recording marker added.", std::nullopt,
                                              {{"elapsedSeconds", formatFixed(elapsed, 3)}});
      },
      Qt::QueuedConnection);
}

// --- Live input ---

void RecorderAppModel::beginLiveInputMonitoring() {
  // Each sample is forwarded by a queued call of its own, which Qt drops when the model is gone.
  collaborators_.cursorMonitor->start([this](const LiveCursorStateSample& sample) {
    QMetaObject::invokeMethod(
        this,
        [this, sample] {
          if (!isRecording_ || isRecordingPaused_) return;
          captureCoordinator_->recordCursorState(sample.timestamp, sample.location.x, sample.location.y, sample.visible,
                                                 sample.appearance);
        },
        Qt::QueuedConnection);
  });
  collaborators_.inputMonitor->start([this](const LiveInputEventSample& sample) {
    QMetaObject::invokeMethod(
        this,
        [this, sample] {
          if (!isRecording_ || isRecordingPaused_) return;
          forwardLiveInput(sample);
        },
        Qt::QueuedConnection);
  });
}

void RecorderAppModel::forwardLiveInput(const LiveInputEventSample& sample) {
  CaptureCoordinating& coordinator = *captureCoordinator_;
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
  collaborators_.cursorMonitor->sampleNow();
}

// --- Runtime events ---

void RecorderAppModel::beginRuntimeGuard() {
  collaborators_.runtimeGuard->start([this](RecordingRuntimeEvent event) { handleRuntimeEvent(event); });
}

void RecorderAppModel::handleRuntimeEvent(RecordingRuntimeEvent event) {
  assertMainThread(kOwner);
  if (isStoppingRecording_) return;
  const auto stopWith = [&](const QString& text, RecorderLifecycleErrorID id, RecordingStopReason reason) {
    stopAfterRuntimeFailure(text, text.toStdString(), id, reason);
  };
  switch (event) {
    case RecordingRuntimeEvent::displayConfigurationChanged:
      if (isRecording_) {
        stopWith(QStringLiteral("Display configuration changed during recording. Stopping to preserve sync."),
                 RecorderLifecycleErrorID::errDisplayConfigurationChanged,
                 RecordingStopReason::displayConfigurationChanged);
      } else {
        QMetaObject::invokeMethod(this, [this] { refreshSources(Done()); }, Qt::QueuedConnection);
      }
      return;
    case RecordingRuntimeEvent::systemWillSleep:
      if (isRecording_) {
        stopWith(QStringLiteral("System is going to sleep. Stopping recording to avoid corruption."),
                 RecorderLifecycleErrorID::errSystemWillSleep, RecordingStopReason::systemWillSleep);
      }
      return;
    case RecordingRuntimeEvent::systemDidWake:
      QMetaObject::invokeMethod(
          this, [this] { refreshPermissionStates([this] { refreshSources(Done()); }); }, Qt::QueuedConnection);
      if (!isRecording_) setStatus(QStringLiteral("System woke up. Capture sources refreshed."));
      return;
    case RecordingRuntimeEvent::screenPermissionRevoked:
      publish(screenPermission_, PermissionState::denied, &RecorderAppModel::screenPermissionChanged);
      if (isRecording_) {
        stopWith(QStringLiteral("Screen recording permission was revoked. Stopping recording."),
                 RecorderLifecycleErrorID::errPermissionScreenRevoked, RecordingStopReason::permissionRevoked);
      }
      return;
  }
}

void RecorderAppModel::handleCaptureInterruption(const CaptureInterruption& interruption) {
  assertMainThread(kOwner);
  // A late word about a take that has already ended (or is ending) changes nothing.
  if (!isRecording_ || isStoppingRecording_) return;
  // The lifecycle log keeps the failure's own words; the status says what happens.
  const auto message = [&](const QString& text) {
    return interruption.error ? (text + QStringLiteral(" ") + errorDescription(interruption.error)).toStdString()
                              : text.toStdString();
  };
  if (interruption.kind == CaptureInterruptionKind::sourceLost) {
    const QString text = QStringLiteral("The recorded window or display is gone. Stopping recording.");
    stopAfterRuntimeFailure(text, message(text), RecorderLifecycleErrorID::errCaptureSourceLost,
                            RecordingStopReason::sourceLost);
    return;
  }
  const QString text = interruption.diskFull
                           ? QStringLiteral("The disk is full. Stopping recording.")
                           : QStringLiteral("The recording's files cannot be written. Stopping recording.");
  if (interruption.diskFull) {
    stopAfterRuntimeFailure(text, message(text), RecorderLifecycleErrorID::errDiskSpaceLow,
                            RecordingStopReason::storageFull);
  } else {
    stopAfterRuntimeFailure(text, message(text), RecorderLifecycleErrorID::errDiskWriteFailed,
                            RecordingStopReason::writeFailed);
  }
}

void RecorderAppModel::stopAfterRuntimeFailure(const QString& text, const std::string& message,
                                               RecorderLifecycleErrorID id, RecordingStopReason reason) {
  const RecorderLifecycleState returnState =
      isRecordingPaused_ ? RecorderLifecycleState::recordingPaused : RecorderLifecycleState::recordingActive;
  setStatus(text);
  lifecycle_.raiseRecoverableError(id, message, returnState);
  // The stop runs after the caller has returned, so the recoverable error shows first.
  QMetaObject::invokeMethod(this, [this, reason] { stopRecording(reason, Done()); }, Qt::QueuedConnection);
}

}  // namespace zividadaz::app
