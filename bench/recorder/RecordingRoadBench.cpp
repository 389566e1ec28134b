// The recording road of the recorder model with the application's capture engine, timed over ten
// runs each (p50 and p95):
//   start    the countdown's last second ending → "capture_streams_opened" (real X11 capture);
//   stop     Stop → `editorWorkspace` of a ten-minute 1080p30 recording (a generated movie handed to
//            the engine by a scripted screen capture, 18,000 forwarded moves and 350 clicks), and
//            to the end of the stop with the sync check;
//   salvage  a recording process killed with SIGKILL 5 to 55 s into a 60-second recording (the
//            pointer moving at 100 Hz), then a new model's start-up: the salvaged project opens;
//            video and events missing at the end against the moment of the kill.
// Run on the test desktop:
//   scripts/with-test-desktop.sh build/bench/zividadaz-recording-road-bench [start|stop|salvage]
#include <QCoreApplication>
#include <QGuiApplication>
#include <QTest>

#include <signal.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench/BenchArguments.h"
#include "bench/BenchDisplay.h"
#include "app/recorder/model/RecorderAppModel.h"
#include "engine/capture/coordinator/FFmpegCaptureMediaProbe.h"
#include "engine/capture/stream/MockScreenStreamCapture.h"
#include "engine/project/ProjectPackage.h"
#include "engine/support/values/WallClock.h"
#include "tests/app/recorder/LiveRecorderCollaborators.h"
#include "tests/fakes/FakeRecorderCollaborators.h"
#include "tests/support/ProcessRunner.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/TestAppFolders.h"
#include "tests/support/XTestInput.h"

