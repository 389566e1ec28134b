// The recording road on a private X server with the real capture engine, monitors and source
// catalog: what a user's clicks and moves become in "events.json". Named *ViewTest so that the
// Xvfb run of this target picks it up.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QTest>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "app/recorder/model/RecorderAppModel.h"
#include "app/recorder/x11/X11LiveCursorStateMonitor.h"
#include "app/recorder/x11/X11LiveInputEventMonitor.h"
#include "engine/project/ProjectPackage.h"
#include "tests/app/recorder/LiveRecorderCollaborators.h"
#include "tests/support/Ffprobe.h"
#include "tests/support/MountedTmpfs.h"
#include "tests/support/PrivatePulseServer.h"
#include "tests/support/PrivateXServer.h"
#include "tests/support/ProcessRunner.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/TestAppFolders.h"
#include "tests/support/XTestInput.h"

namespace recording_road_view_test {

using namespace zividadaz;
using namespace zividadaz::app;
namespace fs = std::filesystem;
using zividadaz::testing::PrivateXServer;
using zividadaz::testing::XTestInput;

// A recorder with the application's capture engine, monitors and catalog on its own X server;
// windows, the teleprompter, the runtime guard, logind and the launcher file are left out.
struct LiveRecorder {
  // The model, booted, with the system sound when the desktop has a sound server.
  bool boot() {
    if (!server.running()) return false;
    RecorderCollaborators given = zividadaz::testing::liveRecorderCollaborators(folders);
    given.inputMonitor = std::make_shared<X11LiveInputEventMonitor>(server.displayName());
    given.cursorMonitor = std::make_shared<X11LiveCursorStateMonitor>(std::chrono::milliseconds(100), server.displayName());
    model = std::make_unique<RecorderAppModel>(std::move(given));
    bool booted = false;
    model->bootstrap([&] { booted = true; });
    if (!QTest::qWaitFor([&] { return booted; }, 10000)) return false;
    model->setIncludeSystemAudio(std::getenv("PULSE_SERVER") != nullptr);
    return true;
  }

  // Arms a one-second countdown; true once it has been armed.
  bool arm() {
    bool armed = false;
    model->armRecordingCountdown(1, false, [&] { armed = true; });
    return QTest::qWaitFor([&] { return armed; }, 10000);
  }

  bool start() {
    return boot() && arm() &&
           QTest::qWaitFor([&] { return model->isRecording() || model->lifecycleError(); }, 15000) &&
           model->isRecording();
  }

  // Stops and reads the written events; empty when the stop failed.
  std::optional<EventTimeline> stop() {
    bool stopped = false;
    model->stopRecording(RecorderAppModel::RecordingStopReason::manual, [&] { stopped = true; });
    if (!QTest::qWaitFor([&] { return stopped; }, 30000) || !model->editorWorkspace()) return std::nullopt;
    return ProjectPackage::load(*model->activeProjectURL()).loadEvents();
  }

