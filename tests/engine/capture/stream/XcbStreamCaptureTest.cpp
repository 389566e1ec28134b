// The stream capture's order of work, its misuse answers and its failure paths, on a scripted
// stream, recorders and permissions; the real X11 stream is tested on the test desktop in
// XcbStreamCaptureDesktopTest.
#include "engine/capture/stream/XcbStreamCapture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <future>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/capture/model/XcbStreamCaptureError.h"
#include "engine/support/values/WallClock.h"
#include "engine/support/errors/CancellationError.h"
#include "tests/fakes/FakeCaptureRecorders.h"
#include "tests/fakes/FakeCaptureStream.h"
#include "tests/support/Ffprobe.h"
#include "tests/support/MountedTmpfs.h"
#include "tests/support/TemporaryFolder.h"

namespace zividadaz {
namespace xcb_stream_capture_test {

using testing::FakeCamera;
using testing::FakeCaptureStream;
using testing::FakeMicrophone;
using testing::FakePermission;
using testing::FakeRecorderLog;
using testing::FakeStreamScript;
using testing::TemporaryFolder;
using Case = XcbStreamCaptureErrorCase;

desktop::XcbShareableContent syntheticContent() {
  return desktop::XcbShareableContent{
      {desktop::XcbDisplay{401, {0, 0, 320, 240}, 320, 240, true}},
      {desktop::XcbWindow{7, {10, 10, 64, 48}, "App", 42}, desktop::XcbWindow{70, {0, 0, 32, 32}, "App", 42}}};
}

// A capture over fakes, everything granted and working unless a test says otherwise.
struct Harness {
  TemporaryFolder folder;
  std::shared_ptr<FakePermission> screen = std::make_shared<FakePermission>();
  std::shared_ptr<FakePermission> microphonePermission = std::make_shared<FakePermission>();
  std::shared_ptr<FakePermission> cameraPermission = std::make_shared<FakePermission>();
  std::shared_ptr<FakeRecorderLog> microphone = std::make_shared<FakeRecorderLog>();
  std::shared_ptr<FakeRecorderLog> camera = std::make_shared<FakeRecorderLog>();
  std::shared_ptr<FakeStreamScript> stream = std::make_shared<FakeStreamScript>();
  std::atomic<int> contentQueries = 0;

  std::unique_ptr<XcbStreamCapture> make() {
    return std::make_unique<XcbStreamCapture>(
        screen, microphonePermission, cameraPermission,
        [log = microphone](const std::filesystem::path& file) { return std::make_unique<FakeMicrophone>(file, log); },
        [log = camera](const std::filesystem::path& file) { return std::make_unique<FakeCamera>(file, log); },
        folder.path(),
        [this](std::stop_token) {
          ++contentQueries;
          return syntheticContent();
        },
        FakeCaptureStream::factory(stream));
  }

  std::vector<std::string> filesStartingWith(const std::string& prefix) const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
      const std::string name = entry.path().filename().string();
      if (name.rfind(prefix, 0) == 0) names.push_back(name);
    }
    return names;
  }
};

CaptureOptions displayOptions() {
  CaptureOptions options;
  options.target = RecordingTarget::display("main");
  return options;
}

CaptureOptions withRecorders(CaptureOptions options, bool fallback = true) {
  options.audio.includeMicrophone = true;
  options.camera.includeCamera = true;
  options.camera.allowFailureFallbackToScreenOnly = fallback;
  return options;
}

template <class Call>
std::string expectCaptureError(Call call, Case expected) {
  try {
    call();
    ADD_FAILURE() << "no error";
  } catch (const XcbStreamCaptureError& error) {
    EXPECT_EQ(error.errorCase(), expected) << error.what();
    return error.what();
  }
  return {};
}

