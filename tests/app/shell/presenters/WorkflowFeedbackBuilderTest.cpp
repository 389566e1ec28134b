// The feedback card's priority list: which rule wins, what the card says, and the percentage.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "app/shell/presenters/WorkflowFeedbackBuilder.h"

namespace zividadaz::app {
namespace workflow_feedback_builder_test {

using Action = WorkflowFeedbackAction;
using Tone = WorkflowFeedbackTone;

// The last take's summaries as the recorder words them.
const std::string kCleanTake = "Last capture was checked successfully.";
const std::string kTakeWithANote = "Last capture finished with 1 note.";
const std::string kFailedTake = "Last capture needs attention before you share it.";

RecorderLifecycleErrorContext lifecycleError(RecorderLifecycleErrorID id, RecorderLifecycleErrorSeverity severity,
                                             std::string message) {
  RecorderLifecycleErrorContext error;
  error.id = id;
  error.severity = severity;
  error.message = std::move(message);
  return error;
}

WorkflowFeedbackContext exporting(double progress) {
  WorkflowFeedbackContext context;
  context.statusMessage = "Exporting the take.";
  context.isExporting = true;
  context.exportProgress = progress;
  return context;
}

TEST(WorkflowFeedbackBuilderTest, EachRuleGivesItsCard) {
  struct Case {
    const char* name;
    WorkflowFeedbackContext context;
    std::optional<WorkflowFeedbackInsight> expected;
  };
  WorkflowFeedbackContext blockedWhileExporting = exporting(0.3);
  blockedWhileExporting.lifecycleError = lifecycleError(RecorderLifecycleErrorID::errCaptureFinalizeFailed,
                                                        RecorderLifecycleErrorSeverity::blocking, "The take failed.");
  WorkflowFeedbackContext recoverableRepeatingStatus;
  recoverableRepeatingStatus.statusMessage = "Displays changed.";
  recoverableRepeatingStatus.lifecycleError = lifecycleError(
      RecorderLifecycleErrorID::errDisplayConfigurationChanged, RecorderLifecycleErrorSeverity::recoverable,
      "Displays changed.");
  WorkflowFeedbackContext deniedAtStart;
  deniedAtStart.statusMessage = "";
  deniedAtStart.lifecycleError = lifecycleError(RecorderLifecycleErrorID::errPermissionDeniedAtStart,
                                                RecorderLifecycleErrorSeverity::blocking, "No screen access.");
  WorkflowFeedbackContext microphoneGone;
  microphoneGone.statusMessage = "Idle";
  microphoneGone.lifecycleError = lifecycleError(RecorderLifecycleErrorID::errMicrophoneUnavailable,
                                                 RecorderLifecycleErrorSeverity::recoverable, "No microphone.");
  // An export that failed on a damaged recording is said to have failed: a retry fails alike.
  const std::string damagedMessage = "Export failed: the microphone recording (mic_audio.m4a) is damaged: End of file.";
  const std::string muteAdvice = "Mute the microphone track to export without it, or record the take again.";
  WorkflowFeedbackContext damagedSource;
  damagedSource.statusMessage = damagedMessage;
  damagedSource.exportRecoveryMessage = muteAdvice;
  damagedSource.exportSourceDamaged = true;
  damagedSource.exportDamagedSource = ExportSource::microphone;
  damagedSource.lifecycleError = lifecycleError(RecorderLifecycleErrorID::errExportFailed,
                                                RecorderLifecycleErrorSeverity::recoverable, damagedMessage);
  // The same failure naming another recorded file, with that file's advice.
  const auto damagedBy = [&](ExportSource source, const std::string& message, const std::string& advice) {
    WorkflowFeedbackContext context = damagedSource;
    context.statusMessage = message;
    context.exportRecoveryMessage = advice;
    context.exportDamagedSource = source;
    context.lifecycleError->message = message;
    return context;
  };
  // A damaged camera file: its advice names the switch, and the card has nothing to press.
  const std::string cameraMessage = "Export failed: the camera recording (camera.mov) is damaged: End of file.";
  const std::string cameraAdvice =
      "Choose Off in the Camera PiP module to export without the camera picture, or record the take again.";
  const WorkflowFeedbackContext damagedCamera = damagedBy(ExportSource::camera, cameraMessage, cameraAdvice);
  // The screen movie's sound is muted as the microphone is; its damaged pictures only a trim leaves out.
  const std::string systemAudioMessage = "Export failed: the system audio (screen.mov) is damaged: End of file.";
  const std::string systemAudioAdvice = "Mute the system audio track to export without it, or record the take again.";
  const WorkflowFeedbackContext damagedSystemAudio =
      damagedBy(ExportSource::systemAudio, systemAudioMessage, systemAudioAdvice);
  const std::string screenMessage = "Export failed: the screen recording (screen.mov) is damaged: End of file.";
  const std::string screenAdvice = "Trim the recording to end before the damaged part, or record the take again.";
  const WorkflowFeedbackContext damagedScreen = damagedBy(ExportSource::screenRecording, screenMessage, screenAdvice);
  // An added sound file is replaced or its region removed: muting a recorded role leaves it in.
  const std::string extraMessage = "Export failed: an added sound file (music.m4a) is damaged: End of file.";
  const std::string extraAdvice = "Replace the added sound file or remove its region, then export again.";
  const WorkflowFeedbackContext damagedExtra = damagedBy(ExportSource::extraAudio, extraMessage, extraAdvice);
  // A damaged recording the failure does not name: nothing to mute.
  WorkflowFeedbackContext damagedUnnamed = damagedSource;
  damagedUnnamed.exportRecoveryMessage = "Record the take again.";
  damagedUnnamed.exportDamagedSource = std::nullopt;
  // The flag belongs to the export's own error, not to a later one of another kind.
  WorkflowFeedbackContext damagedThenMicrophoneGone = microphoneGone;
  damagedThenMicrophoneGone.exportSourceDamaged = true;
  // A failed open names the project and offers to open one, over an earlier export's error.
  WorkflowFeedbackContext failedOpen = damagedSource;
  failedOpen.failedOpenProject = "Broken";
  failedOpen.failedOpenError = "manifest.json: The given data was not valid JSON.";
    WorkflowFeedbackContext recovery;
  recovery.statusMessage = "Idle";
  recovery.exportRecoveryMessage = "The export stopped.";
  recovery.isExporting = true;
  WorkflowFeedbackContext emptyRecoveryThenExport = exporting(0.5);
  emptyRecoveryThenExport.exportRecoveryMessage = "";
  WorkflowFeedbackContext progressMessage = exporting(0.425);
  progressMessage.exportProgressMessage = "";
  WorkflowFeedbackContext finished;
  finished.isShowingLatestExportAction = true;
  finished.latestExportFileName = "take.mp4";
  WorkflowFeedbackContext finishedButHidden;
  finishedButHidden.latestExportFileName = "take.mp4";
  finishedButHidden.captureValidationSummary = kCleanTake;
  WorkflowFeedbackContext stoppedForALostWindow = finishedButHidden;
  stoppedForALostWindow.statusMessage = "Recording stopped because the recorded window or display is gone.";
  WorkflowFeedbackContext warnings;
  warnings.statusMessage = "Ready.";
  warnings.preflightWarnings = {"Low disk space", "Battery"};
  warnings.captureValidationSummary = "ignored";
  WorkflowFeedbackContext emptySummary;
  emptySummary.captureValidationSummary = "";
  emptySummary.latestExportFileName = "";
  emptySummary.isShowingLatestExportAction = true;

  WorkflowFeedbackContext failedSave = blockedWhileExporting;
  failedSave.saveFailure = "Unable to write /x/edits.json: Not a directory";
  WorkflowFeedbackContext failedSaveHoldingTheQuit = failedSave;
  failedSaveHoldingTheQuit.nextQuitDiscardsEdits = true;
  WorkflowFeedbackContext cancelled;
  cancelled.statusMessage = "Export cancelled.";
  cancelled.exportProgressMessage = "Export cancelled.";
  cancelled.isExportCancelled = true;
  cancelled.restoredUnsavedEdits = true;
  cancelled.preflightWarnings = {"Low disk space"};
  WorkflowFeedbackContext restored;
  restored.statusMessage = "Opened project: Demo. Restored unsaved edits.";
  restored.restoredUnsavedEdits = true;
  restored.captureValidationSummary = kCleanTake;

  const std::string saveAgain = "Make room on the disk or make the project's folder writable, then save again.";
  const Case cases[] = {
      {"a failed save beats everything, with the error and what to do", failedSave,
       WorkflowFeedbackInsight{Tone::danger, "Project not saved", "Failed to save project.",
                               {"Unable to write /x/edits.json: Not a directory", saveAgain}, std::nullopt}},
      {"a failed save that held a quit says the next quit discards the edits", failedSaveHoldingTheQuit,
       WorkflowFeedbackInsight{Tone::danger, "Project not saved", "Failed to save project.",
                               {"Unable to write /x/edits.json: Not a directory", saveAgain,
                                "Quitting again discards the unsaved edits."},
                               std::nullopt}},
      {"a cancelled export stays said, before restored edits and warnings", cancelled,
       WorkflowFeedbackInsight{Tone::neutral, "Export stopped", "Export cancelled.", {}, std::nullopt}},
      {"restored edits beat the validation summary", restored,
       WorkflowFeedbackInsight{Tone::neutral, "Edits recovered", "Restored unsaved edits.",
                               {"Save to keep them in the project."}, std::nullopt}},
      {"blocking error beats the running export", blockedWhileExporting,
       WorkflowFeedbackInsight{Tone::danger, "Action required", "The take failed.", {"Exporting the take."},
                               std::nullopt}},
      {"recoverable, status repeats the message", recoverableRepeatingStatus,
       WorkflowFeedbackInsight{Tone::warning, "Recovery available", "Displays changed.", {}, std::nullopt}},
      {"denied at start offers screen access; an empty status still differs", deniedAtStart,
       WorkflowFeedbackInsight{Tone::danger, "Action required", "No screen access.", {""},
                               Action::grantScreenPermission}},
      {"microphone unavailable offers nothing", microphoneGone,
       WorkflowFeedbackInsight{Tone::warning, "Recovery available", "No microphone.", {"Idle"}, std::nullopt}},
      {"a failed open", failedOpen,
       WorkflowFeedbackInsight{Tone::danger, "Project not opened", "Failed to open project: Broken.",
                               {"manifest.json: The given data was not valid JSON."}, Action::openProject}},
      {"an export failed on a damaged microphone offers to mute it and export", damagedSource,
       WorkflowFeedbackInsight{Tone::warning, "Export failed", damagedMessage, {muteAdvice},
                               Action::muteMicrophoneAndExport}},
      {"an export failed on a damaged camera names its switch", damagedCamera,
       WorkflowFeedbackInsight{Tone::warning, "Export failed", cameraMessage, {cameraAdvice}, std::nullopt}},
      {"an export failed on damaged system audio offers to mute it and export", damagedSystemAudio,
       WorkflowFeedbackInsight{Tone::warning, "Export failed", systemAudioMessage, {systemAudioAdvice},
                               Action::muteSystemAudioAndExport}},
      {"an export failed on damaged screen pictures offers no mute", damagedScreen,
       WorkflowFeedbackInsight{Tone::warning, "Export failed", screenMessage, {screenAdvice}, std::nullopt}},
      {"an export failed on a damaged added sound offers no mute", damagedExtra,
       WorkflowFeedbackInsight{Tone::warning, "Export failed", extraMessage, {extraAdvice}, std::nullopt}},
      {"an export failed on an unnamed damaged recording", damagedUnnamed,
       WorkflowFeedbackInsight{Tone::warning, "Export failed", damagedMessage, {"Record the take again."},
                               std::nullopt}},
      {"another error after it is still recoverable", damagedThenMicrophoneGone,
       WorkflowFeedbackInsight{Tone::warning, "Recovery available", "No microphone.", {"Idle"}, std::nullopt}},
      {"export recovery", recovery,
       WorkflowFeedbackInsight{Tone::warning, "Export needs attention", "The export stopped.", {"Idle"},
                               std::nullopt}},
      {"an empty recovery message is absent", emptyRecoveryThenExport,
       WorkflowFeedbackInsight{Tone::info, "Export in progress", "Exporting the take.", {"50% complete"},
                               Action::cancelExport}},
      {"an empty progress message is still the message", progressMessage,
       WorkflowFeedbackInsight{Tone::info, "Export in progress", "", {"43% complete"}, Action::cancelExport}},
      {"finished export", finished,
       WorkflowFeedbackInsight{Tone::success, "Export complete", "The latest MP4 is ready in your project folder.",
                               {"take.mp4"}, Action::showLatestExportInFinder}},
      {"finished export not offered: later rules", finishedButHidden,
       WorkflowFeedbackInsight{Tone::success, "Capture validation", kCleanTake, {}, std::nullopt}},
      {"the validation summary with how the take ended", stoppedForALostWindow,
       WorkflowFeedbackInsight{Tone::success, "Capture validation", kCleanTake,
                               {"Recording stopped because the recorded window or display is gone."}, std::nullopt}},
      {"warnings beat the validation summary", warnings,
       WorkflowFeedbackInsight{Tone::warning, "Ready with warnings", "Ready.", {"Low disk space", "Battery"},
                               std::nullopt}},
      {"empty optional texts count as absent", emptySummary, std::nullopt},
      {"nothing set", WorkflowFeedbackContext{}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(WorkflowFeedbackBuilder::makeInsight(c.context), c.expected);
  }
}

// The last take's card wears the take's tone: green only when the take is clean, amber for notes,
// red for a failed check (with or without warnings for the next take, which a failed card keeps).
TEST(WorkflowFeedbackBuilderTest, TheCaptureValidationCardFollowsTheTake) {
  struct Case {
    const char* name;
    std::string summary;
    std::string status;
    std::vector<std::string> startWarnings;
    WorkflowFeedbackInsight expected;
  };
  const std::string cleanStatus = "Recording stopped. Editor session ready. Capture validation passed.";
  const std::string noteStatus =
      "Recording stopped. Editor session ready. Capture validation passed with warnings. The microphone stopped "
      "delivering sound at 0:07; the recording has no microphone sound after that.";
  const std::string failedStatus = "Recording stopped, but capture validation failed.";
  const std::vector<std::string> noCamera = {"Camera is on, but no camera is connected.", "Low disk space"};
  const Case cases[] = {
      {"a clean take", kCleanTake, cleanStatus, {},
       {Tone::success, "Capture validation", kCleanTake, {cleanStatus}, std::nullopt}},
      {"a take with a note", kTakeWithANote, noteStatus, {},
       {Tone::warning, "Capture validation notes", kTakeWithANote, {noteStatus}, std::nullopt}},
      {"a take with notes", "Last capture finished with 3 notes.", noteStatus, {},
       {Tone::warning, "Capture validation notes", "Last capture finished with 3 notes.", {noteStatus},
        std::nullopt}},
      {"a summary not known to be clean is not called ready", "Capture looks healthy.", "", {},
       {Tone::warning, "Capture validation notes", "Capture looks healthy.", {}, std::nullopt}},
      {"a failed check", kFailedTake, failedStatus, {},
       {Tone::danger, "Capture validation failed", kFailedTake, {failedStatus}, std::nullopt}},
      {"a clean take with start warnings", kCleanTake, cleanStatus, noCamera,
       {Tone::warning, "Ready with warnings", cleanStatus, noCamera, std::nullopt}},
      {"a take with a note and start warnings", kTakeWithANote, noteStatus, noCamera,
       {Tone::warning, "Ready with warnings", noteStatus, noCamera, std::nullopt}},
      {"a failed check beats start warnings and keeps them", kFailedTake, failedStatus, noCamera,
       {Tone::danger, "Capture validation failed", kFailedTake,
        {failedStatus, "Camera is on, but no camera is connected.", "Low disk space"}, std::nullopt}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WorkflowFeedbackContext context;
    context.statusMessage = c.status;
    context.captureValidationSummary = c.summary;
    context.preflightWarnings = c.startWarnings;
    EXPECT_EQ(WorkflowFeedbackBuilder::makeInsight(context), c.expected);
  }
}

TEST(WorkflowFeedbackBuilderTest, PercentagesRoundHalvesAwayFromZeroAndNonFiniteReadsZero) {
  struct Case {
    double progress;
    const char* expected;
  };
  const Case cases[] = {
      {0.5, "50% complete"},
      {0.425, "43% complete"},
      {0.004, "0% complete"},
      {0.005, "1% complete"},
      {1, "100% complete"},
      {-0.005, "-1% complete"},
      {std::numeric_limits<double>::quiet_NaN(), "0% complete"},
      {std::numeric_limits<double>::infinity(), "0% complete"},
      {1e300, "0% complete"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.progress);
    EXPECT_EQ(WorkflowFeedbackBuilder::exportProgressText(c.progress), c.expected);
  }
}

}  // namespace workflow_feedback_builder_test
}  // namespace zividadaz::app
