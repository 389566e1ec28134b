#include "engine/capture/coordinator/CaptureCoordinator.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/capture/coordinator/CaptureSessionNote.h"
#include "engine/capture/coordinator/CaptureSyncValidator.h"
#include "engine/capture/coordinator/FFmpegCaptureMediaProbe.h"
#include "engine/capture/coordinator/InitialRecordingEdits.h"
#include "engine/project/EventJournal.h"
#include "engine/support/storage/Files.h"
#include "engine/support/values/WallClock.h"
#include "tests/fakes/ScriptedScreenCapture.h"
#include "tests/support/EventFixtures.h"
#include "tests/support/MountedTmpfs.h"
#include "tests/support/ProjectFixtures.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/TestClip.h"

namespace zividadaz {
namespace capture_coordinator_test {

namespace fs = std::filesystem;
using testing::ScreenCaptureScript;
using testing::ScriptedScreenCapture;
using testing::TemporaryFolder;
using testing::writeText;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

std::string messageOf(const std::function<void()>& run) {
  try {
    run();
  } catch (const std::exception& error) {
    return error.what();
  }
  return "none";
}

// A capture folder, a project folder to record into and a scripted capture whose start writes a
// screen movie (and the other files the test asks for) into the capture folder, as the X11
// capture does.
class CaptureCoordinatorTest : public ::testing::Test {
 protected:
  CaptureCoordinatorTest() {
    fs::create_directories(captureFolder);
    script->onStart = [this] {
      startedAt = currentWallClockSeconds();
      writeText(screenFile, "movie");
      if (withMicrophone) writeText(microphoneFile, "microphone");
      if (withCamera) writeText(cameraFile, "camera");
    };
    script->result = [this] {
      ScreenCaptureResult result;
      result.screenSourceURL = screenFile;
      result.startedAt = startedAt;
      result.endedAt = startedAt + 5;
      if (withMicrophone) result.optionalAudio[AudioTrackDescriptor::Kind::microphone] = microphoneFile;
      if (withSystemFile) result.optionalAudio[AudioTrackDescriptor::Kind::system] = systemFile;
      if (withCamera) result.cameraTrack = CameraCaptureTrackResult{cameraFile, startedAt + 0.25, startedAt + 5.25};
      return ScreenCaptureResult::make(result);
    };
    options.mappingContext = CaptureCoordinateMappingContext{Rect2D{0, 0, 1000, 500}, 500.0};
  }

  std::unique_ptr<CaptureCoordinator> makeCoordinator(double timeoutSeconds = 12,
                                                      bool withCaptureFolder = true) {
    return std::make_unique<CaptureCoordinator>(
        std::make_unique<ScriptedScreenCapture>(script), recorder,
        CaptureTimeouts{.stopSeconds = timeoutSeconds, .startSeconds = timeoutSeconds},
        withCaptureFolder ? std::optional<fs::path>(captureFolder) : std::nullopt);
  }

  // What a recording whose process died leaves beside its movie: its journal (a click and a move)
  // and its note. The movie is the caller's.
  void leaveDeadTake(double started, double clickAt, double moveAt) const {
    EventJournalFile journal(captureFolder / "events-A.jsonl");
    std::string lines;
    appendJournalLine(lines, testing::mouseClick(started + clickAt, 0, 500, 250));
    appendJournalLine(lines, testing::mouseMove(started + moveAt, 250, 125));
    journal.append(lines);
    journal.close();
    CaptureSessionNote note;
    note.projectURL = projectURL;
    note.startedAt = started;
    note.options = options;
    note.journalFileName = "events-A.jsonl";
    note.screenFileName = screenFile.filename().string();
    if (withMicrophone) note.microphoneFileName = microphoneFile.filename().string();
    writeText(captureFolder / "session-A.json", note.encode());
  }