TEST(XcbStreamCaptureTest, RecordsAMovieWithTheRecordersFilesAndTimes) {
  Harness harness;
  auto capture = harness.make();
  capture->start(withRecorders(displayOptions()), {});
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  const ScreenCaptureResult result = capture->stop({});

  EXPECT_EQ(harness.microphone->snapshot(), (std::vector<std::string>{"start", "stop"}));
  EXPECT_EQ(harness.camera->snapshot(), (std::vector<std::string>{"start", "stop"}));
  EXPECT_TRUE(result.warnings.empty());
  ASSERT_EQ(result.optionalAudio.count(AudioTrackDescriptor::Kind::microphone), 1u);
  EXPECT_EQ(result.optionalAudio.at(AudioTrackDescriptor::Kind::microphone).filename().string().rfind("mic-capture-", 0),
            0u);
  ASSERT_TRUE(result.cameraTrack.has_value());
  EXPECT_EQ(result.cameraTrack->mediaURL.filename().string().rfind("camera-capture-", 0), 0u);
  EXPECT_EQ(result.screenSourceURL.parent_path(), harness.folder.path());
  EXPECT_EQ(result.screenSourceURL.extension(), ".mov");
  EXPECT_LE(result.startedAt, result.endedAt);
  EXPECT_TRUE(result.geometrySamples.empty());
  EXPECT_FALSE(harness.stream->isGrabbing());

  const nlohmann::json probe = testing::probeMedia(result.screenSourceURL);
  const nlohmann::json* video = testing::firstStream(probe, "video");
  ASSERT_NE(video, nullptr);
  EXPECT_EQ((*video)["width"], 320);
  EXPECT_EQ((*video)["height"], 240);
}

// A microphone and a camera that stopped delivering while the take went on are named in the
// result, with where their tracks end on the take's time line, earliest first.
TEST(XcbStreamCaptureTest, RecordersThatStoppedDeliveringAreNamedWithWhereTheirTracksEnd) {
  Harness harness;
  auto capture = harness.make();
  capture->start(withRecorders(displayOptions()), {});
  const double startedAt = currentWallClockSeconds();
  harness.microphone->endedAt = 2.5;
  harness.camera->endedAt = startedAt + 1.0;
  const ScreenCaptureResult result = capture->stop({});

  ASSERT_EQ(result.trackLosses.size(), 2u);
  EXPECT_EQ(result.trackLosses[0].track, CaptureTrackLoss::Track::camera);
  EXPECT_NEAR(result.trackLosses[0].seconds, 1.0, 0.1);
  EXPECT_EQ(result.trackLosses[1], (CaptureTrackLoss{CaptureTrackLoss::Track::microphone, 2.5}));
  EXPECT_EQ(result.trackLosses[0].sentence(),
            "The camera stopped delivering pictures at 0:01; the recording has no camera picture after that.");
  EXPECT_EQ(result.trackLosses[1].sentence(),
            "The microphone stopped delivering sound at 0:02; the recording has no microphone sound after that.");
  EXPECT_EQ((CaptureTrackLoss{CaptureTrackLoss::Track::microphone, 3725.9}).sentence().substr(0, 48),
            "The microphone stopped delivering sound at 62:05");
}

TEST(XcbStreamCaptureTest, WithoutRecordersNothingIsAskedOrMade) {
  Harness harness;
  auto capture = harness.make();
  capture->start(displayOptions(), {});
  const ScreenCaptureResult result = capture->stop({});
  EXPECT_EQ(harness.microphonePermission->requests, 0);
  EXPECT_EQ(harness.cameraPermission->requests, 0);
  EXPECT_TRUE(harness.filesStartingWith("mic-capture-").empty());
  EXPECT_TRUE(harness.filesStartingWith("camera-capture-").empty());
  EXPECT_TRUE(result.optionalAudio.empty());
  EXPECT_FALSE(result.cameraTrack.has_value());
  EXPECT_TRUE(result.warnings.empty());
  EXPECT_FALSE(harness.stream->configuration->capturesAudio);
}

