#include <gtest/gtest.h>

#include <QSignalSpy>

#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/recorder/model/RecorderAppModel.h"
#include "engine/capture/coordinator/CaptureCoordinatorError.h"
#include "engine/support/storage/Files.h"
#include "tests/app/recorder/RecordingRoadFixture.h"

namespace recorder_app_model_recording_test {

using namespace zividadaz;
using namespace zividadaz::app;
namespace fs = std::filesystem;
using zividadaz::testing::RecorderModelFixture;
using zividadaz::testing::RecordingRoad;
using State = RecorderLifecycleState;

// Session folders below the project root.
std::vector<fs::path> sessionFolders(const fs::path& root) {
  std::vector<fs::path> folders;
  std::error_code ignored;
  for (fs::directory_iterator it(root, ignored), end; it != end; ++it) folders.push_back(it->path());
  return folders;
}

TEST(RecorderAppModelRecordingTest, RequestsWhileAnythingRunsChangeNothing) {
  enum class Running { counting, recording, stopping, busy, exporting };
  for (const Running running :
       {Running::counting, Running::recording, Running::stopping, Running::busy, Running::exporting}) {
    SCOPED_TRACE(static_cast<int>(running));
    RecordingRoad road;
    road.fixture.exporter->holdUntilReleased = true;
    ASSERT_TRUE(road.start());
    RecorderAppModel& model = *road.model;
    switch (running) {
      case Running::counting:
        ASSERT_TRUE(road.arm());
        break;
      case Running::recording:
        ASSERT_TRUE(road.record());
        break;
      case Running::stopping:
        ASSERT_TRUE(road.record());
        model.stopRecording(RecorderAppModel::RecordingStopReason::manual, {});
        break;
      case Running::busy:
        model.refreshSources(RecorderAppModel::Done());
        break;
      case Running::exporting:
        ASSERT_TRUE(RecorderModelFixture::runToEnd([&](RecorderAppModel::Done done) {
          model.openProjectSession(road.fixture.writeProject("Demo"), std::move(done));
        }));
        road.exportRun->start(model.editorWorkspace(), EditorExportRun::Done());
        ASSERT_TRUE(road.exportRun->isExporting());
        break;
    }
    const QString status = model.statusMessage();
    const std::size_t transitions = model.lifecycleTransitions().size();
    const int requests = road.fixture.screen->requests;
    QSignalSpy statusChanged(&model, &RecorderAppModel::statusMessageChanged);
    bool ended = false;

    model.armRecordingCountdown(3, false, [&] { ended = true; });

    EXPECT_TRUE(ended);
    EXPECT_EQ(statusChanged.count(), 0);
    EXPECT_EQ(model.statusMessage(), status);
    EXPECT_EQ(model.lifecycleTransitions().size(), transitions);
    EXPECT_EQ(road.fixture.screen->requests, requests);
    road.fixture.exporter->release();
    RecorderModelFixture::waitUntil([&] { return !model.isBusy() && !road.exportRun->isExporting(); });
  }
}

TEST(RecorderAppModelRecordingTest, NoSourceAsksNothingAndGoesToSetup) {
  RecordingRoad road;
  road.fixture.catalog = std::make_shared<zividadaz::testing::ScriptedCaptureSourceCatalog>();
  ASSERT_TRUE(road.start());

  ASSERT_TRUE(road.arm());

  EXPECT_EQ(road.model->statusMessage(), "Choose a capture source before recording.");
  EXPECT_EQ(road.model->lifecycleState(), State::setupEditing);
  EXPECT_EQ(road.model->lifecycleTransitions().back().event, "recording_start_blocked_no_source");
  EXPECT_EQ(road.fixture.screen->requests, 0);
  EXPECT_FALSE(road.model->isBusy());
  EXPECT_TRUE(sessionFolders(road.projectRoot()).empty());
}

TEST(RecorderAppModelRecordingTest, CountdownIsClampedAndStartsAfterItsLastSecond) {
  struct Case {
    int asked;
    int counted;
  };
  for (const Case c : {Case{0, 1}, Case{-4, 1}, Case{3, 3}, Case{25, 10}}) {
    SCOPED_TRACE(c.asked);
    RecordingRoad road;
    ASSERT_TRUE(road.start());
    ASSERT_TRUE(road.arm(c.asked));
    RecorderAppModel& model = *road.model;
    EXPECT_EQ(model.countdownRemainingSeconds(), c.counted);
    EXPECT_EQ(model.statusMessage(), QStringLiteral("Recording starts in %1...").arg(c.counted));
    EXPECT_EQ(model.lifecycleState(), State::countdownArmed);

    ASSERT_TRUE(road.countDown(c.counted - 1));
    EXPECT_EQ(model.countdownRemainingSeconds(), 1);
    EXPECT_EQ(road.fixture.coordinator->starts, 0);

    ASSERT_TRUE(road.countDown(1));
    EXPECT_FALSE(model.countdownRemainingSeconds());
    EXPECT_TRUE(model.isRecording());
    EXPECT_EQ(road.fixture.coordinator->starts, 1);
  }
}

TEST(RecorderAppModelRecordingTest, CancelledCountdownReturnsWhereItCameFromAndFreesTheFolder) {
  struct Case {
    bool quickCapture;
    State origin;
  };
  for (const Case c : {Case{true, State::homeIdle}, Case{false, State::setupEditing}}) {
    SCOPED_TRACE(c.quickCapture);
    RecordingRoad road;
    ASSERT_TRUE(road.start());
    ASSERT_TRUE(RecorderModelFixture::runToEnd([&](RecorderAppModel::Done done) {
      road.model->openProjectSession(road.fixture.writeProject("Open"), std::move(done));
    }));
    ASSERT_EQ(road.model->lifecycleState(), State::editorReady);
    const std::size_t first = road.model->lifecycleTransitions().size();

    ASSERT_TRUE(road.arm(3, c.quickCapture));
    EXPECT_EQ(road.model->lifecycleTransitions()[first].event, "recording_start_requested");
    EXPECT_EQ(road.model->lifecycleTransitions()[first].toState, c.origin);
    EXPECT_EQ(road.model->lifecycleTransitions()[first].detail, "display:1");
    EXPECT_EQ(road.model->lifecycleTransitions().back().event,
              c.quickCapture ? "quick_capture_preflight_passed" : "recording_preflight_passed");
    ASSERT_EQ(sessionFolders(road.projectRoot()).size(), 1u);

    road.model->cancelRecordingCountdown();

    EXPECT_EQ(road.model->statusMessage(), "Recording countdown cancelled.");
    EXPECT_EQ(road.model->lifecycleState(), c.origin);
    EXPECT_EQ(road.model->lifecycleTransitions().back().event, "recording_countdown_cancelled");
    EXPECT_FALSE(road.model->countdownRemainingSeconds());
    EXPECT_EQ(road.fixture.teleprompter->calls.back(), "dismiss");
    EXPECT_TRUE(sessionFolders(road.projectRoot()).empty());
    // The cancelled countdown's pending second changes nothing any more.
    ASSERT_TRUE(road.countDown(5));
    EXPECT_EQ(road.model->statusMessage(), "Recording countdown cancelled.");
    EXPECT_EQ(road.fixture.coordinator->starts, 0);
  }
}

TEST(RecorderAppModelRecordingTest, ChangedWorkspaceIsSavedWhenArmingAndAFailedSaveEndsTheArming) {
  for (const bool saveFails : {false, true}) {
    SCOPED_TRACE(saveFails);
    RecordingRoad road;
    ASSERT_TRUE(road.start());
    const fs::path project = road.fixture.writeProject("Open");
    ASSERT_TRUE(RecorderModelFixture::runToEnd(
        [&](RecorderAppModel::Done done) { road.model->openProjectSession(project, std::move(done)); }));
    road.model->editorWorkspace()->mutateTimeline(
        [](TimelineModel& timeline) { timeline.cropTrack.region = CropRegion::make({0.25, 0, 0.5, 0.5}); },
        EditorWorkspaceModel::PreviewRebuild::keep);
    if (saveFails) {
      fs::remove(project / "edits.json");
      fs::create_directory(project / "edits.json");
    }

    ASSERT_TRUE(road.arm());

    if (saveFails) {
      EXPECT_EQ(road.model->statusMessage(), "Failed to save project.");
      EXPECT_FALSE(road.model->errorMessage().isEmpty());
      EXPECT_FALSE(road.model->countdownRemainingSeconds());
      EXPECT_EQ(road.fixture.screen->requests, 0);
      EXPECT_TRUE(sessionFolders(road.projectRoot()).empty());
    } else {
      EXPECT_DOUBLE_EQ(ProjectPackage::load(project).loadEdits().timeline.cropTrack.region.x, 0.25);
      EXPECT_TRUE(road.model->countdownRemainingSeconds());
    }
    EXPECT_FALSE(road.model->isBusy());
  }
}

TEST(RecorderAppModelRecordingTest, PreflightSummaryCountsWarningsAndFailures) {
  struct Case {
    const char* name;
    std::int64_t freeBytes;
    bool screenGranted;
    bool microphone;
    const char* summary;
    bool armed;
  };
  const Case cases[] = {
      {"clean", 100'000'000'000, true, true, "Capture check complete. Everything looks ready.", true},
      {"low disk", 3'000'000'000, true, true, "Capture check complete with 1 warning.", true},
      {"no screen, full disk", 1'000'000'000, false, true, "Capture check found 2 issues that need attention.", false},
      {"no microphone", 100'000'000'000, true, false, "Capture check found 1 issue that need attention.", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingRoad road;
    road.capabilities->freeBytes = c.freeBytes;
    road.capabilities->microphone = c.microphone;
    road.fixture.screen->grantOnRequest = c.screenGranted;
    ASSERT_TRUE(road.start());

    ASSERT_TRUE(road.arm());

    EXPECT_EQ(road.model->preflightSummary().toStdString(), c.summary);
    EXPECT_EQ(road.model->countdownRemainingSeconds().has_value(), c.armed);
    EXPECT_EQ(road.diagnostics("capture.preflight").size(), 8u);
    if (!c.armed) {
      EXPECT_EQ(road.model->lifecycleState(), State::errorBlocking);
      EXPECT_TRUE(sessionFolders(road.projectRoot()).empty());
    }
  }
}

TEST(RecorderAppModelRecordingTest, FailedChecksRaiseTheirLifecycleErrorAndLogTheirCode) {
  struct Case {
    const char* name;
    bool screenGranted;
    std::int64_t freeBytes;
    const char* errorID;
    AppErrorCode code;
    const char* status;
  };
  const Case cases[] = {
      {"permission", false, 100'000'000'000, "ERR_PERMISSION_DENIED_AT_START", AppErrorCode::capturePermissionScreenDenied,
       "Screen recording permission is not granted."},
      {"disk", true, 1'000'000'000, "ERR_DISK_SPACE_LOW", AppErrorCode::preflightDiskSpaceCritical,
       "Disk space is below the safe recording threshold."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingRoad road;
    road.fixture.screen->grantOnRequest = c.screenGranted;
    road.capabilities->freeBytes = c.freeBytes;
    ASSERT_TRUE(road.start());

    ASSERT_TRUE(road.arm());

    const RecorderAppModel& model = *road.model;
    ASSERT_TRUE(model.lifecycleError());
    EXPECT_EQ(rawValue(model.lifecycleError()->id), c.errorID);
    EXPECT_EQ(model.lifecycleError()->returnState, State::setupEditing);
    EXPECT_EQ(model.statusMessage().toStdString(), c.status);
    EXPECT_EQ(model.errorMessage().toStdString(), c.status);
    const auto failures = road.diagnostics("capture.start");
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].message, "Failed to start recording.");
    EXPECT_EQ(failures[0].metadata.at("errorCode"), rawValue(c.code));
    EXPECT_EQ(road.workspace->calls, std::vector<std::string>{});
  }
}

TEST(RecorderAppModelRecordingTest, SourceGoneDuringTheCountdownFailsTheStartAndRestoresTheWindow) {
  RecordingRoad road;
  road.fixture.catalog = std::make_shared<zividadaz::testing::ScriptedCaptureSourceCatalog>(
      std::vector<zividadaz::testing::ScriptedCaptureSourceCatalog::Outcome>{
          {{zividadaz::testing::displaySource(1), zividadaz::testing::windowSource(7, "Editor")}, nullptr},
          {{zividadaz::testing::displaySource(1)}, nullptr}});
  ASSERT_TRUE(road.start());
  road.model->setSelectedSourceID(QStringLiteral("window:7"));
  ASSERT_TRUE(road.arm());

  ASSERT_TRUE(road.countDown(3));

  const RecorderAppModel& model = *road.model;
  EXPECT_FALSE(model.isRecording());
  EXPECT_EQ(model.statusMessage(), "The selected display or window is no longer available.");
  ASSERT_TRUE(model.lifecycleError());
  EXPECT_EQ(model.lifecycleError()->id, RecorderLifecycleErrorID::errCaptureFinalizeFailed);
  EXPECT_EQ(model.lifecycleState(), State::errorBlocking);
  EXPECT_EQ(road.workspace->calls, std::vector<std::string>{"restoreMainWorkspace"});
  EXPECT_EQ(road.fixture.coordinator->starts, 0);
  EXPECT_TRUE(sessionFolders(road.projectRoot()).empty());
  const auto failures = road.diagnostics("capture.start");
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_EQ(failures[0].metadata.at("errorCode"), rawValue(AppErrorCode::captureTargetUnavailable));
}

TEST(RecorderAppModelRecordingTest, StartTakesTheSourceAsListedNow) {
  using zividadaz::testing::displaySource;
  using zividadaz::testing::windowSource;
  using Outcome = zividadaz::testing::ScriptedCaptureSourceCatalog::Outcome;
  CaptureSourceOption renamed = windowSource(7, "Editor");
  renamed.title = "Editor - renamed";
  renamed.captureBounds = Rect2D{10, 20, 300, 200};

  // A window renamed and moved during the countdown starts with its new entry.
  RecordingRoad window;
  window.fixture.catalog = std::make_shared<zividadaz::testing::ScriptedCaptureSourceCatalog>(
      std::vector<Outcome>{{{displaySource(1), windowSource(7, "Editor")}, nullptr}, {{displaySource(1), renamed}, nullptr}});
  ASSERT_TRUE(window.start());
  window.model->setSelectedSourceID(QStringLiteral("window:7"));
  ASSERT_TRUE(window.record());
  EXPECT_EQ(window.model->statusMessage(), "Recording started: Editor - renamed");
  EXPECT_EQ(window.model->recentLaunchTargets().front().title, "Editor - renamed");
  EXPECT_EQ(window.fixture.coordinator->startedOptions.front().mappingContext->sourceBounds, renamed.captureBounds);

  // An area dragged from right to left is recorded as the standardized rectangle.
  RecordingRoad area;
  ASSERT_TRUE(area.start());
  area.model->selectAreaCapture(RecordingLauncherAreaSelection{"1", "Display 1", Rect2D{300, 200, -100, 50}});
  ASSERT_TRUE(area.record());
  const CaptureOptions& options = area.fixture.coordinator->startedOptions.front();
  EXPECT_EQ(options.target, RecordingTarget::area("1", Rect2D{200, 200, 100, 50}));
  EXPECT_EQ(options.mappingContext->sourceBounds, (Rect2D{200, 200, 100, 50}));
  EXPECT_EQ(area.model->statusMessage(), "Recording started: Display 1 Area");
}

TEST(RecorderAppModelRecordingTest, SystemAudioLeavesOutTheProcessesOfTheTickedApplicationsWindows) {
  using zividadaz::testing::displaySource;
  using zividadaz::testing::windowSource;
  using Outcome = zividadaz::testing::ScriptedCaptureSourceCatalog::Outcome;
  const auto window = [](int number, const std::string& application, std::optional<std::int32_t> process) {
    CaptureSourceOption option = windowSource(number, application, application);
    option.processIdentifier = process;
    return option;
  };
  // The player was restarted during the countdown: the start goes by its windows as listed now.
  RecordingRoad road;
  road.fixture.catalog = std::make_shared<zividadaz::testing::ScriptedCaptureSourceCatalog>(std::vector<Outcome>{
      {{displaySource(1), window(7, "Spotify", 300), window(8, "Editor", 400)}, nullptr},
      {{displaySource(1), window(7, "Spotify", 301), window(9, "Spotify", 302), window(8, "Editor", 400),
        window(10, "Notes", std::nullopt)},
       nullptr}});
  ASSERT_TRUE(road.start());
  road.model->setSystemAudioExclusion("Spotify", true);
  ASSERT_TRUE(road.record());

  const CaptureApplicationExclusionRule& rule = road.fixture.coordinator->startedOptions.front().applicationExclusionRule;
  EXPECT_EQ(rule.bundleIdentifiers, (std::set<std::string>{"Spotify"}));
  EXPECT_EQ(rule.processIdentifiers, (std::set<std::int32_t>{301, 302}));
}

TEST(RecorderAppModelRecordingTest, FailedCaptureStartRestoresTheWindowAndKeepsTheOpenProject) {
  RecordingRoad road;
  ASSERT_TRUE(road.start());
  const fs::path open = road.fixture.writeProject("Open");
  ASSERT_TRUE(RecorderModelFixture::runToEnd(
      [&](RecorderAppModel::Done done) { road.model->openProjectSession(open, std::move(done)); }));
  const EditorWorkspaceModel* workspace = road.model->editorWorkspace();
  road.fixture.coordinator->startError = std::make_exception_ptr(CaptureCoordinatorError::startTimedOut(12));

  ASSERT_TRUE(road.arm(1));
  ASSERT_TRUE(road.countDown(1));

  const RecorderAppModel& model = *road.model;
  EXPECT_FALSE(model.isRecording());
  EXPECT_EQ(model.editorWorkspace(), workspace);
  EXPECT_EQ(model.activeProjectURL(), open);
  EXPECT_EQ(model.statusMessage().toStdString(), CaptureCoordinatorError::startTimedOut(12).what());
  EXPECT_EQ(road.workspace->calls, (std::vector<std::string>{"prepareForCapture:display:1", "restoreMainWorkspace"}));
  EXPECT_EQ(road.fixture.cursorMonitor->starts, 0);
  EXPECT_TRUE(sessionFolders(road.projectRoot()).empty());
}

TEST(RecorderAppModelRecordingTest, StartPublishesTheRecordingAndLogsItsSetup) {
  RecordingRoad road;
  ASSERT_TRUE(road.start());
  const std::size_t first = road.model->lifecycleTransitions().size();

  ASSERT_TRUE(road.record());

  const RecorderAppModel& model = *road.model;
  EXPECT_EQ(model.statusMessage(), "Recording started: Display 1");
  EXPECT_EQ(road.eventsFrom(first), (std::vector<std::string>{"recording_start_requested", "recording_preflight_passed",
                                                              "capture_streams_opened"}));
  EXPECT_EQ(model.lifecycleState(), State::recordingActive);
  EXPECT_EQ(road.workspace->calls, (std::vector<std::string>{"prepareForCapture:display:1", "recordingDidStart:display:1"}));
  EXPECT_TRUE(road.fixture.cursorMonitor->isRunning());
  EXPECT_TRUE(road.fixture.inputMonitor->isRunning());
  EXPECT_TRUE(road.fixture.runtimeGuard->isRunning());
  ASSERT_EQ(road.fixture.coordinator->startedOptions.size(), 1u);
  const CaptureOptions& options = road.fixture.coordinator->startedOptions.front();
  EXPECT_TRUE(options.audio.includeSystemAudio);
  EXPECT_TRUE(options.audio.includeMicrophone);
  ASSERT_TRUE(options.mappingContext);
  EXPECT_EQ(options.mappingContext->mainDisplayHeight, 1080);
  EXPECT_EQ(model.recentLaunchTargets().front().id, "display:1");

  const auto started = road.diagnostics("capture.start");
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0].message, "Recording started.");
  const StringMetadata expected{{"target", "display:1"},
                                {"includeSystemAudio", "true"},
                                {"includeMicrophone", "true"},
                                {"includeCamera", "false"},
                                {"project", road.fixture.coordinator->startedProjects.front().filename().string()}};
  EXPECT_EQ(started[0].metadata, expected);
}

TEST(RecorderAppModelRecordingTest, SessionFolderIsReservedSoAnotherRecordingOfTheSameSecondGetsTheNext) {
  RecordingRoad road;
  ASSERT_TRUE(road.start());
  // Another instance took this second's name first.
  const fs::path taken = road.fixture.collaborators().sessionLocator.makeSessionProjectURL(road.projectRoot(),
                                                                                            *road.fixture.now);
  fs::create_directories(taken);
  ASSERT_TRUE(road.record());

  ASSERT_EQ(road.fixture.coordinator->startedProjects.size(), 1u);
  const fs::path project = road.fixture.coordinator->startedProjects.front();
  EXPECT_EQ(project, taken.string() + "-2");
  EXPECT_TRUE(fs::is_directory(project));
  EXPECT_EQ(road.model->activeProjectURL(), project);
}

}  // namespace recorder_app_model_recording_test