  std::vector<std::string> captureFolderNames() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(captureFolder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  TemporaryFolder folder;
  fs::path captureFolder = folder / "capture";
  fs::path projectURL = folder / "Projects" / "session-1";
  fs::path screenFile = captureFolder / "screen-capture-1.mov";
  fs::path microphoneFile = captureFolder / "mic-capture-1.m4a";
  fs::path cameraFile = captureFolder / "camera-capture-1.mov";
  fs::path systemFile = folder / "elsewhere" / "system.m4a";
  bool withMicrophone = false;
  bool withCamera = false;
  bool withSystemFile = false;
  double startedAt = 0;
  std::shared_ptr<ScreenCaptureScript> script = std::make_shared<ScreenCaptureScript>();
  std::shared_ptr<InputEventRecorder> recorder = std::make_shared<InputEventRecorder>();
  CaptureOptions options;
};

TEST_F(CaptureCoordinatorTest, AHangingStartTimesOutWithoutWaitingLongForItsCancel) {
  script->startHangs = true;
  script->cancelBlocks = true;
  auto coordinator = makeCoordinator(0.3);

  // The cancel blocks until released below, so the start comes back on the cancel's bound
  // (0.25 s for a 0.3 s time-out), not when the cancel ends.
  EXPECT_EQ(messageOf([&] { coordinator->startRecording(projectURL, options); }),
            "Recording start timed out after 0.3 seconds.");
  EXPECT_EQ(script->count(script->cancels), 1);
  EXPECT_EQ(script->count(script->cancelsEnded), 0);
  EXPECT_FALSE(coordinator->isRecording());
  EXPECT_FALSE(recorder->isRecording());
  EXPECT_FALSE(fs::exists(projectURL));
  script->releaseCancel();

  coordinator->startRecording(projectURL, options);
  EXPECT_TRUE(coordinator->isRecording());
  EXPECT_TRUE(recorder->isRecording());
  EXPECT_EQ(script->count(script->starts), 2);
}

// A capture call that never ends holds the coordinator's end no longer than the runner's bound:
// it is logged and left behind, holding the capture, and ends once released.
TEST_F(CaptureCoordinatorTest, ACaptureCallThatNeverEndsDoesNotHoldTheCoordinatorsEnd) {
  script->startHangs = true;
  script->cancelBlocks = true;
  auto coordinator = makeCoordinator(0.3);
  EXPECT_EQ(messageOf([&] { coordinator->startRecording(projectURL, options); }),
            "Recording start timed out after 0.3 seconds.");

  ::testing::internal::CaptureStderr();
  const auto began = std::chrono::steady_clock::now();
  coordinator.reset();
  const auto took = std::chrono::steady_clock::now() - began;
  const std::string logged = ::testing::internal::GetCapturedStderr();
  EXPECT_LT(took, 2 * BlockingCallRunner::kDefaultShutdownBound);
  EXPECT_NE(logged.find("[ZividadazKit.CaptureCoordinator] shutdown"), std::string::npos) << logged;
  EXPECT_NE(logged.find("thread=capture-cancel"), std::string::npos) << logged;
  EXPECT_EQ(script->count(script->cancelsEnded), 0);

  script->releaseCancel();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (script->count(script->cancelsEnded) == 0 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_EQ(script->count(script->cancelsEnded), 1);
}

TEST_F(CaptureCoordinatorTest, AStartThatFailsQuicklyReportsItsOwnError) {
  script->startError = std::make_exception_ptr(std::runtime_error("No display to record."));
  auto coordinator = makeCoordinator(0.2);
  EXPECT_EQ(messageOf([&] { coordinator->startRecording(projectURL, options); }), "No display to record.");
  EXPECT_EQ(script->count(script->cancels), 1);
  EXPECT_FALSE(coordinator->isRecording());
  EXPECT_FALSE(recorder->isRecording());
  // The time-out's bound passes long after: nothing happens then.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_FALSE(coordinator->isRecording());
  EXPECT_EQ(script->count(script->cancels), 1);
}

TEST_F(CaptureCoordinatorTest, StopWhenIdleAndStartWhileRecordingAreRefused) {
  auto coordinator = makeCoordinator();
  try {
    coordinator->stopRecording(initialRecordingEdits());
    FAIL() << "stopped while idle";
  } catch (const CaptureCoordinatorError& error) {
    EXPECT_EQ(error.errorCase(), CaptureCoordinatorErrorCase::noActiveSession);
    EXPECT_STREQ(error.what(), "No recording session is active.");
  }
  EXPECT_FALSE(fs::exists(projectURL));
  EXPECT_EQ(script->count(script->stops), 0);

  coordinator->startRecording(projectURL, options);
  EXPECT_EQ(messageOf([&] { coordinator->startRecording(folder / "other", options); }),
            "A recording session is already active.");
  EXPECT_EQ(script->count(script->starts), 1);
  EXPECT_TRUE(coordinator->isRecording());
  // The running session is the first one.
  EXPECT_EQ(coordinator->stopRecording(initialRecordingEdits()).rootURL(), projectURL);
}

// What the coordinator's interruption listener heard, and on which thread.
struct HeardInterruptions {
  std::mutex lock;
  std::condition_variable changed;
  std::vector<CaptureInterruptionKind> kinds;
  std::vector<std::thread::id> threads;

  void add(const CaptureInterruption& interruption) {
    const std::lock_guard guard(lock);
    kinds.push_back(interruption.kind);
    threads.push_back(std::this_thread::get_id());
    changed.notify_all();
  }
  bool await(std::size_t count) {
    std::unique_lock guard(lock);
    return changed.wait_for(guard, std::chrono::seconds(10), [&] { return kinds.size() >= count; });
  }
};

TEST_F(CaptureCoordinatorTest, ATakeThatCannotGoOnIsToldOnceOnTheCoordinatorsThreadWithNoLockHeld) {
  auto coordinator = makeCoordinator();
  HeardInterruptions heard;
  std::optional<ProjectPackage> stoppedByListener;
  const Subscription subscription = coordinator->subscribeInterruption([&](const CaptureInterruption& interruption) {
    // The listener may stop the take itself: the coordinator holds no lock while it runs.
    if (coordinator->isRecording()) stoppedByListener = coordinator->stopRecording(initialRecordingEdits());
    heard.add(interruption);
  });
  const auto interrupt = [&](CaptureInterruptionKind kind) {
    script->interruptions.notify(CaptureInterruption{kind, std::make_exception_ptr(std::runtime_error("gone")), false});
  };

  // Before any take, and from a take whose start failed: nobody is told.
  interrupt(CaptureInterruptionKind::sourceLost);
  script->startError = std::make_exception_ptr(std::runtime_error("No display to record."));
  EXPECT_ANY_THROW(coordinator->startRecording(projectURL, options));
  interrupt(CaptureInterruptionKind::sourceLost);

  coordinator->startRecording(projectURL, options);
  interrupt(CaptureInterruptionKind::storageFailed);
  // A second failure of the same take is its consequence, not news.
  interrupt(CaptureInterruptionKind::sourceLost);
  ASSERT_TRUE(heard.await(1));
  EXPECT_FALSE(coordinator->isRecording());
  ASSERT_TRUE(stoppedByListener.has_value());
  EXPECT_EQ(stoppedByListener->rootURL(), projectURL);

  // A take stopped by its caller is told nothing of what fails during and after the stop.
  coordinator->startRecording(folder / "session-2", options);
  coordinator->stopRecording(initialRecordingEdits());
  interrupt(CaptureInterruptionKind::sourceLost);

  // The next take is told again.
  coordinator->startRecording(folder / "session-3", options);
  interrupt(CaptureInterruptionKind::sourceLost);
  ASSERT_TRUE(heard.await(2));
  const std::lock_guard guard(heard.lock);
  EXPECT_EQ(heard.kinds, (std::vector{CaptureInterruptionKind::storageFailed, CaptureInterruptionKind::sourceLost}));
  for (const std::thread::id thread : heard.threads) EXPECT_NE(thread, std::this_thread::get_id());
}

TEST(CaptureCoordinatorBoundsTest, TimeoutsAndTheCancelBoundAreClamped) {
  struct Case {
    double given, stored, cancelBound;
  };
  for (const Case& row : {Case{12, 12, 2}, Case{0.3, 0.3, 0.25}, Case{4, 4, 1}, Case{0.05, 0.1, 0.25},
                          Case{0, 0.1, 0.25}, Case{-3, 0.1, 0.25}, Case{kNaN, 0.1, 0.25}}) {
    SCOPED_TRACE(row.given);
    const CaptureCoordinator coordinator(
        std::make_unique<ScriptedScreenCapture>(std::make_shared<ScreenCaptureScript>()),
        std::make_shared<InputEventRecorder>(), CaptureTimeouts{.stopSeconds = row.given, .startSeconds = row.given});
    EXPECT_EQ(coordinator.stopTimeoutSeconds(), row.stored);
    EXPECT_EQ(coordinator.startTimeoutSeconds(), row.stored);
    EXPECT_EQ(CaptureCoordinator::cancelBoundSeconds(coordinator.stopTimeoutSeconds()), row.cancelBound);
  }
  EXPECT_EQ(CaptureCoordinator::cancelBoundSeconds(kNaN), 0.25);
  EXPECT_EQ(CaptureCoordinator::cancelBoundSeconds(100), 2);
}

TEST_F(CaptureCoordinatorTest, ARecordingBecomesACompletePackageAndItsTemporariesGo) {
  withMicrophone = true;
  withSystemFile = true;
  writeText(systemFile, "system");
  options.audio = {.includeSystemAudio = true, .includeMicrophone = true};
  options.excludeCursorFromSource = true;
  auto coordinator = makeCoordinator();
  coordinator->startRecording(projectURL, options);
  coordinator->recordMouseClick(startedAt + 1, 500, 250, 0);
  coordinator->recordMouseMove(startedAt + 2, 250, 125);

  const ProjectPackage package = coordinator->stopRecording(initialRecordingEdits());
  EXPECT_FALSE(coordinator->isRecording());
  EXPECT_FALSE(recorder->isRecording());
  const ProjectPackage loaded = ProjectPackage::load(projectURL);
  // The manifest as returned, but for the time, which the file keeps in whole seconds.
  ProjectManifest returned = package.manifest();
  EXPECT_LE(std::chrono::abs(returned.createdAt - loaded.manifest().createdAt), std::chrono::seconds(1));
  returned.createdAt = loaded.manifest().createdAt;
  EXPECT_EQ(loaded.manifest(), returned);
  EXPECT_TRUE(loaded.manifest().cursorExcluded);
  ASSERT_EQ(loaded.manifest().audioTracks.size(), 2u);
  EXPECT_EQ(loaded.manifest().audioTracks[0], (AudioTrackDescriptor{AudioTrackDescriptor::Kind::microphone, "mic_audio.m4a"}));
  EXPECT_EQ(loaded.manifest().audioTracks[1], (AudioTrackDescriptor{AudioTrackDescriptor::Kind::system, "system_audio.m4a"}));
  EXPECT_EQ(readFile(projectURL / "screen.mov"), "movie");
  EXPECT_EQ(readFile(projectURL / "mic_audio.m4a"), "microphone");

  // Events on the movie's time base and 0..1 across the recorded source.
  const EventTimeline events = loaded.loadEvents();
  ASSERT_EQ(events.mouseEvents.size(), 2u);
  EXPECT_NEAR(events.mouseEvents[0].timestamp, 1, 1e-6);
  EXPECT_NEAR(events.mouseEvents[0].location.x, 0.5, 1e-9);
  EXPECT_NEAR(events.mouseEvents[1].location.x, 0.25, 1e-9);
  EXPECT_EQ(loaded.loadEdits(), initialRecordingEdits());

  // The capture's own files were moved, the journal and its note removed; a file from elsewhere
  // was copied and stays.
  EXPECT_EQ(captureFolderNames(), std::vector<std::string>{});
  EXPECT_EQ(readFile(systemFile), "system");
}

TEST_F(CaptureCoordinatorTest, TheStopLogsTheTakesDeliveredFrameRateAndDropsPerStageUnderItsName) {
  const auto scriptedResult = script->result;
  script->result = [&] {
    ScreenCaptureResult result = scriptedResult();
    result.delivery = CaptureDeliveryReport{.seconds = 10, .grabbedFrames = 590, .missedDeadlines = 10,
                                            .droppedByStream = 3, .droppedByWriter = 2, .writtenFrames = 585,
                                            .droppedAudioBlocks = 1};
    return result;
  };
  auto coordinator = makeCoordinator();
  coordinator->startRecording(projectURL, options);
  ::testing::internal::CaptureStderr();
  coordinator->stopRecording(initialRecordingEdits());
  EXPECT_THAT(::testing::internal::GetCapturedStderr(),
              ::testing::HasSubstr("[ZividadazKit.CaptureCoordinator] stopRecording.delivery take=session-1 fps=58.5 "
                                   "seconds=10.0 written=585 grabbed=590 missedDeadlines=10 droppedByStream=3 "
                                   "droppedByWriter=2 droppedAudioBlocks=1\n"));
}

TEST_F(CaptureCoordinatorTest, AudioFilesAreTakenOnlyWhenTheirOptionIsOn) {
  withMicrophone = true;
  withSystemFile = true;
  systemFile = captureFolder / "system-capture-1.m4a";
  writeText(systemFile, "system");
  options.audio = {.includeSystemAudio = false, .includeMicrophone = true};
  auto coordinator = makeCoordinator();
  coordinator->startRecording(projectURL, options);
  const ProjectPackage package = coordinator->stopRecording(initialRecordingEdits());
  EXPECT_EQ(package.manifest().audioTracks,
            (std::vector<AudioTrackDescriptor>{{AudioTrackDescriptor::Kind::microphone, "mic_audio.m4a"}}));
  EXPECT_FALSE(fs::exists(projectURL / "system_audio.m4a"));
  // A temporary the package does not take goes with the others.
  EXPECT_EQ(captureFolderNames(), std::vector<std::string>{});
}

TEST_F(CaptureCoordinatorTest, ACameraMovieSwitchesThePictureInPictureOnAndAMissingOneKeepsTheFlag) {
  options.camera.includeCamera = true;
  EditsDocument edits = initialRecordingEdits();
  edits.timeline.cameraPiPTrack.style.enabled = false;
  {
    withCamera = true;
    auto coordinator = makeCoordinator();
    coordinator->startRecording(projectURL, options);
    const ProjectPackage package = coordinator->stopRecording(edits);
    ASSERT_EQ(package.manifest().cameraTracks.size(), 1u);
    EXPECT_EQ(package.manifest().cameraTracks[0].fileName, "camera.mov");
    EXPECT_NEAR(package.manifest().cameraTracks[0].timebaseOffsetSeconds, 0.25, 1e-6);
    EXPECT_NEAR(package.manifest().cameraTracks[0].driftMillisecondsPerHour, 0, 1e-3);
    EXPECT_TRUE(package.loadEdits().timeline.cameraPiPTrack.style.enabled);
  }
  {
    // The capture fell back to the screen only.
    withCamera = false;
    const fs::path other = folder / "Projects" / "session-2";
    auto coordinator = makeCoordinator();
    coordinator->startRecording(other, options);
    const ProjectPackage package = coordinator->stopRecording(edits);
    EXPECT_TRUE(package.manifest().cameraTracks.empty());
    EXPECT_FALSE(fs::exists(other / "camera.mov"));
    EXPECT_FALSE(package.loadEdits().timeline.cameraPiPTrack.style.enabled);
  }
}

TEST_F(CaptureCoordinatorTest, WithoutACaptureFolderFilesAreCopiedAndNoJournalIsKept) {
  auto coordinator = makeCoordinator(12, false);
  coordinator->startRecording(projectURL, options);
  coordinator->stopRecording(initialRecordingEdits());
  EXPECT_EQ(captureFolderNames(), std::vector<std::string>{"screen-capture-1.mov"});
  EXPECT_EQ(readFile(projectURL / "screen.mov"), "movie");
}

TEST_F(CaptureCoordinatorTest, AFailedStopStillSavesTheRecordingAndReportsTheFailure) {
  auto coordinator = makeCoordinator();
  coordinator->startRecording(projectURL, options);
  // Crash-safe journal and note while the recording runs.
  const std::vector<std::string> running = captureFolderNames();
  ASSERT_EQ(running.size(), 3u);
  coordinator->recordMouseClick(startedAt + 0.5, 100, 100, 0);
  script->stopError = std::make_exception_ptr(std::runtime_error("The writer failed."));

  EXPECT_EQ(messageOf([&] { coordinator->stopRecording(initialRecordingEdits()); }), "The writer failed.");
  EXPECT_FALSE(coordinator->isRecording());
  EXPECT_FALSE(recorder->isRecording());
  EXPECT_EQ(script->count(script->cancels), 1);
  const ProjectPackage saved = ProjectPackage::load(projectURL);
  EXPECT_EQ(readFile(saved.screenURL()), "movie");
  EXPECT_EQ(saved.loadEvents().mouseEvents.size(), 1u);
  // With the automatic zoom a stop would have added.
  EXPECT_EQ(saved.loadEdits().timeline.zoomTrack.segments.size(), 1u);
  EXPECT_EQ(captureFolderNames(), std::vector<std::string>{});
}

TEST_F(CaptureCoordinatorTest, InputAfterTheSavedMovieOfAFailedStopIsNotPartOfIt) {
  script->onStart = [this] {
    testing::writeTestClip(screenFile, {.durationSeconds = 2, .withAudio = false});
    startedAt = currentWallClockSeconds();
  };
  auto coordinator = makeCoordinator();
  coordinator->startRecording(projectURL, options);
  coordinator->recordMouseClick(startedAt + 0.5, 100, 100, 0);
  coordinator->recordKeyPress(startedAt + 1, "a", {}, KeyEventContentKind::printable, false);
  // The user goes on until the stop, long after the two seconds that the movie holds.
  coordinator->recordMouseClick(startedAt + 30, 100, 100, 0);
  coordinator->recordKeyPress(startedAt + 30, "b", {}, KeyEventContentKind::printable, false);
  script->stopError = std::make_exception_ptr(std::runtime_error("The writer failed."));

  EXPECT_EQ(messageOf([&] { coordinator->stopRecording(initialRecordingEdits()); }), "The writer failed.");
  const EventTimeline events = ProjectPackage::load(projectURL).loadEvents();
  ASSERT_EQ(events.mouseEvents.size(), 1u);
  EXPECT_NEAR(events.mouseEvents[0].timestamp, 0.5, 0.1);
  ASSERT_EQ(events.keyEvents.size(), 1u);
  EXPECT_EQ(events.keyEvents[0].displayText, "a");
}

TEST_F(CaptureCoordinatorTest, AStopThatTimesOutSavesBesideAnExistingPackage) {
  testing::writePackage(projectURL, 2);
  const auto before = testing::folderSnapshot(projectURL);
  script->stopHangs = true;
  auto coordinator = makeCoordinator(0.3);
  coordinator->startRecording(projectURL, options);
  coordinator->recordMouseMove(startedAt + 0.1, 10, 10);

  EXPECT_EQ(messageOf([&] { coordinator->stopRecording(initialRecordingEdits()); }),
            "Recording stop timed out after 0.3 seconds.");
  EXPECT_EQ(testing::folderSnapshot(projectURL), before);
  const fs::path recovered = folder / "Projects" / "session-1 (recovered)";
  const ProjectPackage saved = ProjectPackage::load(recovered);
  EXPECT_EQ(saved.loadEvents().mouseEvents.size(), 1u);
  // A later recording starts afresh.
  coordinator->startRecording(folder / "Projects" / "session-2", options);
  EXPECT_TRUE(coordinator->isRecording());
}

TEST_F(CaptureCoordinatorTest, AFailedWriteLeavesNoManifestAndSavesBesideTheFolder) {
  // A folder where "edits.json" must go: the edits cannot be written.
  fs::create_directories(projectURL / "edits.json" / "inside");
  auto coordinator = makeCoordinator();
  coordinator->startRecording(projectURL, options);
  coordinator->recordMouseMove(startedAt + 0.1, 10, 10);
  EXPECT_THROW(coordinator->stopRecording(initialRecordingEdits()), FileError);
  EXPECT_FALSE(coordinator->isRecording());
  EXPECT_FALSE(fs::exists(projectURL / "manifest.json"));
  const ProjectPackage saved = ProjectPackage::load(folder / "Projects" / "session-1 (recovered)");
  EXPECT_EQ(readFile(saved.screenURL()), "movie");
  EXPECT_EQ(saved.loadEvents().mouseEvents.size(), 1u);
  EXPECT_EQ(captureFolderNames(), std::vector<std::string>{});
}

TEST_F(CaptureCoordinatorTest, TheNextCoordinatorSavesARecordingWhoseProcessDied) {
  testing::writeTestClip(screenFile, {.durationSeconds = 3, .withAudio = false});
  const double started = currentWallClockSeconds() - 30;
  leaveDeadTake(started, 1, 1.5);

  ::testing::internal::CaptureStderr();
  auto coordinator = makeCoordinator();
  const std::string log = ::testing::internal::GetCapturedStderr();
  ASSERT_EQ(coordinator->salvagedPackages().size(), 1u);
  EXPECT_EQ(coordinator->salvagedPackages()[0].rootURL(), projectURL);
  const ProjectPackage saved = ProjectPackage::load(projectURL);
  const EventTimeline events = saved.loadEvents();
  ASSERT_EQ(events.mouseEvents.size(), 2u);
  EXPECT_NEAR(events.mouseEvents[0].timestamp, 1, 1e-6);
  EXPECT_NEAR(events.mouseEvents[0].location.x, 0.5, 1e-9);
  // The automatic zooms a stop would have added, on the new-recording edits.
  EditsDocument edits = saved.loadEdits();
  ASSERT_EQ(edits.timeline.zoomTrack.segments.size(), 1u);
  const ZoomSegment& zoom = edits.timeline.zoomTrack.segments[0];
  EXPECT_NEAR(zoom.startTime, 0.75, 1e-6);
  EXPECT_NEAR(zoom.endTime, 2, 1e-6);
  EXPECT_EQ(zoom.scale, 1.9);
  edits.timeline.zoomTrack = initialRecordingEdits().timeline.zoomTrack;
  EXPECT_EQ(edits, initialRecordingEdits());
  EXPECT_EQ(captureFolderNames(), std::vector<std::string>{});
  // A success, told as one: no error, no stack.
  EXPECT_THAT(log, ::testing::HasSubstr("[ZividadazKit.CaptureCoordinator] salvageInterruptedRecordings An "
                                        "interrupted recording was saved."));
  EXPECT_THAT(log, ::testing::Not(::testing::HasSubstr("error=")));
}

TEST_F(CaptureCoordinatorTest, ASalvagedMicrophoneThatRanPastTheMovieEndsWithIt) {
  // The movie's last fragment was torn by the kill; the microphone's small packets went on
  // reaching the disk for a second and a half longer.
  testing::writeTestClip(screenFile, {.durationSeconds = 2, .withAudio = false, .fragmented = true});
  testing::writeTestClip(microphoneFile,
                         {.durationSeconds = 3.5, .withVideo = false, .channels = 1, .fragmented = true});
  withMicrophone = true;
  options.audio.includeMicrophone = true;
  leaveDeadTake(currentWallClockSeconds() - 30, 1, 1.5);

  auto coordinator = makeCoordinator();
  ASSERT_EQ(coordinator->salvagedPackages().size(), 1u);
  const ProjectPackage saved = ProjectPackage::load(projectURL);
  const CaptureSyncValidationReport report =
      CaptureSyncValidator::make({std::make_shared<FFmpegCaptureMediaProbe>()}).validate(saved, options);
  EXPECT_TRUE(report.passed()) << report.summary();
  ASSERT_TRUE(report.microphoneDuration.has_value());
  // To within one sound packet.
  EXPECT_NEAR(*report.microphoneDuration, report.screenDuration, 0.03) << report.summary();
}

// A fragmented movie's header ("ftyp", an empty "moov") and the start of a first fragment the
// disk had no room for.
std::string headerOnlyMovie() {
  const auto box = [](const char* type, std::uint32_t size, std::size_t written) {
    std::string bytes{static_cast<char>(size >> 24), static_cast<char>(size >> 16), static_cast<char>(size >> 8),
                      static_cast<char>(size)};
    bytes += type;
    bytes.resize(written, '\0');
    return bytes;
  };
  return box("ftyp", 16, 16) + box("moov", 8, 8) + box("moof", 4096, 100);
}

TEST_F(CaptureCoordinatorTest, ATakeThatRecordedNothingLeavesNoFolderAndNoFileBehind) {
  struct Case {
    const char* name;
    bool reserved;  // the app made the project folder when the take started
    std::string movie;
  };
  for (const Case& c : {Case{"reserved folder, empty movie", true, ""}, Case{"no folder, empty movie", false, ""},
                        Case{"header only", true, headerOnlyMovie()}}) {
    SCOPED_TRACE(c.name);
    fs::remove_all(folder / "Projects");
    fs::remove_all(captureFolder);
    fs::create_directories(captureFolder);
    if (c.reserved) fs::create_directories(projectURL);
    // Killed before its first picture reached the disk: nothing to save.
    writeText(screenFile, c.movie);
    writeText(microphoneFile, "sound");
    withMicrophone = true;
    leaveDeadTake(currentWallClockSeconds() - 30, 1, 1.5);

    auto coordinator = makeCoordinator();
    EXPECT_TRUE(coordinator->salvagedPackages().empty());
    EXPECT_FALSE(fs::exists(projectURL));
    EXPECT_FALSE(fs::exists(folder / "Projects" / "session-1 (recovered)"));
    // Nothing for the next start to meet again.
    EXPECT_EQ(captureFolderNames(), std::vector<std::string>{});
  }
}

TEST_F(CaptureCoordinatorTest, AStopThatFailsBeforeTheFirstFragmentLeavesNoFolderAndNoFile) {
  withMicrophone = true;
  script->onStart = [this] {
    startedAt = currentWallClockSeconds();
    writeText(screenFile, headerOnlyMovie());
    writeText(microphoneFile, "sound");
  };
  fs::create_directories(projectURL);
  auto coordinator = makeCoordinator();
  coordinator->startRecording(projectURL, options);
  script->stopError = std::make_exception_ptr(std::runtime_error("The disk is full."));

  EXPECT_EQ(messageOf([&] { coordinator->stopRecording(initialRecordingEdits()); }), "The disk is full.");
  EXPECT_FALSE(fs::exists(projectURL));
  EXPECT_EQ(captureFolderNames(), std::vector<std::string>{});
}

TEST_F(CaptureCoordinatorTest, ATakeThatCannotBeWrittenAnywhereLeavesNoEmptyFolder) {
  // The projects live on a small full file system, the capture folder elsewhere: the movie must be
  // copied, and neither the project folder nor the folder beside it can take it.
  fs::create_directories(folder / "Projects");
  const testing::MountedTmpfs projects(folder / "Projects", 64 * 1024);
  if (!projects.mounted()) GTEST_SKIP() << projects.whyNot();
  fs::create_directories(projectURL);
  writeText(screenFile, std::string(1024 * 1024, 'm'));
  leaveDeadTake(currentWallClockSeconds() - 30, 1, 1.5);

  auto coordinator = makeCoordinator();
  EXPECT_TRUE(coordinator->salvagedPackages().empty());
  EXPECT_TRUE(fs::is_empty(folder / "Projects"));
  EXPECT_EQ(captureFolderNames(), (std::vector<std::string>{"events-A.jsonl", "screen-capture-1.mov", "session-A.json"}));
  // Told, with why, so that the start can say the recording still waits.
  ASSERT_EQ(coordinator->waitingRecordings().size(), 1u);
  EXPECT_EQ(coordinator->waitingRecordings()[0].projectURL, projectURL);
  EXPECT_THAT(messageOf([&] { std::rethrow_exception(coordinator->waitingRecordings()[0].error); }),
              ::testing::HasSubstr("No space left on device"));
}

// A start killed before its take ran (on a full disk, say, or in the moment its files and journal
// exist) leaves empty files and no note.
TEST_F(CaptureCoordinatorTest, TheNextCoordinatorRemovesTheEmptyFilesOfAKilledStartAndNothingElse) {
  for (const char* name : {"screen-capture-K.mov", "mic-capture-K.m4a", "camera-capture-K.mov", "events-K.jsonl"}) {
    writeText(captureFolder / name, "");
  }
  // A movie without a note still holds what it recorded, and a journal its events; an empty
  // journal whose note waits (unreadable here) is its take's; the other files are not the
  // capture's.
  writeText(captureFolder / "screen-capture-L.mov", "movie");
  writeText(captureFolder / "events-L.jsonl", "{}\n");
  writeText(captureFolder / "events-W.jsonl", "");
  writeText(captureFolder / "session-W.json", "{");
  writeText(captureFolder / "notes.txt", "");
  writeText(captureFolder / "events-N.json", "");
  fs::create_directories(captureFolder / "screen-capture-M.mov");
  fs::create_directories(captureFolder / "events-M.jsonl");

  ::testing::internal::CaptureStderr();
  auto coordinator = makeCoordinator();
  const std::string log = ::testing::internal::GetCapturedStderr();

  EXPECT_EQ(captureFolderNames(),
            (std::vector<std::string>{"events-L.jsonl", "events-M.jsonl", "events-N.json", "events-W.jsonl", "notes.txt",
                                      "screen-capture-L.mov", "screen-capture-M.mov", "session-W.json"}));
  EXPECT_THAT(log, ::testing::HasSubstr("removeFilesOfKilledStarts A start that was killed left this empty file"));
  EXPECT_TRUE(coordinator->salvagedPackages().empty());
  EXPECT_TRUE(coordinator->waitingRecordings().empty());
}

// Until its first picture a take's movie is empty, and until it runs it has no note: another
// coordinator (another process's start-up) leaves it alone while it starts and while it runs.
TEST_F(CaptureCoordinatorTest, TheEmptyFilesOfATakeThatIsStartingOrRunningStay) {
  std::mutex lock;
  std::condition_variable changed;
  bool fileMade = false;
  bool mayGoOn = false;
  script->onStart = [&] {
    startedAt = currentWallClockSeconds();
    writeText(screenFile, "");
    std::unique_lock guard(lock);
    fileMade = true;
    changed.notify_all();
    changed.wait(guard, [&] { return mayGoOn; });
  };
  auto recording = makeCoordinator();
  std::jthread start([&] {
    try {
      recording->startRecording(projectURL, options);
    } catch (const std::exception&) {
      // Seen below: the take does not run.
    }
  });
  {
    std::unique_lock guard(lock);
    changed.wait(guard, [&] { return fileMade; });
  }

  (void)makeCoordinator();
  EXPECT_TRUE(fs::exists(screenFile)) << "while the take starts";
  {
    const std::lock_guard guard(lock);
    mayGoOn = true;
    changed.notify_all();
  }
  start.join();
  ASSERT_TRUE(recording->isRecording());
  // Its movie and its journal, both empty yet, and its note.
  const std::vector<std::string> running = captureFolderNames();
  ASSERT_EQ(running.size(), 3u);
  (void)makeCoordinator();
  EXPECT_EQ(captureFolderNames(), running) << "while the take runs";

  // Its first picture, then its stop: the take is saved whole.
  writeText(screenFile, "movie");
  recording->stopRecording(initialRecordingEdits());
  EXPECT_EQ(readFile(ProjectPackage::load(projectURL).screenURL()), "movie");
}

TEST_F(CaptureCoordinatorTest, ALiveRecordingIsNotTakenByAnotherCoordinator) {
  auto recording = makeCoordinator();
  recording->startRecording(projectURL, options);
  const auto names = captureFolderNames();

  auto other = makeCoordinator();
  EXPECT_TRUE(other->salvagedPackages().empty());
  EXPECT_EQ(captureFolderNames(), names);
  EXPECT_FALSE(fs::exists(projectURL));
  recording->stopRecording(initialRecordingEdits());
  EXPECT_TRUE(fs::exists(projectURL / "manifest.json"));
}

TEST_F(CaptureCoordinatorTest, AnUnreadableNoteIsLeftForALaterTry) {
  writeText(captureFolder / "session-B.json", "{\"projectURL\": \"relative/path\"}");
  auto coordinator = makeCoordinator();
  EXPECT_TRUE(coordinator->salvagedPackages().empty());
  EXPECT_EQ(captureFolderNames(), std::vector<std::string>{"session-B.json"});
}

}  // namespace capture_coordinator_test
}  // namespace zividadaz