TEST(XcbStreamCaptureTest, WindowIDsAreReadAsNumbersAndWindowsKeepGeometry) {
  Harness harness;
  auto capture = harness.make();
  CaptureOptions options;
  options.target = RecordingTarget::window("007");
  capture->start(options, {});
  capture->stop({});
  ASSERT_TRUE(harness.stream->selection.has_value());
  EXPECT_EQ(std::get<desktop::XcbWindow>(harness.stream->selection->filter).windowID, 7u);
  EXPECT_TRUE(harness.stream->configuration->scalesToFit);
}

TEST(XcbStreamCaptureTest, MisuseIsRefusedBeforeAnythingIsAsked) {
  Harness harness;
  harness.stream->stopWaits = true;
  auto capture = harness.make();
  expectCaptureError([&] { capture->stop({}); }, Case::notRecording);

  capture->start(displayOptions(), {});
  const std::string message = expectCaptureError([&] { capture->start(displayOptions(), {}); }, Case::alreadyRecording);
  EXPECT_EQ(message, "An X11 capture session is already running.");
  EXPECT_EQ(harness.screen->requests, 1);

  // While a stop is under way: a start is refused, a second stop finds nothing to stop.
  auto stopping = std::async(std::launch::async, [&] { return capture->stop({}); });
  harness.stream->waitForStopEntered();
  expectCaptureError([&] { capture->start(displayOptions(), {}); }, Case::alreadyRecording);
  EXPECT_EQ(harness.screen->requests, 1);
  EXPECT_EQ(expectCaptureError([&] { capture->stop({}); }, Case::notRecording),
            "No X11 capture session is currently running.");
  harness.stream->releaseStop();
  EXPECT_NO_THROW(stopping.get());
  EXPECT_EQ(harness.stream->streamsMade, 1);
}

TEST(XcbStreamCaptureTest, RefusedPermissionsStopTheStartAndCancelWhatRuns) {
  struct Row {
    const char* name;
    bool screen;
    bool microphone;
    bool camera;
    bool fallback;
    Case expected;
    std::vector<std::string> microphoneCalls;
  };
  for (const Row& row : std::vector<Row>{
           {"screen", false, true, true, true, Case::permissionDenied, {}},
           {"microphone", true, false, true, true, Case::microphonePermissionDenied, {}},
           {"camera without fallback", true, true, false, false, Case::cameraPermissionDenied, {"start", "cancel"}},
       }) {
    SCOPED_TRACE(row.name);
    Harness harness;
    harness.screen = std::make_shared<FakePermission>(row.screen);
    harness.microphonePermission = std::make_shared<FakePermission>(row.microphone);
    harness.cameraPermission = std::make_shared<FakePermission>(row.camera);
    auto capture = harness.make();
    expectCaptureError([&] { capture->start(withRecorders(displayOptions(), row.fallback), {}); }, row.expected);
    EXPECT_EQ(harness.microphone->snapshot(), row.microphoneCalls);
    EXPECT_EQ(harness.stream->streamsMade, 0);
    EXPECT_TRUE(harness.filesStartingWith("mic-capture-").empty());
    EXPECT_TRUE(harness.filesStartingWith("screen-capture-").empty());
    // Refused, the capture stays idle: a granted start could follow.
    expectCaptureError([&] { capture->stop({}); }, Case::notRecording);
  }
}

