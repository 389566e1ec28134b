#include "app/shell/presenters/WorkflowFeedbackBuilder.h"

#include <cmath>

#include "app/recorder/model/CaptureValidationSummary.h"

namespace zividadaz::app::WorkflowFeedbackBuilder {
namespace {

bool isPresent(const std::optional<std::string>& text) { return text.has_value() && !text->empty(); }

bool takeFailedItsCheck(const WorkflowFeedbackContext& context) {
  return isPresent(context.captureValidationSummary) &&
         *context.captureValidationSummary == CaptureValidationSummary::kFailed;
}

// The status message as the one detail of a card, unless it repeats the card's message.
std::vector<std::string> statusAsDetail(const std::string& status, const std::string& message) {
  if (status == message) return {};
  return {status};
}

std::optional<WorkflowFeedbackAction> lifecycleAction(RecorderLifecycleErrorID id) {
  if (id == RecorderLifecycleErrorID::errPermissionScreenRevoked ||
      id == RecorderLifecycleErrorID::errPermissionDeniedAtStart) {
    return WorkflowFeedbackAction::grantScreenPermission;
  }
  return std::nullopt;
}

// The card's way past a damaged recorded sound: muting it, so the export no longer reads it. None
// for a damaged picture or added sound, which muting a role does not leave out.
std::optional<WorkflowFeedbackAction> muteAction(const std::optional<ExportSource>& damaged) {
  if (damaged == ExportSource::microphone) return WorkflowFeedbackAction::muteMicrophoneAndExport;
  if (damaged == ExportSource::systemAudio) return WorkflowFeedbackAction::muteSystemAudioAndExport;
  return std::nullopt;
}

// An export failed on a damaged recording: what the user can do instead of a retry, and, for the
// microphone or the system audio, the way to do it from the card.
WorkflowFeedbackInsight damagedSourceInsight(const WorkflowFeedbackContext& context, const std::string& message) {
  std::vector<std::string> details;
  if (isPresent(context.exportRecoveryMessage) && *context.exportRecoveryMessage != message) {
    details.push_back(*context.exportRecoveryMessage);
  }
  if (context.statusMessage != message) details.push_back(context.statusMessage);
  return WorkflowFeedbackInsight{WorkflowFeedbackTone::warning, "Export failed", message, std::move(details),
                                 muteAction(context.exportDamagedSource)};
}

// The last take's card: its tone, badge and title follow the take, so a take with notes never wears
// a clean take's green, and a failed check is as red as the error it raised.
WorkflowFeedbackInsight captureValidationInsight(const WorkflowFeedbackContext& context) {
  const std::string& summary = *context.captureValidationSummary;
  // The status says how the last take ended (stopped for a lost window or a full disk, say),
  // which the summary alone does not.
  std::vector<std::string> details;
  if (!context.statusMessage.empty()) details = statusAsDetail(context.statusMessage, summary);
  if (summary == CaptureValidationSummary::kFailed) {
    // This card takes the place of the pre-recording warnings' card; they still hold for the next take.
    details.insert(details.end(), context.preflightWarnings.begin(), context.preflightWarnings.end());
    return WorkflowFeedbackInsight{WorkflowFeedbackTone::danger, "Capture validation failed", summary,
                                   std::move(details), std::nullopt};
  }
  // Only a take said to be clean reads as ready; any other has something to read before sharing it.
  if (summary == CaptureValidationSummary::kClean) {
    return WorkflowFeedbackInsight{WorkflowFeedbackTone::success, "Capture validation", summary, std::move(details),
                                   std::nullopt};
  }
  return WorkflowFeedbackInsight{WorkflowFeedbackTone::warning, "Capture validation notes", summary,
                                 std::move(details), std::nullopt};
}

}  // namespace

std::string exportProgressText(double exportProgress) {
  const double percent = exportProgress * 100;
  // A percentage beyond the range of `long` cannot come from a fraction of 0...1; such a value
  // (or a non-finite one) reads as nothing done rather than as a wrapped number.
  const long rounded = std::isfinite(percent) && std::abs(percent) < 1e15 ? std::lround(percent) : 0;
  return std::to_string(rounded) + "% complete";
}

std::optional<WorkflowFeedbackInsight> makeInsight(const WorkflowFeedbackContext& context) {
  if (context.saveFailure) {
    std::vector<std::string> details;
    if (!context.saveFailure->empty()) details.push_back(*context.saveFailure);
    details.emplace_back("Make room on the disk or make the project's folder writable, then save again.");
    if (context.nextQuitDiscardsEdits) details.emplace_back("Quitting again discards the unsaved edits.");
    return WorkflowFeedbackInsight{WorkflowFeedbackTone::danger, "Project not saved", "Failed to save project.",
                                   std::move(details), std::nullopt};
  }
  if (context.failedOpenProject) {
    std::vector<std::string> details;
    if (!context.failedOpenError.empty()) details.push_back(context.failedOpenError);
    return WorkflowFeedbackInsight{WorkflowFeedbackTone::danger, "Project not opened",
                                   "Failed to open project: " + *context.failedOpenProject + ".", std::move(details),
                                   WorkflowFeedbackAction::openProject};
  }
  if (context.lifecycleError) {
    const RecorderLifecycleErrorContext& error = *context.lifecycleError;
    const bool blocking = error.severity == RecorderLifecycleErrorSeverity::blocking;
    // Trying again reads the same damaged data: nothing is there to recover by retrying.
    const bool damaged =
        !blocking && error.id == RecorderLifecycleErrorID::errExportFailed && context.exportSourceDamaged;
    if (damaged) return damagedSourceInsight(context, error.message);
    return WorkflowFeedbackInsight{
        blocking ? WorkflowFeedbackTone::danger : WorkflowFeedbackTone::warning,
        blocking ? "Action required" : "Recovery available", error.message,
        statusAsDetail(context.statusMessage, error.message), lifecycleAction(error.id)};
  }
  if (isPresent(context.exportRecoveryMessage)) {
    return WorkflowFeedbackInsight{WorkflowFeedbackTone::warning, "Export needs attention",
                                   *context.exportRecoveryMessage,
                                   statusAsDetail(context.statusMessage, *context.exportRecoveryMessage),
                                   std::nullopt};
  }
  if (context.isExporting) {
    return WorkflowFeedbackInsight{WorkflowFeedbackTone::info, "Export in progress",
                                   context.exportProgressMessage.value_or(context.statusMessage),
                                   {exportProgressText(context.exportProgress)},
                                   WorkflowFeedbackAction::cancelExport};
  }
  if (context.isShowingLatestExportAction && isPresent(context.latestExportFileName)) {
    return WorkflowFeedbackInsight{WorkflowFeedbackTone::success, "Export complete",
                                   "The latest MP4 is ready in your project folder.",
                                   {*context.latestExportFileName},
                                   WorkflowFeedbackAction::showLatestExportInFinder};
  }
  if (context.isExportCancelled) {
    return WorkflowFeedbackInsight{WorkflowFeedbackTone::neutral, "Export stopped", "Export cancelled.", {},
                                   std::nullopt};
  }
  if (context.restoredUnsavedEdits) {
    return WorkflowFeedbackInsight{WorkflowFeedbackTone::neutral, "Edits recovered", "Restored unsaved edits.",
                                   {"Save to keep them in the project."}, std::nullopt};
  }
  // A failed check outranks the warnings for the next take, as its error outranks them on the deck.
  if (takeFailedItsCheck(context)) return captureValidationInsight(context);
  if (!context.preflightWarnings.empty()) {
    return WorkflowFeedbackInsight{WorkflowFeedbackTone::warning, "Ready with warnings", context.statusMessage,
                                   context.preflightWarnings, std::nullopt};
  }
  if (isPresent(context.captureValidationSummary)) return captureValidationInsight(context);
  return std::nullopt;
}

}  // namespace zividadaz::app::WorkflowFeedbackBuilder
