// The record controls over model snapshots: the deck in every model state, the footer detail, the
// status summary's rows and its singular and plural forms, and the recording detail line.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/shell/presenters/RecordControlsPresenter.h"

namespace zividadaz::app {
namespace record_controls_presenter_test {

using Change = std::function<void(RecorderShellSnapshot&)>;
using Control = RecordControlsPresenter::PrimaryRecordControl;

RecorderShellSnapshot snapshotWith(const Change& change) {
  RecorderShellSnapshot snapshot;
  snapshot.recordingElapsedLabel = QStringLiteral("00:42");
  change(snapshot);
  return snapshot;
}

void armed(RecorderShellSnapshot& s) { s.armedSourceTitle = QStringLiteral("Terminal"); }

TEST(RecordControlsPresenterTest, DeckShowsOneHeroControlAndEnablesWhatTheModelAllows) {
  struct Case {
    std::string name;
    Change change;
    Control control;
    std::string title;
    bool heroEnabled;
    bool recordingActions;
    bool quickCapture;
    bool mark;
  };
  const std::vector<Case> cases{
      {"idle, nothing armed", [](RecorderShellSnapshot&) {}, Control::start, "Start Recording", false, false, false,
       false},
      {"idle, source armed", armed, Control::start, "Start Recording", true, false, true, false},
      {"preflight or start in progress",
       [](RecorderShellSnapshot& s) {
         armed(s);
         s.isBusy = true;
       },
       Control::start, "Start Recording", false, false, false, false},
      {"countdown running",
       [](RecorderShellSnapshot& s) {
         armed(s);
         s.countdownRemainingSeconds = 2;
       },
       Control::cancelCountdown, "Cancel Countdown", true, false, false, false},
      {"countdown while busy: cancel is never off",
       [](RecorderShellSnapshot& s) {
         s.countdownRemainingSeconds = 2;
         s.isBusy = true;
       },
       Control::cancelCountdown, "Cancel Countdown", true, false, false, false},
      {"recording",
       [](RecorderShellSnapshot& s) {
         armed(s);
         s.isRecording = true;
       },
       Control::stop, "Stop Recording", true, true, false, true},
      {"stop in progress",
       [](RecorderShellSnapshot& s) {
         armed(s);
         s.isRecording = true;
         s.isBusy = true;
       },
       Control::stop, "Stop Recording", false, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const RecordControlsPresenter::DeckState deck = RecordControlsPresenter::deckState(snapshotWith(c.change));
    EXPECT_EQ(deck.hero.control, c.control);
    EXPECT_EQ(deck.hero.title.toStdString(), c.title);
    EXPECT_EQ(deck.hero.isEnabled, c.heroEnabled);
    EXPECT_EQ(deck.hero.isRecording, c.control == Control::stop);
    EXPECT_EQ(deck.showsRecordingActions, c.recordingActions);
    EXPECT_EQ(deck.isQuickCaptureEnabled, c.quickCapture);
    EXPECT_EQ(deck.isMarkEnabled, c.mark);
  }
}

TEST(RecordControlsPresenterTest, HeroControlsCarryTheirTextsAndTones) {
  const auto start = RecordControlsPresenter::deckState(snapshotWith(armed)).hero;
  EXPECT_EQ(start.subtitle.toStdString(), "Begin a new capture on the armed source.");
  EXPECT_EQ(start.tone, StudioButtonTone::destructive);
  const auto cancel =
      RecordControlsPresenter::deckState(snapshotWith([](RecorderShellSnapshot& s) { s.countdownRemainingSeconds = 1; }))
          .hero;
  EXPECT_EQ(cancel.subtitle.toStdString(), "Disarm the recorder before capture begins.");
  EXPECT_EQ(cancel.tone, StudioButtonTone::secondary);
  const auto stop =
      RecordControlsPresenter::deckState(snapshotWith([](RecorderShellSnapshot& s) { s.isRecording = true; })).hero;
  EXPECT_EQ(stop.subtitle.toStdString(), "Finish the take and open the editor.");
  EXPECT_EQ(stop.tone, StudioButtonTone::destructive);
}

TEST(RecordControlsPresenterTest, FooterDetailIsTheFirstNonEmptyMessage) {
  struct Case {
    std::string name;
    Change change;
    std::optional<ShellColouredText> detail;
  };
  const std::vector<Case> cases{
      {"error first",
       [](RecorderShellSnapshot& s) {
         s.errorMessage = QStringLiteral("E");
         s.exportRecoveryMessage = QStringLiteral("R");
         s.captureValidationSummary = QStringLiteral("V");
       },
       ShellColouredText{"E", PaletteColor::danger}},
      {"empty error counts as none",
       [](RecorderShellSnapshot& s) {
         s.errorMessage = QString("");
         s.exportRecoveryMessage = QStringLiteral("R");
       },
       ShellColouredText{"R", PaletteColor::warning}},
      {"validation summary",
       [](RecorderShellSnapshot& s) {
         s.exportRecoveryMessage = QString("");
         s.captureValidationSummary = QStringLiteral("V");
       },
       ShellColouredText{"V", PaletteColor::secondaryText}},
      {"nothing", [](RecorderShellSnapshot& s) { s.captureValidationSummary = QString(""); }, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(RecordControlsPresenter::footerDetail(snapshotWith(c.change)), c.detail);
  }
}

TEST(RecordControlsPresenterTest, SummaryReadsTheFirstMatchingRow) {
  struct Case {
    std::string name;
    Change change;
    std::string summary;
  };
  const std::vector<Case> cases{
      {"error replaces everything",
       [](RecorderShellSnapshot& s) {
         armed(s);
         s.isRecording = true;
         s.errorMessage = QStringLiteral("Camera lost.");
       },
       "Camera lost."},
      {"countdown 3 armed",
       [](RecorderShellSnapshot& s) {
         armed(s);
         s.countdownRemainingSeconds = 3;
       },
       "Terminal starts in 3 seconds."},
      {"countdown 1 unarmed: singular", [](RecorderShellSnapshot& s) { s.countdownRemainingSeconds = 1; },
       "the selected source starts in 1 second."},
      {"countdown 0 unarmed: plural", [](RecorderShellSnapshot& s) { s.countdownRemainingSeconds = 0; },
       "the selected source starts in 0 seconds."},
      {"title holding a placeholder stays as typed",
       [](RecorderShellSnapshot& s) {
         s.armedSourceTitle = QStringLiteral("50%2 done");
         s.countdownRemainingSeconds = 2;
       },
       "50%2 done starts in 2 seconds."},
      {"preflight summary replaces the armed sentence",
       [](RecorderShellSnapshot& s) {
         armed(s);
         s.preflightSummary = QStringLiteral("Checks passed with 1 warning.");
       },
       "Checks passed with 1 warning."},
      {"empty preflight summary counts as none",
       [](RecorderShellSnapshot& s) {
         armed(s);
         s.preflightSummary = QString("");
       },
       "Terminal is armed."},
      {"nothing armed, source mode", [](RecorderShellSnapshot&) {}, "Pick a display or window, then record."},
      {"nothing armed, area mode",
       [](RecorderShellSnapshot& s) { s.selectedCaptureMode = RecordingLauncherCaptureMode::area; },
       "Pick a display, drag an area, then record."},
      {"recording without markers",
       [](RecorderShellSnapshot& s) {
         armed(s);
         s.isRecording = true;
       },
       "Terminal live at 00:42. No markers."},
      {"recording with one marker",
       [](RecorderShellSnapshot& s) {
         armed(s);
         s.isRecording = true;
         s.recordingMarkerCount = 1;
       },
       "Terminal live at 00:42. 1 marker."},
      {"recording with three markers, nothing armed",
       [](RecorderShellSnapshot& s) {
         s.isRecording = true;
         s.recordingMarkerCount = 3;
       },
       "Capture live at 00:42. 3 markers."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(RecordControlsPresenter::masterStatusSummary(snapshotWith(c.change)).toStdString(), c.summary);
  }
}

TEST(RecordControlsPresenterTest, RecordingDetailKeepsThePluralWordingForOneMarker) {
  struct Case {
    std::string name;
    Change change;
    ShellColouredText detail;
  };
  const std::vector<Case> cases{
      {"no markers", [](RecorderShellSnapshot&) {}, {"Drop markers now and trim later.", PaletteColor::secondaryText}},
      {"one marker, empty error",
       [](RecorderShellSnapshot& s) {
         s.recordingMarkerCount = 1;
         s.errorMessage = QString("");
       },
       {"1 markers captured.", PaletteColor::secondaryText}},
      {"error", [](RecorderShellSnapshot& s) {
         s.recordingMarkerCount = 4;
         s.errorMessage = QStringLiteral("Disk full.");
       },
       {"Disk full.", PaletteColor::danger}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecorderShellSnapshot snapshot = snapshotWith(c.change);
    snapshot.isRecording = true;
    EXPECT_EQ(RecordControlsPresenter::recordingDetail(snapshot), c.detail);
  }
}

}  // namespace record_controls_presenter_test
}  // namespace zividadaz::app