TEST(XcbStreamCaptureTest, CameraFallbackRecordsWithoutTheCameraAndWarns) {
  {
    Harness harness;
    harness.cameraPermission = std::make_shared<FakePermission>(false);
    auto capture = harness.make();
    capture->start(withRecorders(displayOptions()), {});
    const ScreenCaptureResult result = capture->stop({});
    EXPECT_EQ(result.warnings, (std::vector<std::string>{"camera_permission_denied"}));
    EXPECT_FALSE(result.cameraTrack.has_value());
    EXPECT_TRUE(harness.camera->files.empty());
    EXPECT_TRUE(harness.filesStartingWith("camera-capture-").empty());
  }
  {
    Harness harness;
    harness.camera->startError = "busy device";
    auto capture = harness.make();
    capture->start(withRecorders(displayOptions()), {});
    const ScreenCaptureResult result = capture->stop({});
    EXPECT_EQ(result.warnings, (std::vector<std::string>{"camera_unavailable:busy device"}));
    EXPECT_EQ(harness.camera->snapshot(), (std::vector<std::string>{"start", "cancel"}));
    EXPECT_FALSE(result.cameraTrack.has_value());
  }
  {
    Harness harness;
    harness.camera->startError = "busy device";
    auto capture = harness.make();
    const std::string message =
        expectCaptureError([&] { capture->start(withRecorders(displayOptions(), false), {}); }, Case::cameraStartFailed);
    EXPECT_NE(message.find("busy device"), std::string::npos);
    EXPECT_EQ(harness.microphone->snapshot(), (std::vector<std::string>{"start", "cancel"}));
    EXPECT_EQ(harness.camera->snapshot(), (std::vector<std::string>{"start"}));
  }
}

TEST(XcbStreamCaptureTest, MicrophoneStartFailureWrapsItsError) {
  Harness harness;
  harness.microphone->startError = "no source";
  auto capture = harness.make();
  EXPECT_EQ(expectCaptureError([&] { capture->start(withRecorders(displayOptions()), {}); },
                               Case::microphoneStartFailed),
            "Unable to start microphone capture: no source");
  EXPECT_TRUE(harness.camera->snapshot().empty());
}

TEST(XcbStreamCaptureTest, MissingTargetCancelsTheRecordersAndMakesNoScreenFile) {
  Harness harness;
  auto capture = harness.make();
  CaptureOptions options = withRecorders(displayOptions());
  options.target = RecordingTarget::display("999");
  EXPECT_EQ(expectCaptureError([&] { capture->start(options, {}); }, Case::targetNotFound),
            "Unable to find capture target: 999.");
  EXPECT_EQ(harness.microphone->snapshot(), (std::vector<std::string>{"start", "cancel"}));
  EXPECT_EQ(harness.camera->snapshot(), (std::vector<std::string>{"start", "cancel"}));
  EXPECT_TRUE(harness.filesStartingWith("screen-capture-").empty());
  EXPECT_TRUE(harness.filesStartingWith("mic-capture-").empty());
}

TEST(XcbStreamCaptureTest, FailedOrCancelledStartStopsTheGrabberAndRemovesTheScreenFile) {
  {
    Harness harness;
    harness.stream->startError = std::make_exception_ptr(std::runtime_error("display went away"));
    auto capture = harness.make();
    EXPECT_EQ(expectCaptureError([&] { capture->start(withRecorders(displayOptions()), {}); },
                                 Case::captureStartFailed),
              "Unable to start screen capture: display went away");
    EXPECT_EQ(harness.stream->stopCalls, 1);
    EXPECT_FALSE(harness.stream->isGrabbing());
    EXPECT_TRUE(harness.filesStartingWith("screen-capture-").empty());
    EXPECT_EQ(harness.microphone->snapshot(), (std::vector<std::string>{"start", "cancel"}));
  }
  {
    Harness harness;
    harness.stream->startHangs = true;
    auto capture = harness.make();
    std::stop_source cancel;
    auto starting = std::async(std::launch::async, [&] { capture->start(displayOptions(), cancel.get_token()); });
    while (!harness.stream->isGrabbing()) std::this_thread::yield();
    cancel.request_stop();
    EXPECT_THROW(starting.get(), CancellationError);
    EXPECT_EQ(harness.stream->stopCalls, 1);
    EXPECT_FALSE(harness.stream->isGrabbing());
    EXPECT_TRUE(harness.filesStartingWith("screen-capture-").empty());
    expectCaptureError([&] { capture->stop({}); }, Case::notRecording);
  }
}

