// The main window's view model over a recorder model of fakes: its hooks (window registration and
// activation, the editor workspace, the capture lock closing the picker), the actions of feedback
// cards and checklist steps, the record controls, and the once-a-second texts while recording.
#include <gtest/gtest.h>

#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/editor/workspace/EditorWorkspaceModel.h"
#include "app/recorder/model/RecorderAppModel.h"
#include "app/shell/root/RecorderRootViewModel.h"
#include "tests/app/shell/RecorderRootRig.h"

namespace zividadaz::app {
namespace recorder_root_view_model_test {

using ::zividadaz::testing::RecorderModelFixture;
using Action = WorkflowFeedbackAction;
constexpr int kRecord = static_cast<int>(RecorderRootTab::record);
constexpr int kEditor = static_cast<int>(RecorderRootTab::editor);

using Rig = ::zividadaz::testing::RecorderRootRig;

TEST(RecorderRootViewModelTest, WindowReportedManyTimesIsActivatedOnceAndKeptOnce) {
  Rig rig;
  ASSERT_TRUE(rig.start());
  QQuickWindow window;
  for (int i = 0; i < 5; ++i) rig.view->reportWindow(&window);
  EXPECT_EQ(rig.activated, std::vector<QWindow*>{&window});
  EXPECT_EQ(rig.area.attachedWindow, &window);
  rig.view->reportWindow(nullptr);
  EXPECT_EQ(rig.area.attachedWindow, &window);
  EXPECT_EQ(rig.activated.size(), 1U);
}

TEST(RecorderRootViewModelTest, CaptureLockClosesThePickerAndChooseSourceThenOnlySwitchesTab) {
  Rig rig;
  ASSERT_TRUE(rig.start());
  rig.view->handleWorkflowAction(Action::chooseSource);
  ASSERT_TRUE(rig.view->isSourcePickerPresented());

  ASSERT_TRUE(rig.road.arm());
  ASSERT_TRUE(rig.model().countdownRemainingSeconds());
  EXPECT_FALSE(rig.view->isSourcePickerPresented());

  rig.view->selectTab(kEditor);
  rig.view->handleWorkflowAction(Action::chooseSource);
  EXPECT_EQ(rig.view->selectedTabNumber(), kRecord);
  EXPECT_FALSE(rig.view->isSourcePickerPresented());
  rig.view->presentSourcePicker();
  EXPECT_FALSE(rig.view->isSourcePickerPresented());

  // Ending the countdown into a recording and stopping it never reopens the picker.
  ASSERT_TRUE(rig.road.countDown(3));
  ASSERT_TRUE(rig.model().isRecording());
  ASSERT_TRUE(rig.road.stop());
  EXPECT_FALSE(rig.view->isSourcePickerPresented());
}

TEST(RecorderRootViewModelTest, PickingASourceSelectsItAndClosesThePicker) {
  Rig rig;
  ASSERT_TRUE(rig.start());
  rig.view->presentSourcePicker();
  ASSERT_TRUE(rig.view->isSourcePickerPresented());
  ASSERT_EQ(rig.view->pickerSources().size(), rig.model().availableSources().size());
  rig.view->selectSource(QStringLiteral("window:7"));
  EXPECT_EQ(rig.model().selectedSourceID(), QStringLiteral("window:7"));
  EXPECT_FALSE(rig.view->isSourcePickerPresented());
}

TEST(RecorderRootViewModelTest, PermissionActionsSwitchToRecordFirstThenRequestOrPointToSettings) {
  struct Case {
    const char* name;
    bool refusedBefore;
    RecorderAppModel::PermissionState before;
    int requests;
  };
  // Not yet asked: unknown, so the action asks. Asked and refused: denied, so it points to the
  // settings without asking again.
  for (const Case& c : {Case{"unknown requests", false, RecorderAppModel::PermissionState::unknown, 1},
                        Case{"denied points to settings", true, RecorderAppModel::PermissionState::denied, 0}}) {
    SCOPED_TRACE(c.name);
    Rig rig;
    ASSERT_TRUE(rig.start(false));
    if (c.refusedBefore) {
      rig.road.fixture.screen->access = false;
      rig.road.fixture.screen->grantOnRequest = false;
      ASSERT_TRUE(RecorderModelFixture::runToEnd(
          [&](RecorderAppModel::Done done) { rig.model().requestScreenPermission(std::move(done)); }));
    }
    ASSERT_EQ(rig.model().screenPermission(), c.before);
    rig.view->selectTab(kEditor);
    std::vector<int> tabsSeen;
    QObject::connect(&rig.model(), &RecorderAppModel::statusMessageChanged, rig.view.get(),
                     [&] { tabsSeen.push_back(rig.view->selectedTabNumber()); });
    const int requestsBefore = rig.road.fixture.screen->requests;

    rig.view->handleWorkflowAction(static_cast<int>(Action::grantScreenPermission));

    EXPECT_EQ(rig.view->selectedTabNumber(), kRecord);
    RecorderModelFixture::waitUntil([&] { return rig.road.fixture.screen->requests - requestsBefore >= c.requests; });
    EXPECT_EQ(rig.road.fixture.screen->requests - requestsBefore, c.requests);
    if (c.requests == 0) {
      ASSERT_FALSE(tabsSeen.empty());
      EXPECT_EQ(tabsSeen.front(), kRecord);
    }
  }
}

TEST(RecorderRootViewModelTest, EditorWorkspaceSwitchesToTheEditorAndItsLossOnlyUnmaximises) {
  Rig rig;
  ASSERT_TRUE(rig.start());
  EXPECT_EQ(rig.view->selectedTabNumber(), kRecord);
  rig.view->selectTab(kEditor);
  rig.view->setEditorPreviewMaximized(true);
  // The model publishes no workspace.
  emit rig.model().editorWorkspaceChanged();
  EXPECT_EQ(rig.view->selectedTabNumber(), kEditor);
  EXPECT_FALSE(rig.view->isEditorPreviewMaximized());

  rig.view->selectTab(kRecord);
  ASSERT_TRUE(RecorderModelFixture::runToEnd([&](RecorderAppModel::Done done) {
    rig.model().openProjectSession(rig.road.fixture.writeProject("Demo"), std::move(done));
  }));
  ASSERT_NE(rig.model().editorWorkspace(), nullptr);
  EXPECT_EQ(rig.view->selectedTabNumber(), kEditor);

  // A window opened while a project is open starts on the editor.
  const std::unique_ptr<RecorderRootViewModel> again = rig.makeView();
  EXPECT_EQ(again->selectedTabNumber(), kEditor);
}

TEST(RecorderRootViewModelTest, ProjectExportAndSettingsActionsReachTheirServices) {
  Rig rig;
  ASSERT_TRUE(rig.start());
  rig.view->handleWorkflowAction(Action::openProject);
  EXPECT_EQ(rig.tabsWhenChoosingProject, std::vector<int>{kEditor});

  rig.view->handleWorkflowAction(Action::showLatestExportInFinder);
  EXPECT_TRUE(rig.revealer.revealed.empty());

  ASSERT_TRUE(RecorderModelFixture::runToEnd([&](RecorderAppModel::Done done) {
    rig.model().openProjectSession(rig.road.fixture.writeProject("Demo"), std::move(done));
  }));
  ASSERT_TRUE(RecorderModelFixture::runToEnd(
      [&](RecorderAppModel::Done done) { rig.exportRun().start(rig.model().editorWorkspace(), std::move(done)); }));
  ASSERT_TRUE(rig.exportRun().lastExportURL());
  rig.view->handleWorkflowAction(Action::showLatestExportInFinder);
  EXPECT_EQ(rig.revealer.revealed, std::vector<std::filesystem::path>{*rig.exportRun().lastExportURL()});

  rig.road.fixture.exporter->holdUntilReleased = true;
  rig.exportRun().start(rig.model().editorWorkspace(), EditorExportRun::Done());
  ASSERT_TRUE(rig.exportRun().isExporting());
  rig.view->handleWorkflowAction(Action::cancelExport);
  EXPECT_EQ(rig.exportRun().exportProgressMessage(), QStringLiteral("Cancelling export..."));
  rig.road.fixture.exporter->release();
  RecorderModelFixture::waitUntil([&] { return !rig.exportRun().isExporting(); });

  rig.view->handleWorkflowAction(99);
  rig.view->openSettings();
  EXPECT_EQ(rig.openedWindows, std::vector<QString>{QStringLiteral("settings-window")});
}

TEST(RecorderRootViewModelTest, ACancelledExportKeepsItsCardUntilTheRecorderMovesOn) {
  Rig rig;
  ASSERT_TRUE(rig.start());
  const std::filesystem::path project = rig.road.fixture.writeProject("Demo");
  ASSERT_TRUE(RecorderModelFixture::runToEnd(
      [&](RecorderAppModel::Done done) { rig.model().openProjectSession(project, std::move(done)); }));
  rig.road.fixture.exporter->holdUntilReleased = true;
  rig.exportRun().start(rig.model().editorWorkspace(), EditorExportRun::Done());
  ASSERT_TRUE(rig.exportRun().isExporting());
  rig.view->handleWorkflowAction(Action::cancelExport);
  rig.road.fixture.exporter->release();
  ASSERT_TRUE(RecorderModelFixture::waitUntil([&] { return !rig.exportRun().isExporting(); }));

  // On either tab, as long as nothing else happens.
  for (const int tab : {kEditor, kRecord}) {
    rig.view->selectTab(tab);
    ASSERT_TRUE(RecorderModelFixture::waitUntil([&] { return rig.view->hasFeedbackInsight(); }));
    EXPECT_EQ(rig.view->feedbackInsight().title(), QStringLiteral("Export stopped"));
    EXPECT_EQ(rig.view->feedbackInsight().message(), QStringLiteral("Export cancelled."));
    QTest::qWait(300);  // a while later it is still there
    EXPECT_EQ(rig.view->feedbackInsight().message(), QStringLiteral("Export cancelled."));
  }

  // The next export moves the recorder on: the card goes.
  rig.road.fixture.exporter->holdUntilReleased = false;
  ASSERT_TRUE(RecorderModelFixture::runToEnd(
      [&](RecorderAppModel::Done done) { rig.exportRun().start(rig.model().editorWorkspace(), std::move(done)); }));
  EXPECT_TRUE(RecorderModelFixture::waitUntil([&] {
    return !rig.view->hasFeedbackInsight() ||
           rig.view->feedbackInsight().message() != QStringLiteral("Export cancelled.");
  }));
}

// A damaged recorded sound's card action mutes only what an export then takes: nothing without a
// project or while an export runs (the run says why), else its own role and no other, then the
// export.
TEST(RecorderRootViewModelTest, MutingARecordedSoundToExportWaitsForAnExportToTakeIt) {
  struct Case {
    Action action;
    AudioTrackRole muted;
    AudioTrackRole untouched;
  };
  for (const Case c : {Case{Action::muteMicrophoneAndExport, AudioTrackRole::microphone, AudioTrackRole::system},
                       Case{Action::muteSystemAudioAndExport, AudioTrackRole::system, AudioTrackRole::microphone}}) {
    SCOPED_TRACE(static_cast<int>(c.action));
    Rig rig;
    ASSERT_TRUE(rig.start());
    rig.view->handleWorkflowAction(c.action);
    EXPECT_EQ(rig.model().statusMessage(), QStringLiteral("No editor session available for export."));

    ASSERT_TRUE(RecorderModelFixture::runToEnd([&](RecorderAppModel::Done done) {
      rig.model().openProjectSession(rig.road.fixture.writeProject("Demo"), std::move(done));
    }));
    EditorWorkspaceModel& workspace = *rig.model().editorWorkspace();
    const auto isMuted = [&](AudioTrackRole role) { return workspace.audioMix().style(role).muted; };
    rig.road.fixture.exporter->holdUntilReleased = true;
    rig.exportRun().start(&workspace, EditorExportRun::Done());
    ASSERT_TRUE(rig.exportRun().isExporting());
    rig.view->handleWorkflowAction(c.action);
    EXPECT_EQ(rig.model().statusMessage(), QStringLiteral("An export is already in progress."));
    EXPECT_FALSE(isMuted(c.muted));
    EXPECT_FALSE(workspace.canUndo());
    rig.road.fixture.exporter->release();
    ASSERT_TRUE(RecorderModelFixture::waitUntil([&] { return !rig.exportRun().isExporting(); }));

    rig.view->handleWorkflowAction(c.action);
    EXPECT_TRUE(isMuted(c.muted));
    EXPECT_FALSE(isMuted(c.untouched));
    ASSERT_TRUE(RecorderModelFixture::waitUntil([&] { return !rig.exportRun().isExporting(); }));
    EXPECT_EQ(rig.road.fixture.exporter->destinations().size(), 2u);
    EXPECT_TRUE(rig.exportRun().lastExportURL());
  }
}

TEST(RecorderRootViewModelTest, RecordControlsCallTheModelAndTheHeroRunsTheControlItShows) {
  Rig rig;
  ASSERT_TRUE(rig.start());
  rig.view->refresh();
  ASSERT_EQ(rig.view->primaryControl(), RecorderRootViewModel::StartRecording);
  rig.view->triggerPrimaryControl();
  ASSERT_TRUE(RecorderModelFixture::waitUntil([&] { return rig.model().countdownRemainingSeconds().has_value(); }));
  rig.view->refresh();
  EXPECT_EQ(rig.view->primaryControl(), RecorderRootViewModel::CancelCountdown);
  rig.view->triggerPrimaryControl();
  EXPECT_FALSE(rig.model().countdownRemainingSeconds());

  rig.view->quickCapture();
  EXPECT_EQ(rig.quickCaptures, 1);
  ASSERT_TRUE(rig.road.record());
  rig.view->refresh();
  EXPECT_EQ(rig.view->primaryControl(), RecorderRootViewModel::StopRecording);
  rig.view->markRecordingMoment();
  EXPECT_EQ(rig.model().recordingMarkers().size(), 1U);
  rig.view->triggerPrimaryControl();
  EXPECT_EQ(rig.stops, 1);
}

TEST(RecorderRootViewModelTest, WhileRecordingTheClockTicksTheTextsAndTheRailReturnsAsItWas) {
  Rig rig;
  ASSERT_TRUE(rig.start());
  rig.view->toggleRecordSetup();
  ASSERT_TRUE(rig.view->isRecordSetupExpanded());
  EXPECT_FALSE(rig.clock.isRunning());

  ASSERT_TRUE(rig.road.record());
  rig.view->refresh();
  EXPECT_TRUE(rig.clock.isRunning());
  EXPECT_FALSE(rig.view->showsSetupRail());
  EXPECT_EQ(rig.view->runtimeLabel(), QStringLiteral("00:00"));
  const QString source = QString::fromStdString(rig.model().armedCaptureSource()->title);

  QSignalSpy changed(rig.view.get(), &RecorderRootViewModel::presentationChanged);
  for (int second = 1; second <= 2; ++second) {
    SCOPED_TRACE(second);
    rig.tick(std::chrono::seconds(1));
    const QString label = QStringLiteral("00:0%1").arg(second);
    EXPECT_EQ(rig.view->runtimeLabel(), label);
    EXPECT_EQ(rig.view->masterClock(), label);
    EXPECT_EQ(rig.view->guidance(), source + QStringLiteral(" live at ") + label + QStringLiteral(". No markers."));
  }
  EXPECT_EQ(changed.count(), 2);
  // A tick inside the same second changes nothing.
  rig.clock.tick();
  EXPECT_EQ(changed.count(), 2);

  ASSERT_TRUE(rig.road.stop());
  EXPECT_FALSE(rig.clock.isRunning());
  // Nothing armed any more: a step is pending and the rail is back, still expanded.
  rig.model().setSelectedSourceID(QString(""));
  rig.view->refresh();
  EXPECT_TRUE(rig.view->showsSetupRail());
  EXPECT_TRUE(rig.view->isRecordSetupExpanded());
}

// One take, one tone: the card warns that the microphone stopped, and the Record tab's line does not
// call the same take clean.
TEST(RecorderRootViewModelTest, TheRecordTabsLineAgreesWithTheCardOnATakeThatLostItsMicrophone) {
  Rig rig;
  // The pre-recording check warns of the disk, so the card after the take is "Ready with warnings".
  rig.road.capabilities->freeBytes = 3'000'000'000;
  rig.road.fixture.coordinator->trackLosses = {{CaptureTrackLoss::Track::microphone, 3.2}};
  ASSERT_TRUE(rig.start());
  ASSERT_TRUE(rig.road.record());
  ASSERT_TRUE(rig.road.stop());

  rig.view->selectTab(kRecord);
  rig.settle();
  ASSERT_TRUE(rig.view->hasFeedbackInsight());
  EXPECT_EQ(rig.view->feedbackInsight().title(), QStringLiteral("Ready with warnings"));
  EXPECT_TRUE(rig.view->feedbackInsight().message().endsWith(
      QStringLiteral("The microphone stopped delivering sound at 0:03; the recording has no microphone sound after that.")))
      << rig.view->feedbackInsight().message().toStdString();
  EXPECT_EQ(rig.view->guidance(), QStringLiteral("Last capture finished with 1 note."));
}

// Without warnings for the next take the card is the take's own, and wears its tone: a note is not
// the clean take's green "Ready", and a failed check is as red as the deck's badge and line.
TEST(RecorderRootViewModelTest, TheCardAfterATakeWearsTheTakesTone) {
  struct Case {
    const char* name;
    bool losesMicrophone;
    bool microphoneFileHasSound;
    WorkflowFeedbackTone tone;
    std::string title;
    std::string badge;
    std::string deckBadge;
  };
  const Case cases[] = {
      {"a clean take", false, true, WorkflowFeedbackTone::success, "Capture validation", "Ready", "READY"},
      {"a take whose microphone stopped", true, true, WorkflowFeedbackTone::warning, "Capture validation notes",
       "Needs attention", "READY"},
      {"a take whose microphone file has no sound", false, false, WorkflowFeedbackTone::danger,
       "Capture validation failed", "Blocked", "ATTENTION"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig rig;
    if (c.losesMicrophone) rig.road.fixture.coordinator->trackLosses = {{CaptureTrackLoss::Track::microphone, 7.4}};
    if (!c.microphoneFileHasSound) rig.road.media["mic_audio.m4a"] = CaptureMediaInfo{10, false, false};
    ASSERT_TRUE(rig.start());
    ASSERT_TRUE(rig.road.record());
    ASSERT_TRUE(rig.road.stop());

    rig.view->selectTab(kRecord);
    rig.settle();
    ASSERT_TRUE(rig.model().preflightWarnings().isEmpty());
    ASSERT_TRUE(rig.view->hasFeedbackInsight());
    const WorkflowFeedbackInsightValue card = rig.view->feedbackInsight();
    EXPECT_EQ(card.tone(), static_cast<int>(c.tone));
    EXPECT_EQ(card.title().toStdString(), c.title);
    EXPECT_EQ(card.badgeTitle().toStdString(), c.badge);
    EXPECT_EQ(rig.view->masterStatusTitle().toStdString(), c.deckBadge);
  }
}

TEST(RecorderRootViewModelTest, ABurstOfModelChangesIsPresentedOnce) {
  Rig rig;
  ASSERT_TRUE(rig.start());
  rig.view->refresh();
  QSignalSpy changed(rig.view.get(), &RecorderRootViewModel::presentationChanged);
  rig.model().setSelectedSourceID(QString(""));
  rig.model().setIncludeMicrophone(false);
  rig.model().setSelectedCaptureModeText(QStringLiteral("area"));
  EXPECT_EQ(changed.count(), 0);
  ASSERT_TRUE(RecorderModelFixture::waitUntil([&] { return changed.count() > 0; }));
  QCoreApplication::processEvents();
  EXPECT_EQ(changed.count(), 1);
  EXPECT_EQ(rig.view->masterStatusTitle(), QStringLiteral("SELECT SOURCE"));
  EXPECT_EQ(rig.view->guidance(), QStringLiteral("Pick a display and drag the area you want to capture."));
}

}  // namespace recorder_root_view_model_test
}  // namespace zividadaz::app
