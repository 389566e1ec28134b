#pragma once

#include <exception>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include <QObject>
#include <QString>
#include <QStringList>

#include "app/recorder/capture/CaptureSourceOption.h"
#include "app/recorder/model/RecorderLauncherSetup.h"
#include "app/recorder/model/RecorderProjects.h"
#include "app/recorder/model/RecorderRoleContext.h"
#include "app/recorder/model/RecorderSources.h"
#include "app/recorder/model/RecordingPreflight.h"
#include "app/recorder/model/RecordingTake.h"
#include "engine/capture/model/CaptureOptions.h"

namespace zividadaz::app {

// The road to a running recording: arming with its pre-recording checks, the countdown, the
// capture start and the failure road of every start. Each field signals on every assignment, also
// of an equal value. Main thread only; blocking steps (folders, permissions, probes, the capture
// start) run as the model's jobs, the countdown through the scheduler, which `cancelWaits` (the
// model's destruction) drops.
class RecordingStarter final : public QObject {
  Q_OBJECT

 public:
  struct Hooks {
    std::function<bool()> isExporting;
    // The last export belongs to the project a recording replaces.
    std::function<void()> forgetLastExport;
    // Where new recordings go.
    std::function<std::filesystem::path()> projectRoot;
  };

  RecordingStarter(RecorderRoleContext context, RecorderLauncherSetup& setup, RecorderSources& sources,
                   RecorderProjects& projects, RecordingTake& take, Hooks hooks);

  // Checks the request, saves the open workspace's changed edits, reserves the session folder,
  // runs the pre-recording checks and arms a countdown of `seconds` (clamped to 1...10) that then
  // starts the recording. Refused without a word while recording, stopping, exporting, busy or
  // counting down. `done` runs once the countdown is armed or the request has ended otherwise.
  void arm(int seconds, bool quickCapture, RecorderDone done);
  // Ends an armed countdown and returns to where it was armed from; nothing before it is armed.
  void cancelCountdown();
  // Before the model goes: the countdown is dropped.
  void cancelWaits();
  // Removes the reserved session folder when nothing was written into it.
  void releaseReservedProjectFolder();

  std::optional<int> countdownRemainingSeconds() const { return countdownRemainingSeconds_; }
  QString preflightSummary() const { return preflightSummary_; }
  QStringList preflightWarnings() const { return preflightWarnings_; }

 signals:
  void countdownRemainingSecondsChanged();
  void preflightSummaryChanged();
  void preflightWarningsChanged();

 private:
  static constexpr const char* kOwner = "RecordingStarter";

  template <class T, class U>
  void publish(T& field, U&& value, void (RecordingStarter::*changed)()) {
    field = std::forward<U>(value);
    emit(this->*changed)();
  }
  struct PendingCaptureStartSnapshot {
    CaptureSourceOption source;
    CaptureOptions options;
    // Reserved (created empty) by the preflight, before the countdown.
    std::filesystem::path projectURL;
  };
  std::optional<PendingCaptureStartSnapshot> buildPendingCaptureSnapshot() const;
  void finishCaptureStartPreflight(PendingCaptureStartSnapshot snapshot, const RecordingPreflight::Facts& facts,
                                   bool quickCapture, int seconds, const RecorderDone& done);
  void runCountdownStep(int remainingSeconds);
  void finishCountdown();
  void clearCountdownState();
  void startRecording(PendingCaptureStartSnapshot snapshot);
  void beginCapture(PendingCaptureStartSnapshot snapshot);
  void completeCaptureStart(const PendingCaptureStartSnapshot& snapshot, LogindSleepInhibitor inhibitor);
  void failCaptureStart(const std::exception_ptr& error, bool restoreWorkspace);
  void handleCaptureStartFailure(const std::exception_ptr& error, RecorderLifecycleState returnState);
  std::optional<double> currentMainDisplayHeight() const;

  RecorderRoleContext context_;
  RecorderLauncherSetup& setup_;
  RecorderSources& sources_;
  RecorderProjects& projects_;
  RecordingTake& take_;
  Hooks hooks_;

  std::optional<int> countdownRemainingSeconds_;
  QString preflightSummary_;
  QStringList preflightWarnings_;

  std::optional<RecorderLifecycleState> countdownOriginState_;
  std::optional<PendingCaptureStartSnapshot> pendingCaptureSnapshot_;
  // The folder reserved for the recording being armed or started, until it starts or is given up.
  std::optional<std::filesystem::path> reservedProjectFolder_;
  ScheduledWait countdownWait_;
};

}  // namespace zividadaz::app