namespace {

namespace fs = std::filesystem;
using namespace zividadaz;
using namespace zividadaz::app;
using Clock = std::chrono::steady_clock;

constexpr int kRuns = 10;
constexpr double kLongSeconds = 600;
constexpr double kSalvageRecordingSeconds = 60;

double milliseconds(Clock::duration duration) { return std::chrono::duration<double, std::milli>(duration).count(); }

void report(const char* name, const char* unit, std::vector<double> values) {
  if (values.empty()) {
    std::printf("%-34s no successful run\n", name);
    return;
  }
  std::sort(values.begin(), values.end());
  const auto at = [&](double fraction) {
    return values[std::min(values.size() - 1, static_cast<std::size_t>(fraction * static_cast<double>(values.size())))];
  };
  std::printf("%-34s %s: p50 %.3f  p95 %.3f  max %.3f  (%zu runs)\n", name, unit, at(0.5), at(0.95), values.back(),
              values.size());
}

bool bootstrap(RecorderAppModel& model) {
  bool done = false;
  model.bootstrap([&] { done = true; });
  return QTest::qWaitFor([&] { return done; }, 20000);
}

// Arms a one-second countdown and waits until recording; the countdown's end and the open
// streams are noted on the way.
bool recordNow(RecorderAppModel& model, Clock::time_point* countdownEnded, Clock::time_point* opened) {
  QMetaObject::Connection countdown =
      QObject::connect(&model, &RecorderAppModel::countdownRemainingSecondsChanged, [&] {
        if (!model.countdownRemainingSeconds() && countdownEnded) *countdownEnded = Clock::now();
      });
  QMetaObject::Connection state = QObject::connect(&model, &RecorderAppModel::lifecycleStateChanged, [&] {
    if (model.lifecycleState() == RecorderLifecycleState::recordingActive && opened) *opened = Clock::now();
  });
  bool armed = false;
  model.armRecordingCountdown(1, false, [&] { armed = true; });
  const bool recording = QTest::qWaitFor([&] { return armed; }, 20000) &&
                         QTest::qWaitFor([&] { return model.isRecording() || model.lifecycleError(); }, 30000) &&
                         model.isRecording();
  QObject::disconnect(countdown);
  QObject::disconnect(state);
  if (!recording) std::fprintf(stderr, "no recording: %s\n", model.errorMessage().toStdString().c_str());
  return recording;
}

bool stopNow(RecorderAppModel& model) {
  bool stopped = false;
  model.stopRecording(RecorderAppModel::RecordingStopReason::manual, [&] { stopped = true; });
  return QTest::qWaitFor([&] { return stopped; }, 120000) && model.editorWorkspace() != nullptr;
}

// --- start ---

void benchStart() {
  std::vector<double> times;
  for (int run = 0; run < kRuns; ++run) {
    zividadaz::testing::TemporaryFolder home;
    const AppFolders folders = zividadaz::testing::appFoldersIn(home.path());
    RecorderAppModel model(zividadaz::testing::liveRecorderCollaborators(folders));
    if (!bootstrap(model)) continue;
    Clock::time_point countdownEnded;
    Clock::time_point opened;
    if (!recordNow(model, &countdownEnded, &opened)) continue;
    times.push_back(milliseconds(opened - countdownEnded));
    QTest::qWait(500);
    stopNow(model);
  }
  report("countdown end -> streams opened", "ms", times);
}

// --- stop of a long recording ---

fs::path longMovie() {
  const fs::path movie = fs::temp_directory_path() / "zividadaz-road-bench-600s-1080p30.mov";
  if (fs::exists(movie)) return movie;
  const fs::path partial = movie.string() + ".partial.mov";
  const auto made = zividadaz::testing::runProcess(
      {"ffmpeg", "-v", "error", "-y", "-f", "lavfi", "-i", "testsrc2=size=1920x1080:rate=30", "-t", "600", "-c:v",
       "libx264", "-preset", "ultrafast", "-b:v", "300k", "-pix_fmt", "yuv420p", partial.string()});
  if (made.exitCode != 0) {
    std::fprintf(stderr, "ffmpeg failed: %s\n", made.standardError.c_str());
    return {};
  }
  fs::rename(partial, movie);
  return movie;
}

void benchStop() {
  const fs::path movie = longMovie();
  if (movie.empty()) return;
  std::vector<double> toWorkspace;
  std::vector<double> toEnd;
  for (int run = 0; run < kRuns; ++run) {
    zividadaz::testing::TemporaryFolder home;
    const AppFolders folders = zividadaz::testing::appFoldersIn(home.path());
    fs::create_directories(folders.captureFolder());
    const fs::path screen = folders.captureFolder() / ("screen-capture-" + std::to_string(run) + ".mov");
    fs::copy_file(movie, screen);
    const double startedAt = currentWallClockSeconds();
    RecorderCollaborators given = zividadaz::testing::liveRecorderCollaborators(folders);
    auto input = std::make_shared<zividadaz::testing::FakeLiveInputEventMonitor>();
    given.inputMonitor = input;
    given.cursorMonitor = std::make_shared<zividadaz::testing::FakeLiveCursorStateMonitor>();
    given.screenCapture = std::make_shared<MockScreenStreamCapture>(
        MockScreenStreamCapture::Configuration{screen, startedAt, startedAt + kLongSeconds, {}, {}, {}, {}});
    RecorderAppModel model(std::move(given));
    if (!bootstrap(model) || !recordNow(model, nullptr, nullptr)) continue;
    const int samples = static_cast<int>(kLongSeconds * 30);
    for (int i = 0; i < samples; ++i) {
      const double time = startedAt + i / 30.0;
      const Vec2 at{static_cast<double>(i % 1900), 100.0 + (i / 1900) * 90.0};
      input->emitValue({time, at, {LiveInputEventKind::Moved{}}});
      if (i % 51 == 0) input->emitValue({time, at, {LiveInputEventKind::Clicked{0}}});
    }
    QCoreApplication::processEvents();
    const Clock::time_point stopAsked = Clock::now();
    Clock::time_point workspace;
    QObject::connect(&model, &RecorderAppModel::editorWorkspaceChanged, [&] {
      if (model.editorWorkspace()) workspace = Clock::now();
    });
    if (!stopNow(model)) {
      std::fprintf(stderr, "stop failed: %s\n", model.errorMessage().toStdString().c_str());
      continue;
    }
    if (!QTest::qWaitFor([&] { return !model.isBusy(); }, 60000)) continue;
    toWorkspace.push_back(milliseconds(workspace - stopAsked) / 1000);
    toEnd.push_back(milliseconds(Clock::now() - stopAsked) / 1000);
  }
  report("Stop -> editorWorkspace (600 s)", "s", toWorkspace);
  report("Stop -> end with sync check", "s", toEnd);
}

// --- kill -9 and salvage ---

// The recording process: records for 60 s with the pointer moving at 100 Hz, writing its start
// (wall-clock seconds) to "<home>/started" and announcing it on standard output.
int recordChild(const fs::path& home) {
  const AppFolders folders = zividadaz::testing::appFoldersIn(home);
  RecorderAppModel model(zividadaz::testing::liveRecorderCollaborators(folders));
  if (!bootstrap(model) || !recordNow(model, nullptr, nullptr)) return 1;
  const auto started = *model.recordingStartedAt();
  // Whole microseconds: a double's default six digits would lose the seconds.
  std::ofstream(home / "started")
      << std::chrono::duration_cast<std::chrono::microseconds>(started.time_since_epoch()).count();
  std::atomic<bool> stop = false;
  std::jthread hands([&] {
    zividadaz::testing::XTestInput input{std::nullopt};
    auto next = Clock::now();
    for (int i = 0; !stop; ++i) {
      input.moveTo(100 + i % 800, 100 + (i / 800) % 400);
      next += std::chrono::milliseconds(10);
      std::this_thread::sleep_until(next);
    }
  });
  std::printf("recording\n");
  std::fflush(stdout);
  QTest::qWait(static_cast<int>(kSalvageRecordingSeconds * 1000));
  stop = true;
  stopNow(model);
  return 0;
}

void benchSalvage(const char* self) {
  std::vector<double> missingVideo;
  std::vector<double> missingEvents;
  int opened = 0;
  for (int run = 0; run < kRuns; ++run) {
    zividadaz::testing::TemporaryFolder home;
    const double killAfter = 5 + 50.0 * run / (kRuns - 1);
    const int pid = zividadaz::testing::startProcessAwaitingOutput({self, "record-child", home.path().string()});
    if (pid < 0) continue;
    QTest::qWait(static_cast<int>(killAfter * 1000));
    zividadaz::testing::killAndReap(pid);
    const double killedAt = currentWallClockSeconds();
    long long startedMicroseconds = 0;
    std::ifstream(home / "started") >> startedMicroseconds;
    const double startedAt = static_cast<double>(startedMicroseconds) / 1e6;

    const AppFolders folders = zividadaz::testing::appFoldersIn(home.path());
    RecorderAppModel model(zividadaz::testing::liveRecorderCollaborators(folders));
    if (!bootstrap(model)) continue;
    std::optional<fs::path> salvaged;
    for (const fs::directory_entry& entry : fs::directory_iterator(home / "Videos" / "ZividadazProjects")) {
      if (fs::exists(entry.path() / "manifest.json")) salvaged = entry.path();
    }
    if (!salvaged) {
      std::fprintf(stderr, "run %d: nothing salvaged\n", run);
      continue;
    }
    bool done = false;
    model.openProjectSession(*salvaged, [&] { done = true; });
    if (!QTest::qWaitFor([&] { return done; }, 60000) || model.editorWorkspace() == nullptr) {
      std::fprintf(stderr, "run %d: salvaged project does not open: %s\n", run,
                   model.errorMessage().toStdString().c_str());
      continue;
    }
    ++opened;
    const ProjectPackage package = ProjectPackage::load(*salvaged);
    const double recorded = killedAt - startedAt;
    const double video = FFmpegCaptureMediaProbe().mediaInfo(*salvaged / package.manifest().screenFileName).duration;
    const EventTimeline events = package.loadEvents();
    const double lastEvent = events.mouseEvents.empty() ? 0 : events.mouseEvents.back().timestamp;
    missingVideo.push_back(recorded - video);
    missingEvents.push_back(recorded - lastEvent);
  }
  std::printf("salvaged projects that open: %d of %d\n", opened, kRuns);
  report("video missing after kill -9", "s", missingVideo);
  report("events missing after kill -9", "s", missingEvents);
}

}  // namespace