  PrivateXServer server{1280, 720};
  zividadaz::testing::ScopedEnvironment display{"DISPLAY", server.displayName()};
  zividadaz::testing::TemporaryFolder home;
  AppFolders folders = zividadaz::testing::appFoldersIn(home.path());
  std::unique_ptr<RecorderAppModel> model;
};

std::size_t countOf(const EventTimeline& events, MouseEventKind kind) {
  return static_cast<std::size_t>(std::count_if(events.mouseEvents.begin(), events.mouseEvents.end(),
                                                [kind](const MouseEvent& event) { return event.kind == kind; }));
}

TEST(RecordingRoadViewTest, ClicksDuringAFiveSecondRecordingAreInTheEvents) {
  LiveRecorder recorder;
  ASSERT_TRUE(recorder.start()) << recorder.model->statusMessage().toStdString() << " / "
                                << recorder.model->errorMessage().toStdString();
  XTestInput input{recorder.server.displayName()};
  for (int i = 0; i < 3; ++i) {
    input.moveTo(200 + 100 * i, 300);
    input.click(1);
    QTest::qWait(1500);
  }
  QTest::qWait(500);

  const std::optional<EventTimeline> events = recorder.stop();

  ASSERT_TRUE(events) << recorder.model->errorMessage().toStdString();
  EXPECT_EQ(countOf(*events, MouseEventKind::clicked), 3u);
  EXPECT_FALSE(events->cursorStates.empty());
}

TEST(RecordingRoadViewTest, EveryMoveAtOneKilohertzForTenSecondsIsInTheEvents) {
  LiveRecorder recorder;
  ASSERT_TRUE(recorder.start()) << recorder.model->errorMessage().toStdString();
  constexpr int kMoves = 10'000;
  std::atomic<bool> done = false;
  // The moves come from a thread of their own, paced at 1 ms, while the main thread delivers.
  std::jthread hands([&] {
    XTestInput input{recorder.server.displayName()};
    auto next = std::chrono::steady_clock::now();
    for (int i = 0; i < kMoves; ++i) {
      input.moveTo(100 + i % 1000, 100 + (i / 1000) * 50 + (i % 2));
      next += std::chrono::milliseconds(1);
      std::this_thread::sleep_until(next);
    }
    input.sync();
    done = true;
  });
  ASSERT_TRUE(QTest::qWaitFor([&] { return done.load(); }, 60000));
  QTest::qWait(500);

  const std::optional<EventTimeline> events = recorder.stop();

  ASSERT_TRUE(events) << recorder.model->errorMessage().toStdString();
  EXPECT_EQ(countOf(*events, MouseEventKind::moved), static_cast<std::size_t>(kMoves));
}

TEST(RecordingRoadViewTest, AFullDiskStopsTheTakeAndOpensWhatWasRecordedInTheEditor) {
  LiveRecorder recorder;
  const fs::path captureFolder = recorder.folders.captureFolder();
  fs::create_directories(captureFolder);
  const zividadaz::testing::MountedTmpfs disk(captureFolder, 4 << 20);
  ASSERT_TRUE(disk.mounted()) << disk.whyNot();
  ASSERT_TRUE(recorder.start()) << recorder.model->errorMessage().toStdString();
  QTest::qWait(2500);
  {
    // Every byte still free, so the movie's next write fails.
    std::ofstream filler(captureFolder / "filler", std::ios::binary);
    const std::vector<char> block(4096, 'x');
    while (filler.write(block.data(), static_cast<std::streamsize>(block.size()))) filler.flush();
  }

  ASSERT_TRUE(QTest::qWaitFor([&] { return !recorder.model->isRecording() && !recorder.model->isBusy(); }, 30000));
  const RecorderAppModel& model = *recorder.model;
  EXPECT_TRUE(model.statusMessage().startsWith("Recording stopped because the disk is full. Editor session ready."))
      << model.statusMessage().toStdString() << " / " << model.errorMessage().toStdString();
  ASSERT_NE(model.editorWorkspace(), nullptr);
  EXPECT_EQ(model.lifecycleState(), RecorderLifecycleState::editorReady);
  const ProjectPackage package = ProjectPackage::load(*model.activeProjectURL());
  EXPECT_EQ(zividadaz::testing::decodingErrors(package.screenURL()), "");
}

// What `folder` holds besides the filler.
std::vector<std::string> namesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    if (entry.path().filename() != "filler") names.push_back(entry.path().filename().string());
  }
  return names;
}

