// The Record tab's deck texts over model snapshots: clock, badge, guidance and its colour, the
// setup rail's summary, and the feedback context of each tab.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/shell/presenters/RecordDeckPresenter.h"

namespace zividadaz::app {
namespace record_deck_presenter_test {

using Tone = StudioBadgeTone;
using Permission = RecorderShellSnapshot::PermissionState;
using Change = std::function<void(RecorderShellSnapshot&)>;

// Idle, both permissions granted, nothing armed.
RecorderShellSnapshot snapshotWith(const Change& change) {
  RecorderShellSnapshot snapshot;
  snapshot.screenPermission = Permission::granted;
  snapshot.microphonePermission = Permission::granted;
  snapshot.recordingElapsedLabel = QStringLiteral("02:07");
  change(snapshot);
  return snapshot;
}

void armed(RecorderShellSnapshot& s) { s.armedSourceTitle = QStringLiteral("Display 1"); }

TEST(RecordDeckPresenterTest, ClockAndBadgeFollowTheirPriorityLists) {
  struct Case {
    std::string name;
    Change change;
    std::string clock;
    ShellBadge badge;
  };
  const std::vector<Case> cases{
      {"error while recording",
       [](RecorderShellSnapshot& s) {
         s.errorMessage = QStringLiteral("Lost the display.");
         s.isRecording = true;
       },
       "02:07", {"ATTENTION", Tone::danger}},
      {"exporting 0.427",
       [](RecorderShellSnapshot& s) {
         s.isExporting = true;
         s.exportProgress = 0.427;
       },
       "42%", {"EXPORTING", Tone::cool}},
      {"paused",
       [](RecorderShellSnapshot& s) {
         s.isRecording = true;
         s.isRecordingPaused = true;
       },
       "02:07", {"PAUSED", Tone::warning}},
      {"recording", [](RecorderShellSnapshot& s) { s.isRecording = true; }, "02:07", {"RECORDING", Tone::danger}},
      {"countdown 3", [](RecorderShellSnapshot& s) { s.countdownRemainingSeconds = 3; }, "00:00:03",
       {"COUNTDOWN", Tone::warning}},
      {"countdown -2", [](RecorderShellSnapshot& s) { s.countdownRemainingSeconds = -2; }, "00:00:00",
       {"COUNTDOWN", Tone::warning}},
      {"countdown 10", [](RecorderShellSnapshot& s) { s.countdownRemainingSeconds = 10; }, "00:00:10",
       {"COUNTDOWN", Tone::warning}},
      {"idle unarmed", [](RecorderShellSnapshot&) {}, "00:00:00", {"SELECT SOURCE", Tone::accent}},
      {"armed without workspace", armed, "00:00:00", {"READY", Tone::accent}},
      {"armed with workspace",
       [](RecorderShellSnapshot& s) {
         armed(s);
         s.hasEditorWorkspace = true;
       },
       "00:00:00", {"READY", Tone::success}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const RecorderShellSnapshot snapshot = snapshotWith(c.change);
    EXPECT_EQ(RecordDeckPresenter::masterClockValue(snapshot).toStdString(), c.clock);
    const ShellBadge badge = RecordDeckPresenter::masterStatus(snapshot);
    EXPECT_EQ(badge.title.toStdString(), c.badge.title.toStdString());
    EXPECT_EQ(badge.tone, c.badge.tone);
  }
}

TEST(RecordDeckPresenterTest, GuidanceNamesTheMostUrgentThingInItsColour) {
  struct Case {
    std::string name;
    Change change;
    std::optional<std::string> guidance;
    PaletteColor colour;
  };
  const std::vector<Case> cases{
      {"error beats missing access",
       [](RecorderShellSnapshot& s) {
         s.errorMessage = QStringLiteral("Capture failed.");
         s.screenPermission = Permission::denied;
       },
       "Capture failed.", PaletteColor::danger},
      {"recovery message", [](RecorderShellSnapshot& s) { s.exportRecoveryMessage = QStringLiteral("Retry export."); },
       "Retry export.", PaletteColor::warning},
      {"screen and microphone access missing: the screen first",
       [](RecorderShellSnapshot& s) {
         s.screenPermission = Permission::unknown;
         s.includeMicrophone = true;
         s.microphonePermission = Permission::denied;
         armed(s);
       },
       "Screen recording access is still required before you can capture.", PaletteColor::warning},
      {"microphone included without access",
       [](RecorderShellSnapshot& s) {
         s.includeMicrophone = true;
         s.microphonePermission = Permission::unknown;
         armed(s);
       },
       "Microphone is armed, but access is still missing.", PaletteColor::warning},
      {"microphone without access but not included",
       [](RecorderShellSnapshot& s) {
         s.microphonePermission = Permission::denied;
         armed(s);
       },
       std::nullopt, PaletteColor::secondaryText},
      {"armed and idle", armed, std::nullopt, PaletteColor::secondaryText},
      {"armed and idle after a status",
       [](RecorderShellSnapshot& s) {
         armed(s);
         s.statusMessage = QStringLiteral("Recovered an interrupted recording: session-1.");
       },
       "Recovered an interrupted recording: session-1.", PaletteColor::secondaryText},
      {"armed and counting down",
       [](RecorderShellSnapshot& s) {
         armed(s);
         s.countdownRemainingSeconds = 3;
       },
       "Display 1 starts in 3 seconds.", PaletteColor::secondaryText},
      {"armed and recording",
       [](RecorderShellSnapshot& s) {
         armed(s);
         s.isRecording = true;
       },
       "Display 1 live at 02:07. No markers.", PaletteColor::secondaryText},
      {"area mode unarmed", [](RecorderShellSnapshot& s) { s.selectedCaptureMode = RecordingLauncherCaptureMode::area; },
       "Pick a display and drag the area you want to capture.", PaletteColor::secondaryText},
      {"source mode unarmed", [](RecorderShellSnapshot&) {}, "Choose a display or window to arm the recorder.",
       PaletteColor::secondaryText},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const RecorderShellSnapshot snapshot = snapshotWith(c.change);
    const std::optional<QString> guidance = RecordDeckPresenter::compactRecordGuidance(snapshot);
    EXPECT_EQ(guidance ? std::optional<std::string>(guidance->toStdString()) : std::nullopt, c.guidance);
    EXPECT_EQ(RecordDeckPresenter::compactRecordGuidanceColour(snapshot), c.colour);
  }
}

TEST(RecordDeckPresenterTest, TheHeaderClockTakesTheColourOfTheFooterDetail) {
  EXPECT_EQ(RecordDeckPresenter::masterClockColour(snapshotWith([](RecorderShellSnapshot& s) {
              s.isRecording = true;
              s.errorMessage = QStringLiteral("Lost the microphone.");
            })),
            PaletteColor::danger);
  EXPECT_EQ(RecordDeckPresenter::masterClockColour(snapshotWith([](RecorderShellSnapshot& s) {
              s.isRecording = true;
              s.errorMessage = QString("");
            })),
            PaletteColor::secondaryText);
}

RecordSetupChecklistStep stepTitled(const char* title, RecordSetupChecklistStep::Status status) {
  return {"id", title, "", status, std::nullopt};
}

TEST(RecordDeckPresenterTest, SetupSummaryCountsTheStepsLeftAndNamesTheFirstPending) {
  constexpr auto pending = RecordSetupChecklistStep::Status::pending;
  constexpr auto complete = RecordSetupChecklistStep::Status::complete;
  struct Case {
    std::string name;
    std::vector<RecordSetupChecklistStep> steps;
    std::string title;
    std::string detail;
  };
  const std::vector<Case> cases{
      {"one pending", {stepTitled("Screen", complete), stepTitled("Source", pending)}, "1 setup step left", "Source"},
      {"two pending, the first named",
       {stepTitled("Screen", complete), stepTitled("Source", pending), stepTitled("Record", pending)},
       "2 setup steps left", "Source"},
      {"none pending", {stepTitled("Screen", complete), stepTitled("Record", complete)}, "0 setup steps left",
       "Everything needed for capture is ready."},
      {"no steps", {}, "0 setup steps left", "Everything needed for capture is ready."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(RecordDeckPresenter::recordSetupSummaryTitle(c.steps).toStdString(), c.title);
    EXPECT_EQ(RecordDeckPresenter::recordSetupSummaryDetail(c.steps).toStdString(), c.detail);
  }

  // From the model: screen missing, microphone included without access, nothing armed.
  const std::vector<RecordSetupChecklistStep> steps =
      RecordDeckPresenter::recordSetupSteps(snapshotWith([](RecorderShellSnapshot& s) {
        s.screenPermission = Permission::denied;
        s.includeMicrophone = true;
        s.microphonePermission = Permission::unknown;
      }));
  EXPECT_EQ(RecordDeckPresenter::recordSetupSummaryTitle(steps).toStdString(), "4 setup steps left");
  EXPECT_EQ(RecordDeckPresenter::recordSetupSummaryDetail(steps).toStdString(), "Grant screen recording access");
  const std::vector<RecordSetupChecklistStep> ready = RecordDeckPresenter::recordSetupSteps(snapshotWith(armed));
  EXPECT_EQ(RecordDeckPresenter::recordSetupSummaryTitle(ready).toStdString(), "0 setup steps left");
}

TEST(RecordDeckPresenterTest, TheRailHidesWhileRecordingOrCountingDownWhateverIsPending) {
  struct Case {
    std::string name;
    Change change;
    bool shows;
  };
  const std::vector<Case> cases{
      {"idle with steps pending", [](RecorderShellSnapshot& s) { s.screenPermission = Permission::denied; }, true},
      {"recording with steps pending",
       [](RecorderShellSnapshot& s) {
         s.screenPermission = Permission::denied;
         s.isRecording = true;
       },
       false},
      {"counting down", [](RecorderShellSnapshot& s) { s.countdownRemainingSeconds = 1; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const RecorderShellSnapshot snapshot = snapshotWith(c.change);
    EXPECT_EQ(RecordDeckPresenter::shouldShowRecordSetupChecklist(snapshot,
                                                                  RecordDeckPresenter::recordSetupSteps(snapshot)),
              c.shows);
  }
}

TEST(RecordDeckPresenterTest, FeedbackContextCarriesTheModelAndShowsTheLatestExportOnlyInTheEditor) {
  const RecorderShellSnapshot snapshot = snapshotWith([](RecorderShellSnapshot& s) {
    s.statusMessage = QStringLiteral("Export finished.");
    s.lifecycleState = RecorderLifecycleState::exportDone;
    s.lastExportURL = std::filesystem::path("/tmp/Demo/Exports/export-1.mp4");
    s.preflightWarnings = {QStringLiteral("Low disk space.")};
    s.hasEditorWorkspace = true;
    s.exportProgressMessage = QStringLiteral("Encoding");
  });

  const WorkflowFeedbackContext record = RecordDeckPresenter::feedbackContext(snapshot, RecorderRootTab::record);
  EXPECT_EQ(record.surface, WorkflowSurface::record);
  EXPECT_FALSE(record.isShowingLatestExportAction);
  EXPECT_EQ(record.latestExportFileName, "export-1.mp4");
  EXPECT_EQ(record.statusMessage, "Export finished.");
  EXPECT_EQ(record.preflightWarnings, std::vector<std::string>{"Low disk space."});
  EXPECT_EQ(record.exportProgressMessage, "Encoding");
  EXPECT_FALSE(record.exportRecoveryMessage);
  EXPECT_TRUE(record.hasEditorWorkspace);

  const WorkflowFeedbackContext editor = RecordDeckPresenter::feedbackContext(snapshot, RecorderRootTab::editor);
  EXPECT_EQ(editor.surface, WorkflowSurface::editor);
  EXPECT_TRUE(editor.isShowingLatestExportAction);

  RecorderShellSnapshot exporting = snapshot;
  exporting.lifecycleState = RecorderLifecycleState::exporting;
  EXPECT_FALSE(RecordDeckPresenter::feedbackContext(exporting, RecorderRootTab::editor).isShowingLatestExportAction);
  RecorderShellSnapshot noMovie = snapshot;
  noMovie.lastExportURL.reset();
  const WorkflowFeedbackContext withoutMovie = RecordDeckPresenter::feedbackContext(noMovie, RecorderRootTab::editor);
  EXPECT_FALSE(withoutMovie.isShowingLatestExportAction);
  EXPECT_FALSE(withoutMovie.latestExportFileName);
}

// Another project was opened while an export ran or after it: no card of that export shows, while
// what is not the export's stays.
TEST(RecordDeckPresenterTest, TheCardsOfAnExportOfAnotherProjectAreLeftOut) {
  const RecorderShellSnapshot snapshot = snapshotWith([](RecorderShellSnapshot& s) {
    s.statusMessage = QStringLiteral("Opened project: Other");
    s.isExporting = true;
    s.exportProgress = 0.5;
    s.exportProgressMessage = QStringLiteral("Encoding");
    s.exportRecoveryMessage = QStringLiteral("Mute the microphone track.");
    s.exportSourceDamaged = true;
    s.exportDamagedSource = ExportSource::microphone;
    s.lifecycleState = RecorderLifecycleState::exportDone;
    s.lastExportURL = std::filesystem::path("/tmp/Demo/Exports/export-1.mp4");
    s.exportCancelled = true;
    s.captureValidationSummary = QStringLiteral("Capture looks healthy.");
    s.exportOfAnotherProject = true;
  });
  const WorkflowFeedbackContext editor = RecordDeckPresenter::feedbackContext(snapshot, RecorderRootTab::editor);
  EXPECT_FALSE(editor.isExporting);
  EXPECT_FALSE(editor.exportProgressMessage);
  EXPECT_FALSE(editor.exportRecoveryMessage);
  EXPECT_FALSE(editor.exportSourceDamaged);
  // Nothing of the other project is muted from the card.
  EXPECT_FALSE(editor.exportDamagedSource);
  EXPECT_FALSE(editor.latestExportFileName);
  EXPECT_FALSE(editor.isShowingLatestExportAction);
  EXPECT_FALSE(editor.isExportCancelled);
  EXPECT_EQ(editor.captureValidationSummary, "Capture looks healthy.");
}

}  // namespace record_deck_presenter_test
}  // namespace zividadaz::app
