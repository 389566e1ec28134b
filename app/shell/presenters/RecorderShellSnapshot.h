#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <vector>

#include <QString>
#include <QStringList>

#include "app/editor/export/EditorExportRun.h"
#include "app/recorder/model/RecorderAppModel.h"
#include "app/recorder/model/RecorderLifecycleState.h"
#include "app/recorder/model/RecorderLifecycleTransition.h"
#include "app/recorder/stores/RecordingLauncherCaptureMode.h"

namespace zividadaz::app {

// What the main window's status texts read of the recorder model and the export beside it, as
// plain values taken at one moment: the presenters are pure functions of it, so every row of
// their tables is a test case. The absent texts (null QStrings) are empty optionals here; an
// empty but present text stays present. `recordingElapsedLabel` is the model's elapsed label at
// the moment of capture, the only field that changes with the clock alone.
struct RecorderShellSnapshot {
  using PermissionState = RecorderAppModel::PermissionState;

  QString statusMessage;
  std::optional<QString> errorMessage;
  bool isRecording = false;
  bool isRecordingPaused = false;
  bool isBusy = false;
  std::optional<int> countdownRemainingSeconds;
  std::size_t recordingMarkerCount = 0;
  PermissionState screenPermission = PermissionState::unknown;
  PermissionState microphonePermission = PermissionState::unknown;
  bool includeMicrophone = false;
  RecordingLauncherCaptureMode selectedCaptureMode = RecordingLauncherCaptureMode::source;
  // The title of `armedCaptureSource`; none when nothing is armed.
  std::optional<QString> armedSourceTitle;
  bool isExporting = false;
  double exportProgress = 0;
  std::optional<QString> exportProgressMessage;
  std::optional<QString> exportRecoveryMessage;
  // The running or last export is of a project other than the open one.
  bool exportOfAnotherProject = false;
  // The last export failed on a recorded file that is damaged, and its advice stands; which file,
  // when the failure named it.
  bool exportSourceDamaged = false;
  std::optional<ExportSource> exportDamagedSource;
  QStringList preflightWarnings;
  std::optional<QString> preflightSummary;
  std::optional<QString> captureValidationSummary;
  std::optional<RecorderLifecycleErrorContext> lifecycleError;
  RecorderLifecycleState lifecycleState = RecorderLifecycleState::homeIdle;
  bool hasEditorWorkspace = false;
  std::optional<std::filesystem::path> lastExportURL;
  // The last export was cancelled and nothing has happened since (the lifecycle's last move); not
  // once it is forgotten (another project opened, a new take).
  bool exportCancelled = false;
  std::optional<QString> saveFailure;
  std::optional<RecorderProjects::FailedOpen> failedOpen;
  bool nextQuitDiscardsEdits = false;
  bool restoredUnsavedEdits = false;
  QString recordingElapsedLabel = QStringLiteral("00:00");

  // The published state of the model and of `exportRun`, the model's elapsed label at `now`. Main
  // thread.
  static RecorderShellSnapshot capture(const RecorderAppModel& model, const EditorExportRun& exportRun,
                                       std::chrono::system_clock::time_point now);

  bool isCountingDown() const { return countdownRemainingSeconds.has_value(); }
  bool hasArmedSource() const { return armedSourceTitle.has_value(); }
  // Recording or counting down: the capture setup is locked.
  bool captureControlsLocked() const { return isRecording || isCountingDown(); }

  friend bool operator==(const RecorderShellSnapshot&, const RecorderShellSnapshot&) = default;
};

}  // namespace zividadaz::app