int main(int argc, char** argv) {
  // "record-child FOLDER" is the salvage round's own recording process, started by this program.
  zividadaz::bench::BenchArguments arguments("zividadaz-recording-road-bench",
                                  "The recorder model's start, its stop to the editor, and salvage after kill -9.", {},
                                  {{"MODE", "all (the default), start, stop or salvage"}, {"FOLDER", "with record-child: the salvage round's recording (the bench starts it itself)"}});
  arguments.parse(argc, argv);
  const std::string mode = arguments.word(0, "all");
  if (mode != "all" && mode != "start" && mode != "stop" && mode != "salvage" && mode != "record-child") {
    arguments.refuse("unknown mode " + mode);
  }
  if (mode != "record-child" && !arguments.word(1, "").empty()) arguments.refuse("unexpected argument " + arguments.word(1, ""));
  // Qt aborts without a display: this says so and ends first.
  (void)zividadaz::bench::connectToBenchDisplay("zividadaz-recording-road-bench");
  QGuiApplication application(argc, argv);
  if (mode == "record-child") {
    if (arguments.word(1, "").empty()) arguments.refuse("record-child needs its folder");
    return recordChild(arguments.word(1, "").c_str());
  }
  if (mode == "start" || mode == "all") benchStart();
  if (mode == "stop" || mode == "all") benchStop();
  if (mode == "salvage" || mode == "all") benchSalvage(argv[0]);
  return 0;
}
