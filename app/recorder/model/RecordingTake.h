#pragma once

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

#include "app/recorder/capture/CaptureInterruptionForwarder.h"
#include "app/recorder/capture/CaptureSourceOption.h"
#include "app/recorder/capture/KeptRecording.h"
#include "app/recorder/model/RecorderProjects.h"
#include "app/recorder/model/RecorderRoleContext.h"
#include "app/recorder/model/RecorderSources.h"
#include "engine/capture/model/CaptureOptions.h"

namespace zividadaz::app {

// Why a recording is stopped: by the user, by the runtime guard's three events, or because the
// capture coordinator said the take cannot go on (its source is gone, its files cannot be written).
enum class RecorderStopReason {
  manual,
  displayConfigurationChanged,
  systemWillSleep,
  permissionRevoked,
  sourceLost,
  storageFull,
  writeFailed,
};

// The running recording and its end: its start time, pause and markers, the live samples
// forwarded to the capture coordinator, the runtime guard's automatic stops, the coordinator's
// interruptions, and the stop with its hand-off to a new editor workspace. Each field signals on
// every assignment, also of an equal value. Main thread only; the stop runs as the model's jobs,
// samples and interruptions come by queued calls that Qt drops once this is gone, and `detach`
// (the model's destruction) stops the monitors, the guard and the interruptions first.
class RecordingTake final : public QObject {
  Q_OBJECT

 public:
  struct Hooks {
    // The recovery advice of the last export no longer applies.
    std::function<void()> clearExportRecovery;
  };

  RecordingTake(RecorderRoleContext context, RecorderSources& sources, RecorderProjects& projects, Hooks hooks);

  // Stops the capture, writes the project and opens it in a new editor workspace. Runs once per
  // recording: nothing happens while not recording or while a stop runs. `done` runs at its end.
  void stop(RecorderStopReason reason, RecorderDone done);
  // Appends the elapsed seconds of the running recording to `recordingMarkers`.
  void markMoment();
  // "mm:ss" of the running recording (minutes not wrapped into hours); "00:00" when none runs.
  QString elapsedLabel(std::chrono::system_clock::time_point now) const;

  // A capture has started: holds `inhibitor` to its stop, and starts the live monitors and the
  // runtime guard.
  void prepare(LogindSleepInhibitor inhibitor, const CaptureSourceOption& source);
  // A capture is being started: the coordinator's word that it cannot go on, which may come
  // before the start's own answer, is kept and acted on once the take runs.
  void expectStart();
  // Then the take runs from now, with no pause or markers.
  void begin(const CaptureOptions& options, const CaptureSourceOption& source);
  // A start failed: the monitors, the guard and the teleprompter stop and the sleep lock goes.
  void abandonStart();
  // No recording runs any more: no start time, pause or markers.
  void clear();
  void clearCaptureValidationSummary() {
    publish(captureValidationSummary_, QString(), &RecordingTake::captureValidationSummaryChanged);
  }
  // Before the model goes: nothing of the monitors, the guard or the coordinator reaches this.
  void detach();

  bool isRecording() const { return isRecording_; }
  bool isStopping() const { return isStopping_; }
  const std::optional<std::chrono::system_clock::time_point>& recordingStartedAt() const {
    return recordingStartedAt_;
  }
  bool isRecordingPaused() const { return isRecordingPaused_; }
  const std::vector<double>& recordingMarkers() const { return recordingMarkers_; }
  QString captureValidationSummary() const { return captureValidationSummary_; }

 signals:
  void isRecordingChanged();
  void recordingStartedAtChanged();
  void isRecordingPausedChanged();
  void recordingMarkersChanged();
  void captureValidationSummaryChanged();

 private:
  static constexpr const char* kOwner = "RecordingTake";

  template <class T, class U>
  void publish(T& field, U&& value, void (RecordingTake::*changed)()) {
    field = std::forward<U>(value);
    emit(this->*changed)();
  }
  void finishStop(RecorderStopReason reason, PreparedEditorWorkspace&& prepared,
                  const std::vector<CaptureTrackLoss>& losses, const RecorderDone& done);
  void failStop(RecorderStopReason reason, const std::exception_ptr& error, const std::optional<KeptRecording>& kept,
                const RecorderDone& done);
  void endStop(RecorderStopReason reason, const RecorderDone& done);
  void beginLiveInputMonitoring();
  void forwardLiveInput(const LiveInputEventSample& sample);
  void handleRuntimeEvent(RecordingRuntimeEvent event);
  // The coordinator's word that the running take cannot go on.
  void handleCaptureInterruption(const CaptureInterruption& interruption);
  // Raises the recoverable error of an automatic stop, shows `text` and stops in a later turn.
  void stopAfterRuntimeFailure(const QString& text, const std::string& message, RecorderLifecycleErrorID id,
                               RecorderStopReason reason);
  double elapsedSeconds(std::chrono::system_clock::time_point now) const;

  RecorderRoleContext context_;
  RecorderSources& sources_;
  RecorderProjects& projects_;
  Hooks hooks_;

  bool isRecording_ = false;
  std::optional<std::chrono::system_clock::time_point> recordingStartedAt_;
  bool isRecordingPaused_ = false;
  std::vector<double> recordingMarkers_;
  QString captureValidationSummary_;

  bool isStopping_ = false;
  // From `expectStart` to `begin` or `abandonStart`, with the first interruption that came meanwhile.
  bool startExpected_ = false;
  std::optional<CaptureInterruption> earlyInterruption_;
  std::optional<CaptureOptions> activeCaptureOptions_;
  std::optional<CaptureSourceOption> activeCaptureSource_;
  // Held from a start to the end of its stop.
  LogindSleepInhibitor sleepInhibitor_;
  double accumulatedPausedDuration_ = 0;
  std::optional<std::chrono::system_clock::time_point> pausedAt_;
  // Hands the coordinator's interruptions to this thread while this lives.
  std::shared_ptr<CaptureInterruptionForwarder> interruptionForwarder_;
};

}  // namespace zividadaz::app