// A disk already full when a take starts. With the microphone, whose file is made first, the start
// fails naming the disk; without it the take starts and is stopped at once as a full disk, and
// having recorded nothing it leaves no project and says so. Either way no file of it stays.
TEST(RecordingRoadViewTest, ATakeStartedOnAFullDiskEndsAtOnceNamingTheDiskAndLeavesNothing) {
  for (const bool microphone : {false, true}) {
    SCOPED_TRACE(microphone ? "microphone on" : "microphone off");
    LiveRecorder recorder;
    const fs::path captureFolder = recorder.folders.captureFolder();
    fs::create_directories(captureFolder);
    const zividadaz::testing::MountedTmpfs disk(captureFolder, 1 << 20);
    ASSERT_TRUE(disk.mounted()) << disk.whyNot();
    zividadaz::testing::fillFileSystem(captureFolder);
    ASSERT_TRUE(recorder.boot());
    RecorderAppModel& model = *recorder.model;
    model.setIncludeMicrophone(microphone);
    ASSERT_TRUE(recorder.arm()) << model.statusMessage().toStdString();

    // How long the take showed as recording.
    std::optional<std::chrono::steady_clock::time_point> recordingSince;
    std::chrono::steady_clock::duration recorded{};
    const auto ended = [&] {
      if (model.isRecording() && !recordingSince) recordingSince = std::chrono::steady_clock::now();
      if (!model.isRecording() && recordingSince && recorded == std::chrono::steady_clock::duration{}) {
        recorded = std::chrono::steady_clock::now() - *recordingSince;
      }
      return !model.isRecording() && !model.isBusy() && model.lifecycleError() &&
             model.lifecycleError()->severity == RecorderLifecycleErrorSeverity::blocking;
    };
    ASSERT_TRUE(QTest::qWaitFor(ended, 30000)) << model.statusMessage().toStdString();

    EXPECT_NE(model.errorMessage().toStdString().find("No space left on device"), std::string::npos)
        << model.errorMessage().toStdString();
    if (microphone) {
      EXPECT_FALSE(recordingSince.has_value());
      EXPECT_EQ(model.statusMessage(), "Insufficient disk space to start recording.");
      EXPECT_EQ(model.lifecycleError()->id, RecorderLifecycleErrorID::errDiskSpaceLow);
    } else {
      ASSERT_TRUE(recordingSince.has_value());
      EXPECT_LT(recorded, std::chrono::seconds(3));
      EXPECT_EQ(model.statusMessage(), "Failed to stop recording after the disk filled up.");
      EXPECT_TRUE(model.errorMessage().startsWith("Nothing was recorded: ")) << model.errorMessage().toStdString();
    }
    EXPECT_EQ(model.editorWorkspace(), nullptr);
    EXPECT_EQ(namesIn(model.projectRootURL()), std::vector<std::string>{});
    EXPECT_EQ(namesIn(captureFolder), std::vector<std::string>{});
  }
}

// The projects folder cannot take the project (a plain file where it must be) at the stop, nor at
// the next start: the stop says where the recorded files wait, that start says on screen that they
// still wait and why, and the start after the folder is mended saves them.
TEST(RecordingRoadViewTest, ARecordingTheProjectsFolderCannotTakeWaitsAndEachStartSaysSo) {
  LiveRecorder recorder;
  ASSERT_TRUE(recorder.start()) << recorder.model->errorMessage().toStdString();
  QTest::qWait(2000);
  const fs::path root = recorder.model->projectRootURL();
  const fs::path captureFolder = recorder.folders.captureFolder();
  fs::remove_all(root);
  std::ofstream(root) << "a file where the projects folder must be";

  bool stopped = false;
  recorder.model->stopRecording(RecorderAppModel::RecordingStopReason::manual, [&] { stopped = true; });
  ASSERT_TRUE(QTest::qWaitFor([&] { return stopped; }, 30000));
  EXPECT_EQ(recorder.model->statusMessage(), "Failed to stop recording cleanly.");
  EXPECT_THAT(recorder.model->errorMessage().toStdString(),
              ::testing::EndsWith("Not a directory. The recorded files were kept in \"" + captureFolder.string() +
                                  "\" and are saved as a project at the next start."));

  // The next start, the folder still a plain file.
  recorder.model.reset();
  ASSERT_TRUE(recorder.boot());
  EXPECT_EQ(recorder.model->statusMessage(), "An interrupted recording could not be saved as a project.");
  EXPECT_THAT(recorder.model->errorMessage().toStdString(),
              ::testing::EndsWith("Not a directory. The recorded files are still waiting in \"" +
                                  captureFolder.string() + "\" to be saved as a project; the next start tries again."));
  const auto holds = [&](std::string_view prefix) {
    return std::ranges::any_of(fs::directory_iterator(captureFolder), [&](const fs::directory_entry& entry) {
      return entry.path().filename().string().starts_with(prefix) && entry.file_size() > 0;
    });
  };
  EXPECT_TRUE(holds("screen-capture-"));
  EXPECT_TRUE(holds("session-"));

  // Mended: the start after saves it, and has nothing more to say of it.
  fs::remove(root);
  recorder.model.reset();
  ASSERT_TRUE(recorder.boot());
  EXPECT_TRUE(recorder.model->statusMessage().startsWith("Recovered an interrupted recording: session-"))
      << recorder.model->statusMessage().toStdString();
  EXPECT_EQ(recorder.model->errorMessage(), "");
  const std::vector<fs::path> projects{fs::directory_iterator(root), fs::directory_iterator()};
  ASSERT_EQ(projects.size(), 1u);
  EXPECT_EQ(zividadaz::testing::decodingErrors(ProjectPackage::load(projects[0]).screenURL()), "");
  EXPECT_FALSE(holds("screen-capture-"));
}

