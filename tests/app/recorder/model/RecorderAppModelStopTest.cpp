#include <gtest/gtest.h>

#include <QTest>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "app/recorder/model/RecorderAppModel.h"
#include "engine/capture/coordinator/CaptureCoordinatorError.h"
#include "tests/app/recorder/RecordingRoadFixture.h"

namespace recorder_app_model_stop_test {

using namespace zividadaz;
using namespace zividadaz::app;
namespace fs = std::filesystem;
using zividadaz::testing::RecorderModelFixture;
using zividadaz::testing::RecordingRoad;
using State = RecorderLifecycleState;
using Reason = RecorderAppModel::RecordingStopReason;

std::chrono::system_clock::duration seconds(double value) {
  return std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::duration<double>(value));
}

std::vector<State> statesFrom(const RecorderAppModel& model, std::size_t first) {
  std::vector<State> states;
  const auto& transitions = model.lifecycleTransitions();
  for (std::size_t i = first; i < transitions.size(); ++i) states.push_back(transitions[i].toState);
  return states;
}

TEST(RecorderAppModelStopTest, StopOpensTheEditorAndReportsTheSyncCheck) {
  struct Case {
    const char* name;
    CaptureMediaInfo screen;
    double cameraSeconds;
    std::vector<CaptureTrackLoss> losses;
    std::string status;
    const char* summary;
    bool errorShown;
  };
  const std::string micLost =
      " The microphone stopped delivering sound at 0:03; the recording has no microphone sound after that.";
  const CaptureTrackLoss micLoss{CaptureTrackLoss::Track::microphone, 3.4};
  const Case cases[] = {
      {"clean", {10, true, true}, 10, {}, "Recording stopped. Editor session ready. Capture validation passed.",
       "Last capture was checked successfully.", false},
      {"one note", {10, true, true}, 11, {},
       "Recording stopped. Editor session ready. Capture validation passed with warnings.",
       "Last capture finished with 1 note.", false},
      // A take whose sound stopped is not called clean anywhere.
      {"microphone lost", {10, true, true}, 10, {micLoss},
       "Recording stopped. Editor session ready. Capture validation passed with warnings." + micLost,
       "Last capture finished with 1 note.", false},
      {"a note and the microphone lost", {10, true, true}, 11, {micLoss},
       "Recording stopped. Editor session ready. Capture validation passed with warnings." + micLost,
       "Last capture finished with 2 notes.", false},
      {"failed", {10, false, true}, 10, {}, "Recording stopped, but capture validation failed.",
       "Last capture needs attention before you share it.", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingRoad road;
    road.media["screen.mov"] = c.screen;
    road.media["camera.mov"] = CaptureMediaInfo{c.cameraSeconds, true, false};
    road.fixture.coordinator->trackLosses = c.losses;
    ASSERT_TRUE(road.start());
    ASSERT_TRUE(road.record());
    road.model->markRecordingMoment();
    road.workspace->calls.clear();
    const std::size_t first = road.model->lifecycleTransitions().size();

    ASSERT_TRUE(road.stop());

    const RecorderAppModel& model = *road.model;
    EXPECT_EQ(model.statusMessage().toStdString(), c.status);
    EXPECT_EQ(model.captureValidationSummary().toStdString(), c.summary);
    EXPECT_EQ(!model.errorMessage().isEmpty(), c.errorShown);
    ASSERT_NE(model.editorWorkspace(), nullptr);
    EXPECT_EQ(model.activeProjectURL(), road.fixture.coordinator->startedProjects.front());
    EXPECT_TRUE(model.canExportLatestSession());
    EXPECT_FALSE(model.isRecording());
    EXPECT_FALSE(model.isBusy());
    EXPECT_TRUE(model.recordingMarkers().empty());
    EXPECT_FALSE(model.lifecycleError());
    EXPECT_EQ(statesFrom(model, first), (std::vector<State>{State::finalizingCapture, State::editorReady}));
    EXPECT_EQ(model.lifecycleTransitions()[first].detail, "manual");
    EXPECT_EQ(road.workspace->calls, (std::vector<std::string>{"recordingWillStop", "restoreMainWorkspace"}));
    EXPECT_FALSE(road.fixture.cursorMonitor->isRunning());
    EXPECT_FALSE(road.fixture.inputMonitor->isRunning());
    EXPECT_FALSE(road.fixture.runtimeGuard->isRunning());
    EXPECT_EQ(road.fixture.teleprompter->calls.back(), "dismiss");
  }
}

TEST(RecorderAppModelStopTest, FailedStopAfterADisplayChangeNamesWhereTheRecordingWasKept) {
  for (const bool packageKept : {true, false}) {
    SCOPED_TRACE(packageKept);
    RecordingRoad road;
    ASSERT_TRUE(road.start());
    ASSERT_TRUE(road.record());
    road.fixture.coordinator->stopError = std::make_exception_ptr(CaptureCoordinatorError::stopTimedOut(12));
    road.fixture.coordinator->writePackageBeforeStopError = packageKept;
    const fs::path project = road.fixture.coordinator->startedProjects.front();
    const std::size_t first = road.model->lifecycleTransitions().size();

    road.fixture.runtimeGuard->emitValue(RecordingRuntimeEvent::displayConfigurationChanged);
    EXPECT_EQ(road.model->statusMessage(), "Display configuration changed during recording. Stopping to preserve sync.");
    ASSERT_TRUE(RecorderModelFixture::waitUntil([&] { return !road.model->isRecording() && !road.model->isBusy(); }));

    const RecorderAppModel& model = *road.model;
    EXPECT_EQ(statesFrom(model, first), (std::vector<State>{State::errorRecoverable, State::finalizingCapture,
                                                            State::errorBlocking}));
    EXPECT_EQ(model.lifecycleTransitions()[first + 1].detail, "displayConfigurationChanged");
    EXPECT_EQ(model.statusMessage(), "Failed to stop recording after display configuration change.");
    ASSERT_TRUE(model.lifecycleError());
    EXPECT_EQ(model.lifecycleError()->id, RecorderLifecycleErrorID::errCaptureFinalizeFailed);
    EXPECT_EQ(model.lifecycleError()->returnState, State::homeIdle);
    EXPECT_EQ(model.editorWorkspace(), nullptr);
    EXPECT_FALSE(model.canExportLatestSession());
    const std::string description = CaptureCoordinatorError::stopTimedOut(12).what();
    if (packageKept) {
      EXPECT_EQ(model.errorMessage().toStdString(),
                description + " The recording was saved in \"" + project.string() + "\".");
      EXPECT_TRUE(fs::exists(project / "manifest.json"));
    } else {
      EXPECT_EQ(model.errorMessage().toStdString(), description);
      EXPECT_FALSE(fs::exists(project));
    }
  }
}

TEST(RecorderAppModelStopTest, OnlyTheFirstOfSeveralStopsRunsAndEventsDuringAStopAreIgnored) {
  RecordingRoad road;
  ASSERT_TRUE(road.start());
  ASSERT_TRUE(road.record());
  const std::size_t first = road.model->lifecycleTransitions().size();

  // A sleep notice queues its own stop; the user's stop gets there first.
  road.fixture.runtimeGuard->emitValue(RecordingRuntimeEvent::systemWillSleep);
  bool ended = false;
  road.model->stopRecording(Reason::manual, [&] { ended = true; });
  road.model->stopRecording(Reason::manual, {});
  const QString status = road.model->statusMessage();
  road.fixture.runtimeGuard->emitLate(RecordingRuntimeEvent::screenPermissionRevoked);
  road.model->markRecordingMoment();
  EXPECT_EQ(road.model->statusMessage(), status);
  EXPECT_TRUE(road.model->recordingMarkers().empty());
  ASSERT_TRUE(RecorderModelFixture::waitUntil([&] { return ended; }));
  QCoreApplication::processEvents();

  EXPECT_EQ(road.fixture.coordinator->stops, 1);
  EXPECT_EQ(road.model->screenPermission(), RecorderAppModel::PermissionState::granted);
  EXPECT_EQ(statesFrom(*road.model, first),
            (std::vector<State>{State::errorRecoverable, State::finalizingCapture, State::editorReady}));
  EXPECT_EQ(road.model->lifecycleTransitions()[first + 1].detail, "manual");
}

TEST(RecorderAppModelStopTest, RuntimeEventsWhileRecordingStopWithTheirOwnTexts) {
  struct Case {
    RecordingRuntimeEvent event;
    const char* raised;
    const char* detail;
    const char* status;
  };
  const Case cases[] = {
      {RecordingRuntimeEvent::systemWillSleep, "ERR_SYSTEM_WILL_SLEEP", "systemWillSleep",
       "Recording stopped before sleep. Editor session ready. Capture validation passed."},
      {RecordingRuntimeEvent::screenPermissionRevoked, "ERR_PERMISSION_SCREEN_REVOKED", "permissionRevoked",
       "Recording stopped because permission was revoked. Capture validation passed."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.detail);
    RecordingRoad road;
    ASSERT_TRUE(road.start());
    ASSERT_TRUE(road.record());
    const std::size_t first = road.model->lifecycleTransitions().size();

    road.fixture.runtimeGuard->emitValue(c.event);
    ASSERT_TRUE(RecorderModelFixture::waitUntil([&] { return road.model->editorWorkspace() && !road.model->isBusy(); }));

    const auto& transitions = road.model->lifecycleTransitions();
    EXPECT_EQ(transitions[first].event, std::string("error_recoverable:") + c.raised);
    EXPECT_EQ(transitions[first].fromState, State::recordingActive);
    EXPECT_EQ(transitions[first + 1].detail, c.detail);
    EXPECT_EQ(road.model->statusMessage().toStdString(), c.status);
    EXPECT_FALSE(road.model->lifecycleError());
  }
}

TEST(RecorderAppModelStopTest, TheCoordinatorsWordThatTheTakeCannotGoOnStopsAndOpensWhatWasRecorded) {
  struct Case {
    const char* name;
    CaptureInterruption interruption;
    bool stopFails;
    const char* raised;
    const char* runtimeStatus;
    const char* detail;
    const char* status;
  };
  const auto lost = std::make_exception_ptr(std::runtime_error("The recorded window was closed"));
  const auto full = std::make_exception_ptr(std::runtime_error("No space left on device"));
  const Case cases[] = {
      {"source lost", {CaptureInterruptionKind::sourceLost, lost, false}, false, "ERR_CAPTURE_SOURCE_LOST",
       "The recorded window or display is gone. Stopping recording.", "sourceLost",
       "Recording stopped because the recorded window or display is gone. Editor session ready. Capture validation "
       "passed."},
      {"disk full", {CaptureInterruptionKind::storageFailed, full, true}, false, "ERR_DISK_SPACE_LOW",
       "The disk is full. Stopping recording.", "storageFull",
       "Recording stopped because the disk is full. Editor session ready. Capture validation passed."},
      {"folder gone", {CaptureInterruptionKind::storageFailed, nullptr, false}, false, "ERR_DISK_WRITE_FAILED",
       "The recording's files cannot be written. Stopping recording.", "writeFailed",
       "Recording stopped because the recording's files cannot be written. Editor session ready. Capture validation "
       "passed."},
      {"source lost, failed stop", {CaptureInterruptionKind::sourceLost, lost, false}, true, "ERR_CAPTURE_SOURCE_LOST",
       "The recorded window or display is gone. Stopping recording.", "sourceLost",
       "Failed to stop recording after the source was lost."},
      {"disk full, failed stop", {CaptureInterruptionKind::storageFailed, full, true}, true, "ERR_DISK_SPACE_LOW",
       "The disk is full. Stopping recording.", "storageFull", "Failed to stop recording after the disk filled up."},
      {"folder gone, failed stop", {CaptureInterruptionKind::storageFailed, nullptr, false}, true,
       "ERR_DISK_WRITE_FAILED", "The recording's files cannot be written. Stopping recording.", "writeFailed",
       "Failed to stop recording after its files could not be written."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingRoad road;
    ASSERT_TRUE(road.start());
    ASSERT_TRUE(road.record());
    if (c.stopFails) road.fixture.coordinator->stopError = std::make_exception_ptr(std::runtime_error("Disk gone"));
    const std::size_t first = road.model->lifecycleTransitions().size();
    QString runtimeStatus;
    QObject::connect(road.model.get(), &RecorderAppModel::statusMessageChanged, road.model.get(), [&] {
      if (runtimeStatus.isEmpty()) runtimeStatus = road.model->statusMessage();
    });

    // The coordinator speaks from a thread of its own.
    std::thread([&] { road.fixture.coordinator->interrupt(c.interruption); }).join();
    ASSERT_TRUE(RecorderModelFixture::waitUntil([&] { return !road.model->isRecording() && !road.model->isBusy(); }));

    const RecorderAppModel& model = *road.model;
    const auto& transitions = model.lifecycleTransitions();
    ASSERT_GE(transitions.size(), first + 3);
    EXPECT_EQ(transitions[first].event, std::string("error_recoverable:") + c.raised);
    EXPECT_EQ(transitions[first].fromState, State::recordingActive);
    EXPECT_EQ(transitions[first + 1].detail, c.detail);
    EXPECT_EQ(runtimeStatus.toStdString(), c.runtimeStatus);
    EXPECT_EQ(model.statusMessage().toStdString(), c.status);
    EXPECT_EQ(model.editorWorkspace() != nullptr, !c.stopFails);
    EXPECT_EQ(transitions.back().toState, c.stopFails ? State::errorBlocking : State::editorReady);
    EXPECT_EQ(road.fixture.coordinator->stops, 1);
  }
}

// The engine tells a failure of a take's first moments (a disk already full) before its start has
// returned, so the word reaches this thread ahead of the start's own answer: the take still ends,
// and does not stay live with nothing written.
TEST(RecorderAppModelStopTest, AWordThatTheTakeCannotGoOnThatComesBeforeItsStartStillEndsIt) {
  struct Case {
    const char* name;
    CaptureInterruption interruption;
    const char* raised;
    const char* runtimeStatus;
  };
  const auto full = std::make_exception_ptr(std::runtime_error("No space left on device"));
  const Case cases[] = {
      {"disk full", {CaptureInterruptionKind::storageFailed, full, true}, "ERR_DISK_SPACE_LOW",
       "The disk is full. Stopping recording."},
      {"source lost", {CaptureInterruptionKind::sourceLost, nullptr, false}, "ERR_CAPTURE_SOURCE_LOST",
       "The recorded window or display is gone. Stopping recording."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingRoad road;
    ASSERT_TRUE(road.start());
    road.fixture.coordinator->interruptionDuringStart = c.interruption;
    QString runtimeStatus;
    QObject::connect(road.model.get(), &RecorderAppModel::statusMessageChanged, road.model.get(), [&] {
      if (runtimeStatus.isEmpty() && road.model->statusMessage().contains("Stopping")) {
        runtimeStatus = road.model->statusMessage();
      }
    });
    const std::size_t first = road.model->lifecycleTransitions().size();
    ASSERT_TRUE(road.arm(1));
    ASSERT_TRUE(road.countDown(1));

    ASSERT_TRUE(RecorderModelFixture::waitUntil([&] { return !road.model->isRecording() && !road.model->isBusy(); }));
    EXPECT_EQ(road.fixture.coordinator->stops, 1);
    EXPECT_EQ(runtimeStatus.toStdString(), c.runtimeStatus);
    const std::vector<std::string> events = road.eventsFrom(first);
    EXPECT_NE(std::find(events.begin(), events.end(), std::string("error_recoverable:") + c.raised), events.end());
    EXPECT_EQ(road.model->lifecycleTransitions().back().toState, State::editorReady);

    // The word was for that take: the next one runs until it is stopped.
    road.fixture.coordinator->interruptionDuringStart.reset();
    ASSERT_TRUE(road.record());
    QTest::qWait(50);
    EXPECT_TRUE(road.model->isRecording());
    ASSERT_TRUE(road.stop());
  }
}

// The check of a take belongs to its project: opening that project again keeps it, opening another
// forgets it, so no card speaks of a take the open project is not.
TEST(RecorderAppModelStopTest, AnotherProjectOpenedForgetsTheLastTakesCheck) {
  RecordingRoad road;
  ASSERT_TRUE(road.start());
  ASSERT_TRUE(road.record());
  ASSERT_TRUE(road.stop());
  ASSERT_FALSE(road.model->captureValidationSummary().isEmpty());
  const auto open = [&](const fs::path& folder) {
    return RecorderModelFixture::runToEnd(
        [&](RecorderAppModel::Done done) { road.model->openProjectSession(folder, std::move(done)); });
  };
  ASSERT_TRUE(open(road.fixture.coordinator->startedProjects.front()));
  EXPECT_FALSE(road.model->captureValidationSummary().isEmpty());

  ASSERT_TRUE(open(road.fixture.writeProject("Other")));
  EXPECT_EQ(road.model->statusMessage(), "Opened project: Other");
  EXPECT_TRUE(road.model->captureValidationSummary().isEmpty());
}

TEST(RecorderAppModelStopTest, AWindowThatWentAwayIsOfferedNoMoreAfterItsTakeStopped) {
  for (const bool stopFails : {false, true}) {
    SCOPED_TRACE(stopFails ? "failed stop" : "stop");
    RecordingRoad road;
    ASSERT_TRUE(road.start());
    road.model->setSelectedSourceID("window:7");
    ASSERT_TRUE(road.record());
    if (stopFails) road.fixture.coordinator->stopError = std::make_exception_ptr(std::runtime_error("Disk gone"));
    road.fixture.catalog->answerFromNowOn({{zividadaz::testing::displaySource(1)}, nullptr});

    std::thread([&] { road.fixture.coordinator->interrupt({CaptureInterruptionKind::sourceLost, nullptr, false}); })
        .join();
    ASSERT_TRUE(RecorderModelFixture::waitUntil([&] {
      return !road.model->isRecording() && !road.model->isBusy() && road.model->availableSources().size() == 1;
    }));

    const RecorderAppModel& model = *road.model;
    ASSERT_EQ(model.availableSources().size(), 1u);
    EXPECT_EQ(model.availableSources()[0].id, "display:1");
    EXPECT_EQ(model.selectedSourceID(), "display:1");
    // The stop's own words stay.
    EXPECT_TRUE(model.statusMessage().startsWith(stopFails ? "Failed to stop recording after the source was lost."
                                                           : "Recording stopped because the recorded window"))
        << model.statusMessage().toStdString();
    EXPECT_EQ(model.errorMessage().isEmpty(), !stopFails);
  }
}

TEST(RecorderAppModelStopTest, ARecentTargetChosenDuringATakeLeavesItsSetupAlone) {
  RecordingRoad road;
  road.fixture.launcherStore->stored.recentTargets = {
      {"window:7", "Editor", "", RecordingLauncherCaptureMode::source, std::string("window:7"), std::nullopt, {}}};
  ASSERT_TRUE(road.start());
  ASSERT_TRUE(road.record());
  ASSERT_EQ(road.model->selectedSourceID(), "display:1");

  road.model->applyRecentLauncherTarget(std::string("window:7"));
  EXPECT_EQ(road.model->selectedSourceID(), "display:1");

  ASSERT_TRUE(road.stop());
  road.model->applyRecentLauncherTarget(std::string("window:7"));
  EXPECT_EQ(road.model->selectedSourceID(), "window:7");
}

TEST(RecorderAppModelStopTest, TheCoordinatorsWordAfterTheTakeEndedChangesNothing) {
  RecordingRoad road;
  ASSERT_TRUE(road.start());
  ASSERT_TRUE(road.record());
  ASSERT_TRUE(road.stop());
  const std::size_t transitions = road.model->lifecycleTransitions().size();
  const QString status = road.model->statusMessage();

  road.fixture.coordinator->interrupt({CaptureInterruptionKind::sourceLost, nullptr, false});
  QCoreApplication::processEvents();

  EXPECT_EQ(road.model->lifecycleTransitions().size(), transitions);
  EXPECT_EQ(road.model->statusMessage(), status);
  EXPECT_EQ(road.fixture.coordinator->stops, 1);
}

TEST(RecorderAppModelStopTest, TheCoordinatorMayOutliveTheModel) {
  RecordingRoad road;
  ASSERT_TRUE(road.start());
  ASSERT_TRUE(road.record());
  road.model.reset();
  // The handler the model left behind reaches nothing.
  road.fixture.coordinator->interrupt({CaptureInterruptionKind::sourceLost, nullptr, false});
  QCoreApplication::processEvents();
}

TEST(RecorderAppModelStopTest, RuntimeEventsWhileIdle) {
  RecordingRoad road;
  ASSERT_TRUE(road.start());
  ASSERT_TRUE(road.record());
  ASSERT_TRUE(road.stop());
  const std::size_t transitions = road.model->lifecycleTransitions().size();
  const std::size_t listings = road.fixture.catalog->calls;

  road.fixture.runtimeGuard->emitLate(RecordingRuntimeEvent::screenPermissionRevoked);
  EXPECT_EQ(road.model->screenPermission(), RecorderAppModel::PermissionState::denied);
  EXPECT_EQ(road.model->statusMessage().toStdString(),
            "Recording stopped. Editor session ready. Capture validation passed.");
  road.fixture.runtimeGuard->emitLate(RecordingRuntimeEvent::systemWillSleep);
  EXPECT_EQ(road.model->lifecycleTransitions().size(), transitions);

  road.fixture.runtimeGuard->emitLate(RecordingRuntimeEvent::systemDidWake);
  EXPECT_EQ(road.model->statusMessage(), "System woke up. Capture sources refreshed.");
  ASSERT_TRUE(RecorderModelFixture::waitUntil([&] { return road.fixture.catalog->calls > listings && !road.model->isBusy(); }));
  EXPECT_EQ(road.model->lifecycleTransitions().size(), transitions);
  EXPECT_EQ(road.fixture.coordinator->stops, 1);
}

TEST(RecorderAppModelStopTest, ElapsedLabelCountsWholeSecondsWithoutWrappingMinutes) {
  RecordingRoad road;
  ASSERT_TRUE(road.start());
  EXPECT_EQ(road.model->recordingElapsedLabel(*road.fixture.now), "00:00");
  ASSERT_TRUE(road.record());
  const auto started = *road.fixture.now;
  struct Case {
    double after;
    const char* label;
  };
  for (const Case c : {Case{-3, "00:00"}, Case{0, "00:00"}, Case{65.9, "01:05"}, Case{3725, "62:05"}}) {
    EXPECT_EQ(road.model->recordingElapsedLabel(started + seconds(c.after)).toStdString(), c.label) << c.after;
  }
  ASSERT_TRUE(road.stop());
  EXPECT_EQ(road.model->recordingElapsedLabel(started + seconds(100)), "00:00");
}

TEST(RecorderAppModelStopTest, MarkerKeepsTheElapsedSecondsAndLogsThem) {
  RecordingRoad road;
  ASSERT_TRUE(road.start());
  road.model->markRecordingMoment();
  EXPECT_TRUE(road.model->recordingMarkers().empty());
  ASSERT_TRUE(road.record());

  *road.fixture.now += seconds(75.4);
  road.model->markRecordingMoment();

  ASSERT_EQ(road.model->recordingMarkers().size(), 1u);
  EXPECT_NEAR(road.model->recordingMarkers()[0], 75.4, 1e-6);
  EXPECT_EQ(road.model->statusMessage(), "Marker added at 01:15.");
  ASSERT_TRUE(RecorderModelFixture::waitUntil([&] { return !road.diagnostics("capture.marker").empty(); }));
  const auto logged = road.diagnostics("capture.marker");
  EXPECT_EQ(logged[0].message, "Recording marker added.");
  EXPECT_EQ(logged[0].metadata.at("elapsedSeconds"), "75.400");
}

TEST(RecorderAppModelStopTest, LiveSamplesReachTheCoordinatorOneByOneWithAFreshCursorSample) {
  RecordingRoad road;
  ASSERT_TRUE(road.start());
  ASSERT_TRUE(road.record());
  road.fixture.coordinator->takeSamples();

  LiveInputEventSample click{100.5, {10, 20}, {LiveInputEventKind::Clicked{1}}};
  LiveInputEventSample key{101.25, {30, 40},
                           {LiveInputEventKind::KeyPressed{"a", {KeyModifier::control}, KeyEventContentKind::printable, true}}};
  LiveInputEventSample move{102, {5, 6}, {LiveInputEventKind::Moved{}}};
  LiveInputEventSample drag{103, {7, 8}, {LiveInputEventKind::Dragged{}}};
  for (const auto& sample : {click, key, move, drag}) road.fixture.inputMonitor->emitValue(sample);
  LiveCursorStateSample cursor;
  cursor.timestamp = 104;
  cursor.location = {1, 2};
  road.fixture.cursorMonitor->emitValue(cursor);
  ASSERT_TRUE(RecorderModelFixture::waitUntil([&] { return road.fixture.cursorMonitor->immediateSamples == 4; }));
  QCoreApplication::processEvents();

  EXPECT_EQ(road.fixture.coordinator->takeSamples(),
            (std::vector<std::string>{"click 100.5 10 20 1", "key 101.25 a 1 printable repeat", "move 102 5 6",
                                      "drag 103 7 8", "cursor 104 1 2 visible"}));
}

}  // namespace recorder_app_model_stop_test
