#include "app/shell/presenters/RecordDeckPresenter.h"

#include <algorithm>

#include "app/shell/presenters/RecordControlsPresenter.h"
#include "app/shell/presenters/RecordSetupChecklistBuilder.h"
#include "app/shell/presenters/ShellStatusPresenter.h"

namespace zividadaz::app::RecordDeckPresenter {

namespace {

using PermissionState = RecorderShellSnapshot::PermissionState;

bool screenAccessMissing(const RecorderShellSnapshot& snapshot) {
  return snapshot.screenPermission != PermissionState::granted;
}

bool microphoneAccessMissing(const RecorderShellSnapshot& snapshot) {
  return snapshot.includeMicrophone && snapshot.microphonePermission != PermissionState::granted;
}

std::optional<std::string> utf8(const std::optional<QString>& text) {
  return text ? std::optional<std::string>(text->toStdString()) : std::nullopt;
}

}  // namespace

QString masterClockValue(const RecorderShellSnapshot& snapshot) {
  if (snapshot.isRecording) return snapshot.recordingElapsedLabel;
  if (snapshot.countdownRemainingSeconds) {
    return QStringLiteral("00:00:%1").arg(std::max(*snapshot.countdownRemainingSeconds, 0), 2, 10, QLatin1Char('0'));
  }
  if (snapshot.isExporting) return ShellStatusPresenter::exportPercentText(snapshot.exportProgress);
  return QStringLiteral("00:00:00");
}

PaletteColor masterClockColour(const RecorderShellSnapshot& snapshot) {
  const std::optional<ShellColouredText> detail = RecordControlsPresenter::footerDetail(snapshot);
  return detail ? detail->colour : PaletteColor::secondaryText;
}

ShellBadge masterStatus(const RecorderShellSnapshot& snapshot) {
  if (snapshot.errorMessage) return {QStringLiteral("ATTENTION"), StudioBadgeTone::danger};
  if (snapshot.isExporting) return {QStringLiteral("EXPORTING"), StudioBadgeTone::cool};
  if (snapshot.isRecording && snapshot.isRecordingPaused) return {QStringLiteral("PAUSED"), StudioBadgeTone::warning};
  if (snapshot.isRecording) return {QStringLiteral("RECORDING"), StudioBadgeTone::danger};
  if (snapshot.isCountingDown()) return {QStringLiteral("COUNTDOWN"), StudioBadgeTone::warning};
  return {snapshot.hasArmedSource() ? QStringLiteral("READY") : QStringLiteral("SELECT SOURCE"),
          snapshot.hasEditorWorkspace ? StudioBadgeTone::success : StudioBadgeTone::accent};
}

std::optional<QString> compactRecordGuidance(const RecorderShellSnapshot& snapshot) {
  if (std::optional<ShellColouredText> detail = RecordControlsPresenter::footerDetail(snapshot)) {
    return std::move(detail->text);
  }
  if (screenAccessMissing(snapshot)) {
    return QStringLiteral("Screen recording access is still required before you can capture.");
  }
  if (microphoneAccessMissing(snapshot)) return QStringLiteral("Microphone is armed, but access is still missing.");
  if (snapshot.hasArmedSource()) {
    if (snapshot.captureControlsLocked()) return RecordControlsPresenter::masterStatusSummary(snapshot);
    // Idle: the model's last status (how the last take ended, takes recovered at start-up).
    if (!snapshot.statusMessage.isEmpty()) return snapshot.statusMessage;
    return std::nullopt;
  }
  if (snapshot.selectedCaptureMode == RecordingLauncherCaptureMode::area) {
    return QStringLiteral("Pick a display and drag the area you want to capture.");
  }
  return QStringLiteral("Choose a display or window to arm the recorder.");
}

PaletteColor compactRecordGuidanceColour(const RecorderShellSnapshot& snapshot) {
  if (const std::optional<ShellColouredText> detail = RecordControlsPresenter::footerDetail(snapshot)) {
    return detail->colour;
  }
  if (screenAccessMissing(snapshot) || microphoneAccessMissing(snapshot)) return PaletteColor::warning;
  return PaletteColor::secondaryText;
}

std::vector<RecordSetupChecklistStep> recordSetupSteps(const RecorderShellSnapshot& snapshot) {
  return RecordSetupChecklistBuilder::build(snapshot.screenPermission, snapshot.microphonePermission,
                                            snapshot.includeMicrophone, snapshot.hasArmedSource());
}

bool shouldShowRecordSetupChecklist(const RecorderShellSnapshot& snapshot,
                                    std::span<const RecordSetupChecklistStep> steps) {
  if (snapshot.captureControlsLocked()) return false;
  return RecordSetupChecklistBuilder::shouldPresent(steps);
}

QString recordSetupSummaryTitle(std::span<const RecordSetupChecklistStep> steps) {
  const auto complete = std::ranges::count(steps, RecordSetupChecklistStep::Status::complete,
                                           &RecordSetupChecklistStep::status);
  const auto left = std::max<std::ptrdiff_t>(static_cast<std::ptrdiff_t>(steps.size()) - complete, 0);
  if (left == 1) return QStringLiteral("1 setup step left");
  return QStringLiteral("%1 setup steps left").arg(left);
}

QString recordSetupSummaryDetail(std::span<const RecordSetupChecklistStep> steps) {
  const auto pending =
      std::ranges::find(steps, RecordSetupChecklistStep::Status::pending, &RecordSetupChecklistStep::status);
  if (pending == steps.end()) return QStringLiteral("Everything needed for capture is ready.");
  return QString::fromStdString(pending->title);
}

WorkflowFeedbackContext feedbackContext(const RecorderShellSnapshot& snapshot, RecorderRootTab selectedTab) {
  WorkflowFeedbackContext context;
  context.surface = selectedTab == RecorderRootTab::record ? WorkflowSurface::record : WorkflowSurface::editor;
  context.statusMessage = snapshot.statusMessage.toStdString();
  // An export's cards belong to the project it came from, not to another one opened since.
  const bool ownExport = !snapshot.exportOfAnotherProject;
  if (ownExport) {
    context.isExporting = snapshot.isExporting;
    context.exportProgress = snapshot.exportProgress;
    context.exportProgressMessage = utf8(snapshot.exportProgressMessage);
    context.exportRecoveryMessage = utf8(snapshot.exportRecoveryMessage);
    context.exportSourceDamaged = snapshot.exportSourceDamaged;
    context.exportDamagedSource = snapshot.exportDamagedSource;
  }
  context.preflightWarnings.reserve(static_cast<std::size_t>(snapshot.preflightWarnings.size()));
  for (const QString& warning : snapshot.preflightWarnings) context.preflightWarnings.push_back(warning.toStdString());
  context.lifecycleError = snapshot.lifecycleError;
  context.hasEditorWorkspace = snapshot.hasEditorWorkspace;
  context.captureValidationSummary = utf8(snapshot.captureValidationSummary);
  if (snapshot.lastExportURL && ownExport) context.latestExportFileName = snapshot.lastExportURL->filename().string();
  context.isShowingLatestExportAction = ownExport && selectedTab == RecorderRootTab::editor &&
                                        snapshot.lifecycleState == RecorderLifecycleState::exportDone &&
                                        snapshot.lastExportURL.has_value();
  context.isExportCancelled = ownExport && snapshot.exportCancelled;
  context.saveFailure = utf8(snapshot.saveFailure);
  if (snapshot.failedOpen) {
    context.failedOpenProject = snapshot.failedOpen->project.toStdString();
    context.failedOpenError = snapshot.failedOpen->error.toStdString();
  }
  context.nextQuitDiscardsEdits = snapshot.nextQuitDiscardsEdits;
  context.restoredUnsavedEdits = snapshot.restoredUnsavedEdits;
  return context;
}

}  // namespace zividadaz::app::RecordDeckPresenter