TEST(XcbStreamCaptureTest, StopFailuresStillCompleteEverythingRecordedBeforeThrowing) {
  {
    Harness harness;
    harness.stream->stopError = std::make_exception_ptr(std::runtime_error("grabber stuck"));
    auto capture = harness.make();
    capture->start(withRecorders(displayOptions()), {});
    EXPECT_EQ(expectCaptureError([&] { capture->stop({}); }, Case::captureStopFailed),
              "Unable to stop screen capture: grabber stuck");
    EXPECT_EQ(harness.microphone->snapshot(), (std::vector<std::string>{"start", "stop"}));
    EXPECT_EQ(harness.camera->snapshot(), (std::vector<std::string>{"start", "stop"}));
    const auto screens = harness.filesStartingWith("screen-capture-");
    ASSERT_EQ(screens.size(), 1u);
    EXPECT_NE(testing::firstStream(testing::probeMedia(harness.folder / screens.front()), "video"), nullptr);
  }
  {
    Harness harness;
    harness.microphone->stopError = "source vanished";
    auto capture = harness.make();
    capture->start(withRecorders(displayOptions()), {});
    EXPECT_EQ(expectCaptureError([&] { capture->stop({}); }, Case::microphoneStopFailed),
              "Unable to stop microphone capture: source vanished");
    EXPECT_EQ(harness.microphone->snapshot(), (std::vector<std::string>{"start", "stop", "cancel"}));
    EXPECT_EQ(harness.camera->snapshot(), (std::vector<std::string>{"start", "stop"}));
    const auto screens = harness.filesStartingWith("screen-capture-");
    ASSERT_EQ(screens.size(), 1u);
    EXPECT_NE(testing::firstStream(testing::probeMedia(harness.folder / screens.front()), "video"), nullptr);
    expectCaptureError([&] { capture->stop({}); }, Case::notRecording);
  }
  {
    // A stream whose stop hangs, and a caller that gives up on it (its time-out won): the stop
    // ends at once, and what was recorded is completed all the same while the stream's own stop
    // goes on by itself.
    Harness harness;
    harness.stream->stopWaits = true;
    auto capture = harness.make();
    capture->start(withRecorders(displayOptions()), {});
    std::stop_source cancel;
    cancel.request_stop();
    EXPECT_EQ(expectCaptureError([&] { capture->stop(cancel.get_token()); }, Case::captureStopFailed),
              "Unable to stop screen capture: The operation was cancelled.");
    EXPECT_EQ(harness.microphone->snapshot(), (std::vector<std::string>{"start", "stop"}));
    const auto screens = harness.filesStartingWith("screen-capture-");
    ASSERT_EQ(screens.size(), 1u);
    EXPECT_NE(testing::firstStream(testing::probeMedia(harness.folder / screens.front()), "video"), nullptr);
    harness.stream->releaseStop();
    while (harness.stream->isGrabbing()) std::this_thread::yield();
  }
}

TEST(XcbStreamCaptureTest, CameraStopFailureIsAWarningAfterTheStartWarnings) {
  Harness harness;
  harness.camera->stopError = "unplugged";
  auto capture = harness.make();
  capture->start(withRecorders(displayOptions()), {});
  const ScreenCaptureResult result = capture->stop({});
  EXPECT_EQ(result.warnings, (std::vector<std::string>{"camera_stop_failed:unplugged"}));
  EXPECT_FALSE(result.cameraTrack.has_value());
  EXPECT_EQ(harness.camera->snapshot(), (std::vector<std::string>{"start", "stop", "cancel"}));
}

