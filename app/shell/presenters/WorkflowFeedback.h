#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "app/recorder/model/RecorderLifecycleTransition.h"
#include "engine/render/composition/ExportSource.h"
#include "engine/support/values/EnumTable.h"

namespace zividadaz::app {

// The surface a feedback card is shown on.
enum class WorkflowSurface { record, editor, settings };

enum class WorkflowFeedbackTone { neutral, info, success, warning, danger };

// What a feedback card or a checklist step offers to do; the main window carries it out.
enum class WorkflowFeedbackAction {
  cancelExport,
  chooseSource,
  grantMicrophonePermission,
  grantScreenPermission,
  openProject,
  showLatestExportInFinder,
  // Mutes the open project's microphone (one undoable step) and exports it again: the way past a
  // damaged microphone recording.
  muteMicrophoneAndExport,
  // The same for the system audio, the sound the screen movie carries: the way past a screen movie
  // whose sound is damaged and whose pictures read.
  muteSystemAudioAndExport,
};

// The recorder's published state that picks the feedback card.
struct WorkflowFeedbackContext {
  WorkflowSurface surface = WorkflowSurface::record;  // not read by the builder
  std::string statusMessage;
  bool isExporting = false;
  double exportProgress = 0;  // 0...1
  std::optional<std::string> exportProgressMessage;
  std::optional<std::string> exportRecoveryMessage;
  // The last export failed on a recorded file that is damaged: the same export fails every time.
  bool exportSourceDamaged = false;
  // Which recorded file that was, when the failure named it.
  std::optional<ExportSource> exportDamagedSource;
  std::vector<std::string> preflightWarnings;
  std::optional<RecorderLifecycleErrorContext> lifecycleError;
  bool hasEditorWorkspace = false;  // not read by the builder
  std::optional<std::string> captureValidationSummary;
  std::optional<std::string> latestExportFileName;
  bool isShowingLatestExportAction = false;
  // The last export was cancelled, and nothing has moved the recorder on since.
  bool isExportCancelled = false;
  // The error of the open project's last save, when it failed.
  std::optional<std::string> saveFailure;
  // The last open failed: the project's name as the user chose it, and the error's text.
  std::optional<std::string> failedOpenProject;
  std::string failedOpenError;
  // A failed save held a quit: the next quit ends without the unsaved edits.
  bool nextQuitDiscardsEdits = false;
  // The open project came back with unsaved edits from its recovery copy.
  bool restoredUnsavedEdits = false;

  friend bool operator==(const WorkflowFeedbackContext&, const WorkflowFeedbackContext&) = default;
};

// One feedback card.
struct WorkflowFeedbackInsight {
  WorkflowFeedbackTone tone = WorkflowFeedbackTone::neutral;
  std::string title;
  std::string message;
  std::vector<std::string> detailItems;
  std::optional<WorkflowFeedbackAction> primaryAction;

  friend bool operator==(const WorkflowFeedbackInsight&, const WorkflowFeedbackInsight&) = default;
};

}  // namespace zividadaz::app

template <>
struct zividadaz::EnumTable<zividadaz::app::WorkflowSurface> {
  using E = app::WorkflowSurface;
  static constexpr std::array cases{EnumCase<E>{E::record, "record"}, EnumCase<E>{E::editor, "editor"},
                                    EnumCase<E>{E::settings, "settings"}};
};
