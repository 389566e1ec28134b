// The recorder model's main-thread share of its file work on a ten-minute project: what the main
// thread spends in the call itself and in the step that publishes the outcome, without the
// worker's reading, decoding and writing. Opening includes building the editor workspace from
// what the worker prepared and releasing the one it replaces (whose events a job frees); the
// export start includes the copy of the session (without its undo history) it hands over. The
// second main-thread step of an open, when the probe of the screen movie returns (the movie's
// size and length published, the preview planned for them, its renderer made), has its own
// benchmark over a project with a real movie.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QPointer>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/editor/session/ExportPresetChoice.h"
#include "app/editor/session/FramingBackgroundCatalog.h"
#include "app/editor/workspace/PreparedEditorWorkspace.h"
#include "app/recorder/model/EditorWorkspaceBuilder.h"
#include "app/recorder/model/RecorderAppModel.h"
#include "app/recorder/model/RecorderExportRun.h"
#include "engine/project/ProjectPackage.h"
#include "engine/services/SystemCapabilityService.h"
#include "tests/fakes/FakeCaptureRecorders.h"
#include "tests/fakes/FakeRecorderCollaborators.h"
#include "tests/support/LongRecording.h"
#include "tests/support/ProjectFixtures.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/TestClip.h"

namespace zividadaz {
namespace recorder_model_bench {

using Clock = std::chrono::steady_clock;

constexpr double kProjectSeconds = 600;

// The models assert the Qt main thread: this one, once the application object exists.
void ensureQtApplication() {
  if (QCoreApplication::instance() != nullptr) return;
  static int argc = 1;
  static char name[] = "zividadaz-bench";
  static char* argv[] = {name, nullptr};
  static const auto* application = new QCoreApplication(argc, argv);
  (void)application;
}

// A ten-minute project: the long recording's events and edits in a complete package.
std::filesystem::path writeLongProject(const testing::TemporaryFolder& folder) {
  const std::filesystem::path root = folder / "Long";
  testing::writePackage(root, 2);
  const ProjectPackage package = ProjectPackage::load(root);
  package.saveEvents(testing::longRecordingEvents(kProjectSeconds));
  EditsDocument edits;
  edits.timeline = testing::longRecordingTimeline(kProjectSeconds);
  package.saveEdits(edits);
  return root;
}

// Without a preview picture or a movie probe, as the model's workspaces here are made.
app::EditorWorkspaceServices benchWorkspaceServices() {
  app::EditorWorkspaceServices services;
  services.capabilityService = std::make_shared<SystemCapabilityService>();
  services.drawPreview = false;
  services.probeMedia = [](const std::filesystem::path&) { return media::MediaSourceInfo{}; };
  return services;
}

// As the application's workspaces are made: the movie probed and the preview drawn (one render
// thread, so the bench's own threads stay few).
app::EditorWorkspaceServices drawingWorkspaceServices() {
  app::EditorWorkspaceServices services;
  services.capabilityService = std::make_shared<SystemCapabilityService>();
  services.previewWorkers = 1;
  return services;
}

// Runs `start` (which hands the model a completion) and the event loop until the completion has
// run; returns the main thread's time in the call and in the event-loop turn that ran it. `call`,
// when given, keeps the call's own share.
std::chrono::nanoseconds mainThreadTime(const std::function<void(app::RecorderAppModel::Done)>& start,
                                        std::chrono::nanoseconds* call = nullptr) {
  bool ended = false;
  const Clock::time_point callStart = Clock::now();
  start([&] { ended = true; });
  std::chrono::nanoseconds spent = Clock::now() - callStart;
  if (call != nullptr) *call = spent;
  while (!ended) {
    const Clock::time_point turnStart = Clock::now();
    QCoreApplication::processEvents();
    if (ended) spent += Clock::now() - turnStart;
  }
  return spent;
}

std::unique_ptr<app::RecorderAppModel> makeModel(
    const testing::TemporaryFolder& folder,
    std::function<app::EditorWorkspaceServices()> workspaceServices = benchWorkspaceServices) {
  app::RecorderCollaborators given;
  given.sourceCatalog = std::make_shared<app::NoopCaptureSourceCatalog>();
  auto permission = std::make_shared<testing::FakePermission>();
  given.screenPermissionProvider = permission;
  given.microphonePermissionProvider = permission;
  given.sessionLocator = app::SessionProjectLocator(folder / "Videos");
  given.inputMonitor = std::make_shared<app::NoopLiveInputEventMonitor>();
  given.cursorMonitor = std::make_shared<app::NoopLiveCursorStateMonitor>();
  given.diagnosticsCenter = std::make_shared<DiagnosticsCenter>(4000);
  given.recordingWorkspaceController = std::make_shared<app::NoopRecordingWorkspaceController>();
  given.capabilityService = std::make_shared<SystemCapabilityService>();
  given.launcherStore = std::make_shared<app::MemoryRecordingLauncherStore>();
  given.teleprompterController = std::make_shared<app::NoopTeleprompterController>();
  given.scheduler = std::make_shared<testing::FakeRecorderScheduler>();
  given.editorWorkspaceBuilder.makeServices = std::move(workspaceServices);
  app::RecorderAppModelFactory factory = app::RecorderAppModelFactory::standard();
  factory.makeOneClickExporter = [](const app::RecorderExporterSettings&) {
    return std::make_shared<app::NoopOneClickExporter>();
  };
  auto model = std::make_unique<app::RecorderAppModel>(std::move(given), factory);
  // Started as the application starts it, whose start-up jobs run before any open.
  mainThreadTime([&](app::RecorderAppModel::Done done) { model->bootstrap(std::move(done)); });
  return model;
}

// Runs the event loop until `done` holds, then one turn more; returns the longest turn.
std::chrono::nanoseconds longestTurnUntil(const std::function<bool()>& done) {
  std::chrono::nanoseconds longest{0};
  bool last = false;
  while (!last) {
    last = done();
    const Clock::time_point turnStart = Clock::now();
    QCoreApplication::processEvents();
    longest = std::max<std::chrono::nanoseconds>(longest, Clock::now() - turnStart);
  }
  return longest;
}

// Opens the long project (unless `openFirst` is off, when the open itself is measured), then
// measures `start` once per iteration. An open's release of the workspace it replaced, in the
// turns after it, is `release_longest_ms`.
void measure(benchmark::State& state, bool openFirst,
             const std::function<void(app::RecorderAppModel&, app::RecorderAppModel::Done)>& start) {
  ensureQtApplication();
  const testing::TemporaryFolder folder;
  const std::filesystem::path project = writeLongProject(folder);
  const std::unique_ptr<app::RecorderAppModel> model = makeModel(folder);
  const auto open = [&](app::RecorderAppModel::Done done) { model->openProjectSession(project, std::move(done)); };
  if (openFirst) mainThreadTime(open);
  std::chrono::nanoseconds longest{0};
  std::chrono::nanoseconds longestCall{0};
  std::chrono::nanoseconds longestRelease{0};
  for (auto _ : state) {
    const QPointer<app::EditorWorkspaceModel> previous = model->editorWorkspace();
    std::chrono::nanoseconds call{0};
    const std::chrono::nanoseconds spent =
        openFirst ? mainThreadTime([&](auto done) { start(*model, std::move(done)); }, &call)
                  : mainThreadTime(open, &call);
    longest = std::max(longest, spent);
    longestCall = std::max(longestCall, call);
    state.SetIterationTime(std::chrono::duration<double>(spent).count());
    if (!openFirst) longestRelease = std::max(longestRelease, longestTurnUntil([&] { return previous.isNull(); }));
  }
  state.counters["longest_ms"] = std::chrono::duration<double, std::milli>(longest).count();
  state.counters["call_longest_ms"] = std::chrono::duration<double, std::milli>(longestCall).count();
  if (!openFirst) state.counters["release_longest_ms"] = std::chrono::duration<double, std::milli>(longestRelease).count();
  state.counters["mouse_events"] =
      static_cast<double>(model->editorWorkspace()->sessionModel().events().mouseEvents.size());
}

// Opening the project again and again: each open also releases the workspace before it.
void BM_RecorderOpenProject(benchmark::State& state) { measure(state, false, {}); }
BENCHMARK(BM_RecorderOpenProject)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(30);

void BM_RecorderSaveProject(benchmark::State& state) {
  measure(state, true, [](app::RecorderAppModel& model, auto done) { model.saveEditorSession(std::move(done)); });
}
BENCHMARK(BM_RecorderSaveProject)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(30);

// The two halves of the new workspace of the long project: what the open's worker prepares (the
// export capabilities, the package's backgrounds, the first preview plan), and the build from it
// on the main thread. The session is opened outside the measured time.
void measureWorkspaceHalf(benchmark::State& state, bool buildHalf) {
  ensureQtApplication();
  const testing::TemporaryFolder folder;
  const ProjectPackage package = ProjectPackage::load(writeLongProject(folder));
  const app::EditorWorkspaceBuilder builder{.makeServices = benchWorkspaceServices};
  for (auto _ : state) {
    std::unique_ptr<ObservableEditorSession> session = ObservableEditorSession::open(package);
    Clock::time_point start = Clock::now();
    app::PreparedEditorWorkspace prepared = builder.prepare(std::move(session));
    if (buildHalf) start = Clock::now();
    std::unique_ptr<app::EditorWorkspaceModel> workspace =
        buildHalf ? app::EditorWorkspaceBuilder::build(std::move(prepared)) : nullptr;
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
  }
}

void BM_EditorWorkspacePrepare(benchmark::State& state) { measureWorkspaceHalf(state, false); }
BENCHMARK(BM_EditorWorkspacePrepare)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(10);

void BM_EditorWorkspaceBuildPrepared(benchmark::State& state) { measureWorkspaceHalf(state, true); }
BENCHMARK(BM_EditorWorkspaceBuildPrepared)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(10);

// One edit of the open long project on the main thread: the session's change and the refresh
// that publishes every field again. Argument 0: an edit that keeps the preview's plan (the
// inspector's module); 1: one that plans it again (the framing's padding).
void BM_EditorWorkspaceEdit(benchmark::State& state) {
  ensureQtApplication();
  const testing::TemporaryFolder folder;
  const ProjectPackage package = ProjectPackage::load(writeLongProject(folder));
  const app::EditorWorkspaceBuilder builder{.makeServices = benchWorkspaceServices};
  const std::unique_ptr<app::EditorWorkspaceModel> workspace = builder.build(ObservableEditorSession::open(package));
  const bool replans = state.range(0) == 1;
  std::chrono::nanoseconds longest{0};
  int step = 0;
  for (auto _ : state) {
    ++step;
    const Clock::time_point start = Clock::now();
    if (replans) {
      workspace->setFramingPadding(0.02 + 0.001 * (step % 2));
    } else {
      workspace->setInspectorTrack(std::string(step % 2 == 0 ? "Zoom" : "Crop"));
    }
    const std::chrono::nanoseconds spent = Clock::now() - start;
    longest = std::max(longest, spent);
    state.SetIterationTime(std::chrono::duration<double>(spent).count());
  }
  state.counters["longest_ms"] = std::chrono::duration<double, std::milli>(longest).count();
}
BENCHMARK(BM_EditorWorkspaceEdit)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(30);

// What a refresh asked before each edit's publishing, until the workspace kept what the opening
// found: the machine's export capabilities, the presets they allow and the package's backgrounds
// (three pictures of its own here).
void BM_EditorWorkspaceRefreshQuestions(benchmark::State& state) {
  ensureQtApplication();
  const testing::TemporaryFolder folder;
  const std::filesystem::path root = writeLongProject(folder);
  for (const char* name : {"desk.png", "beach.jpg", "studio.png"}) testing::writeText(root / "Backgrounds" / name, "x");
  const SystemCapabilityService capabilities;
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    const ExportCapabilitySnapshot snapshot = capabilities.exportCapabilities();
    benchmark::DoNotOptimize(app::ExportPresetChoice::offeredPresets(snapshot.gate));
    benchmark::DoNotOptimize(app::FramingBackgroundCatalog::allAssets(root));
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
  }
}
BENCHMARK(BM_EditorWorkspaceRefreshQuestions)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(30);

// The step that publishes the probe's answer after an open, over the long project with a short real
// screen movie (its size is the source's; the take's length stays the events'). Each iteration
// opens the project, then runs the event loop until the probe's answer is in; `open_longest_ms` is
// the open's own step with the preview drawn, `release_longest_ms` the longest turn releasing the
// workspace it replaced (drawing, with its threads).
void BM_RecorderOpenProjectProbeStep(benchmark::State& state) {
  ensureQtApplication();
  const testing::TemporaryFolder folder;
  const std::filesystem::path project = writeLongProject(folder);
  testing::writeTestClip(project / "screen.mov", {.width = 1920, .height = 1080, .durationSeconds = 2,
                                                  .withAudio = false});
  const std::unique_ptr<app::RecorderAppModel> model = makeModel(folder, drawingWorkspaceServices);
  std::chrono::nanoseconds longest{0};
  std::chrono::nanoseconds longestOpen{0};
  std::chrono::nanoseconds longestRelease{0};
  for (auto _ : state) {
    const QPointer<app::EditorWorkspaceModel> previous = model->editorWorkspace();
    longestOpen = std::max(longestOpen, mainThreadTime([&](app::RecorderAppModel::Done done) {
                             model->openProjectSession(project, std::move(done));
                           }));
    const app::EditorWorkspaceModel& workspace = *model->editorWorkspace();
    // Each turn is the probe's when its answer came in during it, else the release's until the
    // replaced workspace is gone.
    std::chrono::nanoseconds spent{0};
    while (!workspace.mediaDuration() || !previous.isNull()) {
      const bool probed = workspace.mediaDuration().has_value();
      const bool released = previous.isNull();
      const Clock::time_point turnStart = Clock::now();
      QCoreApplication::processEvents();
      const std::chrono::nanoseconds turn = Clock::now() - turnStart;
      if (!probed && workspace.mediaDuration()) {
        spent = turn;
      } else if (!released) {
        longestRelease = std::max(longestRelease, turn);
      }
    }
    longest = std::max(longest, spent);
    state.SetIterationTime(std::chrono::duration<double>(spent).count());
  }
  state.counters["longest_ms"] = std::chrono::duration<double, std::milli>(longest).count();
  state.counters["open_longest_ms"] = std::chrono::duration<double, std::milli>(longestOpen).count();
  state.counters["release_longest_ms"] = std::chrono::duration<double, std::milli>(longestRelease).count();
}
BENCHMARK(BM_RecorderOpenProjectProbeStep)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(20);

// The export's start and end on the main thread; the exporter fails at once.
void BM_RecorderExportStart(benchmark::State& state) {
  // The run beside the model, as the application pairs them; made with the first start.
  std::unique_ptr<app::EditorExportRun> run;
  measure(state, true, [&run](app::RecorderAppModel& model, auto done) {
    if (!run) run = app::makeRecorderExportRun(model, std::make_shared<app::NoopOneClickExporter>());
    run->start(model.editorWorkspace(), std::move(done));
  });
}
BENCHMARK(BM_RecorderExportStart)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(30);

}  // namespace recorder_model_bench
}  // namespace zividadaz