TEST(XcbStreamCaptureTest, CancelDiscardsTheSessionAndAllowsANewStart) {
  Harness harness;
  auto capture = harness.make();
  capture->cancelRecording();
  capture->start(withRecorders(displayOptions()), {});
  capture->cancelRecording();
  EXPECT_FALSE(harness.stream->isGrabbing());
  EXPECT_EQ(harness.microphone->snapshot(), (std::vector<std::string>{"start", "cancel"}));
  EXPECT_EQ(harness.filesStartingWith("screen-capture-").size(), 1u);
  expectCaptureError([&] { capture->stop({}); }, Case::notRecording);

  // During a stop: the cancel takes the stopping session over.
  harness.stream->stopWaits = true;
  capture->start(displayOptions(), {});
  auto stopping = std::async(std::launch::async, [&] {
    try {
      capture->stop({});
    } catch (...) {
    }
  });
  harness.stream->waitForStopEntered();
  auto cancelling = std::async(std::launch::async, [&] { capture->cancelRecording(); });
  harness.stream->releaseStop();
  stopping.get();
  cancelling.get();
  harness.stream->stopWaits = false;
  EXPECT_NO_THROW(capture->start(displayOptions(), {}));
  EXPECT_NO_THROW(capture->stop({}));
}

TEST(XcbStreamCaptureTest, AStreamDyingWhileRecordingIsReportedAndTheRecordingStillStops) {
  Harness harness;
  auto capture = harness.make();
  std::promise<std::string> reported;
  const Subscription subscription = capture->subscribeInterruption([&](const CaptureInterruption& interruption) {
    EXPECT_EQ(interruption.kind, CaptureInterruptionKind::sourceLost);
    try {
      std::rethrow_exception(interruption.error);
    } catch (const std::exception& e) {
      reported.set_value(e.what());
    }
  });
  capture->start(displayOptions(), {});
  harness.stream->failed(std::make_exception_ptr(std::runtime_error("window closed")));
  auto answer = reported.get_future();
  ASSERT_EQ(answer.wait_for(std::chrono::seconds(5)), std::future_status::ready);
  EXPECT_EQ(answer.get(), "window closed");
  // Told once only.
  harness.stream->failed(std::make_exception_ptr(std::runtime_error("again")));
  const ScreenCaptureResult result = capture->stop({});
  EXPECT_NE(testing::firstStream(testing::probeMedia(result.screenSourceURL), "video"), nullptr);
}

// Waits for the take's first interruption, a storage failure; nullopt when none came within 20 s.
std::optional<CaptureInterruption> awaitInterruption(XcbStreamCapture& capture, std::function<void()> during) {
  std::promise<CaptureInterruption> told;
  std::once_flag once;
  const Subscription subscription = capture.subscribeInterruption([&](const CaptureInterruption& interruption) {
    EXPECT_EQ(interruption.kind, CaptureInterruptionKind::storageFailed);
    std::call_once(once, [&] { told.set_value(interruption); });
  });
  during();
  std::future<CaptureInterruption> heard = told.get_future();
  if (heard.wait_for(std::chrono::seconds(20)) != std::future_status::ready) return std::nullopt;
  return heard.get();
}

TEST(XcbStreamCaptureTest, AMovieWriterThatFailsEndsTheTakeWhereItsLastWholeFragmentEnds) {
  Harness harness;
  const testing::MountedTmpfs disk(harness.folder.path(), 4 << 20);
  if (!disk.mounted()) GTEST_SKIP() << disk.whyNot();
  auto capture = harness.make();
  capture->start(withRecorders(displayOptions()), {});
  const double filledAt = [&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));
    return currentWallClockSeconds();
  }();
  ASSERT_TRUE(awaitInterruption(*capture, [&] { testing::fillFileSystem(harness.folder.path()); }));
  // The take goes on until it is stopped, well after the writer gave up.
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));

  const ScreenCaptureResult result = capture->stop({});
  EXPECT_TRUE(result.endedEarly);
  EXPECT_EQ(testing::decodingErrors(result.screenSourceURL), "");
  const nlohmann::json probe = testing::probeMedia(result.screenSourceURL);
  ASSERT_TRUE(probe.is_object());
  const double length = std::stod(probe["format"]["duration"].get<std::string>());
  EXPECT_GT(length, 0.5);
  EXPECT_NEAR(result.duration(), length, 0.01);
  EXPECT_LT(result.startedAt + length, filledAt + 0.5);
  // The recorders still hand their files over.
  EXPECT_TRUE(result.optionalAudio.count(AudioTrackDescriptor::Kind::microphone));
  EXPECT_TRUE(result.cameraTrack.has_value());
}