// A start killed in the second of its failure on a full disk, or as its files appear, leaves an
// empty movie and an empty event journal in the capture folder and its reserved session folder;
// the next start removes them all, and keeps what holds anything.
TEST(RecordingRoadViewTest, TheNextStartRemovesWhatAKilledStartLeftAndNothingElse) {
  LiveRecorder recorder;
  const fs::path captureFolder = recorder.folders.captureFolder();
  const fs::path root = recorder.folders.videosFolder() / "ZividadazProjects";
  fs::create_directories(captureFolder);
  fs::create_directories(root / "session-20270101-101010");
  std::ofstream(captureFolder / "screen-capture-0B6E2A4C-9A8D-4C3B-8E1F-1A2B3C4D5E6F.mov");
  std::ofstream(captureFolder / "events-5D1C8E2A-3B4F-4A6E-9C7D-2E1F0A9B8C7D.jsonl");
  fs::create_directories(root / "session-20270101-090000" / "Exports");
  std::ofstream(root / "session-20270101-090000" / "Exports" / "export.mp4") << "movie";

  ASSERT_TRUE(recorder.boot());

  EXPECT_EQ(namesIn(captureFolder), std::vector<std::string>{});
  EXPECT_EQ(namesIn(root), std::vector<std::string>{"session-20270101-090000"});
  EXPECT_EQ(recorder.model->errorMessage(), "");
}

// A microphone that goes away during a take (its source unloaded, as an unplugged device's is):
// the take goes on and keeps its picture, its microphone track lasts as long and is silent from
// there, and the status at the stop says from when. On a sound server of the test's own, whose
// modules the shared desktop's other tests must not see change.
TEST(RecordingRoadViewTest, AMicrophoneThatGoesAwayDuringATakeIsNamedAtItsStop) {
  zividadaz::testing::PrivatePulseServer pulse(
      {"load-module module-null-sink sink_name=road_sink", "set-default-sink road_sink",
       "load-module module-remap-source master=road_sink.monitor source_name=road_mic",
       "set-default-source road_mic"});
  ASSERT_TRUE(pulse.running());
  LiveRecorder recorder;
  const zividadaz::testing::ScopedEnvironment server{"PULSE_SERVER", pulse.address()};
  ASSERT_TRUE(recorder.boot());
  RecorderAppModel& model = *recorder.model;
  model.setIncludeMicrophone(true);
  ASSERT_TRUE(recorder.arm());
  ASSERT_TRUE(QTest::qWaitFor([&] { return model.isRecording() || model.lifecycleError(); }, 15000));
  ASSERT_TRUE(model.isRecording()) << model.errorMessage().toStdString();
  QTest::qWait(3000);
  const zividadaz::testing::ProcessOutput unloaded =
      zividadaz::testing::runProcess({"pactl", "-s", pulse.address(), "unload-module", "module-remap-source"});
  ASSERT_EQ(unloaded.exitCode, 0) << unloaded.standardError;
  QTest::qWait(3000);
  EXPECT_TRUE(model.isRecording()) << "the take went on";

  ASSERT_TRUE(recorder.stop()) << model.errorMessage().toStdString();
  const std::string status = model.statusMessage().toStdString();
  EXPECT_TRUE(model.statusMessage().startsWith("Recording stopped. Editor session ready.")) << status;
  EXPECT_THAT(status, ::testing::MatchesRegex(".* The microphone stopped delivering sound at 0:0[23]; the "
                                              "recording has no microphone sound after that\\."));
  const ProjectPackage package = ProjectPackage::load(*model.activeProjectURL());
  ASSERT_EQ(package.manifest().audioTracks.size(), 1u);
  std::optional<double> picture;
  for (const zividadaz::testing::StreamEnd& end : zividadaz::testing::streamEnds(package.screenURL())) {
    if (end.codecType == "video") picture = end.seconds;
  }
  const std::vector<zividadaz::testing::StreamEnd> microphone =
      zividadaz::testing::streamEnds(package.audioURL(package.manifest().audioTracks[0]));
  ASSERT_TRUE(picture.has_value());
  ASSERT_EQ(microphone.size(), 1u);
  EXPECT_GT(*picture, 5.5);
  EXPECT_NEAR(microphone[0].seconds, *picture, 0.2);
  EXPECT_EQ(zividadaz::testing::decodingErrors(package.audioURL(package.manifest().audioTracks[0])), "");
}

}  // namespace recording_road_view_test