TEST(XcbStreamCaptureTest, AMovieWriterThatFailsBeforeItsFirstFragmentFailsTheStop) {
  Harness harness;
  const testing::MountedTmpfs disk(harness.folder.path(), 4 << 20);
  if (!disk.mounted()) GTEST_SKIP() << disk.whyNot();
  // The disk fills after the movie's first picture and before its first whole fragment, however
  // slowly the machine runs.
  harness.stream->samplesBeforeHold = 1;
  harness.stream->noisyPictures = true;
  auto capture = harness.make();
  ASSERT_TRUE(awaitInterruption(*capture, [&] {
    capture->start(displayOptions(), {});
    harness.stream->waitForSamplesHeld();
    testing::fillFileSystem(harness.folder.path());
    harness.stream->releaseSamples();
  }));
  const std::string text = expectCaptureError([&] { capture->stop({}); }, Case::nothingRecorded);
  EXPECT_EQ(text, "Nothing was recorded: Writing a movie packet: No space left on device");
  expectCaptureError([&] { capture->stop({}); }, Case::notRecording);
}

// A disk already full when the movie's header is due: the take is told at once that it cannot go
// on (not retried with every picture while nothing is written), and its stop says why.
TEST(XcbStreamCaptureTest, AMovieWhoseHeaderCannotBeWrittenEndsTheTakeAsAFullDisk) {
  Harness harness;
  const testing::MountedTmpfs disk(harness.folder.path(), 1 << 20);
  if (!disk.mounted()) GTEST_SKIP() << disk.whyNot();
  testing::fillFileSystem(harness.folder.path());
  auto capture = harness.make();
  const std::optional<CaptureInterruption> interruption =
      awaitInterruption(*capture, [&] { capture->start(displayOptions(), {}); });
  ASSERT_TRUE(interruption.has_value()) << "the full disk was not told";
  EXPECT_EQ(interruption->kind, CaptureInterruptionKind::storageFailed);
  EXPECT_TRUE(interruption->diskFull);

  const std::string text = expectCaptureError([&] { capture->stop({}); }, Case::nothingRecorded);
  EXPECT_EQ(text, "Nothing was recorded: Writing the movie header: No space left on device");
}

TEST(XcbStreamCaptureTest, AFolderRemovedWhileRecordingIsAWriteFailureAndItsFilesAreWrittenBack) {
  Harness harness;
  auto capture = harness.make();
  capture->start(withRecorders(displayOptions()), {});
  std::this_thread::sleep_for(std::chrono::milliseconds(2500));
  const std::optional<CaptureInterruption> interruption =
      awaitInterruption(*capture, [&] { std::filesystem::remove_all(harness.folder.path()); });
  ASSERT_TRUE(interruption.has_value()) << "the removed folder was not noticed";
  EXPECT_FALSE(interruption->diskFull);

  const ScreenCaptureResult result = capture->stop({});
  EXPECT_TRUE(result.endedEarly);
  EXPECT_EQ(result.screenSourceURL.parent_path(), harness.folder.path());
  EXPECT_EQ(testing::decodingErrors(result.screenSourceURL), "");
  EXPECT_GT(result.duration(), 0.5);
  // The recorders' files are back where they were, with what was written to them.
  ASSERT_TRUE(result.optionalAudio.count(AudioTrackDescriptor::Kind::microphone));
  std::string microphone;
  std::ifstream(result.optionalAudio.at(AudioTrackDescriptor::Kind::microphone)) >> microphone;
  EXPECT_EQ(microphone, "recorded");
  ASSERT_TRUE(result.cameraTrack.has_value());
  EXPECT_TRUE(std::filesystem::exists(result.cameraTrack->mediaURL));
}

}  // namespace xcb_stream_capture_test
}  // namespace zividadaz
