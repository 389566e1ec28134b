// The region modules of the inspector over a long zoom track:
// - the Zoom module over 48 segments (the module switch's project) and the Speed module over 12
//   regions, built in the window as the inspector column's loader builds them, to the first frame
//   after it, with the main thread's CPU time (steadier than the wall clock on a busy machine) and
//   the objects the module is made of in that frame;
// - one edit of one of 200 zoom segments, refreshed into the Zoom module's list by diff (no
//   delegate rebuilt), against the same edit with no module shown and with the list alone;
// - holding the Start stepper of an expanded zoom row (each repeat one edit) beside the live
//   preview: how many preview pictures a second follow the edits (at least 30 wanted).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "app/editor/workspace/EditorViewState.h"
#include "app/editor/workspace/EditorWorkspaceModel.h"
#include "app/editor/inspector/regions/ZoomSegmentListModel.h"
#include "app/shell/QmlModules.h"
#include "bench/BenchWorkspace.h"
#include "bench/OffscreenQuick.h"
#include "bench/SwitchSamples.h"
#include "tests/support/LongRecording.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/TestClip.h"

namespace zividadaz {
namespace region_inspector_bench {

using Clock = std::chrono::steady_clock;

constexpr int kSegments = 200;
constexpr double kProjectSeconds = 240;

// A project whose zoom track holds 200 segments, one every 1.2 s; with a screen movie drawn by
// the compositor when `drawPreview`.
std::unique_ptr<app::EditorWorkspaceModel> openZoomProject(const testing::TemporaryFolder& folder, bool drawPreview) {
  if (drawPreview) {
    testing::writeTestClip(folder / "screen.mov", {.width = 1280, .height = 720, .durationSeconds = kProjectSeconds,
                                                   .withAudio = false});
  }
  EditsDocument edits;
  edits.timeline = testing::longRecordingTimeline(kProjectSeconds);
  std::vector<ZoomSegment> segments;
  for (int i = 0; i < kSegments; ++i) {
    segments.push_back(ZoomSegment::make({.id = Uuid::random(), .startTime = 1.2 * i, .endTime = 1.2 * i + 0.8,
                                          .focus = {0.5, 0.5}, .scale = 1.9, .enabled = true,
                                          .mode = ZoomMode::auto_, .transitionStyle = ZoomTransitionStyle::smooth}));
  }
  edits.timeline.zoomTrack = ZoomTrack::make(std::move(segments));
  EditorSession session(ProjectPackage(folder.path(), ProjectManifest{}), testing::longRecordingEvents(kProjectSeconds),
                        std::move(edits), InspectorState{"Zoom"}, PreviewPerformanceProfile{});
  return bench::openWorkspace(std::move(session), drawPreview);
}

// The item named `name` in the visual tree below `root` (delegates are not QObject children of
// the window).
QQuickItem* findItem(QQuickItem* root, const QString& name) {
  if (root == nullptr || root->objectName() == name) return root;
  for (QQuickItem* child : root->childItems()) {
    if (QQuickItem* found = findItem(child, name)) return found;
  }
  return nullptr;
}

// The Zoom module (and, when asked, the preview canvas) in an offscreen window.
struct ModuleWindow {
  ModuleWindow(app::EditorWorkspaceModel& model, app::EditorViewState& viewState, bool withPreview) {
    app::prepareQmlEngine(engine);
    engine.rootContext()->setContextProperty("benchWorkspace", &model);
    engine.rootContext()->setContextProperty("benchViewState", &viewState);
    component = std::make_unique<QQmlComponent>(&engine);
    component->setData(QStringLiteral(R"(
import QtQuick
import QtQuick.Window
import Zividadaz.Editor
Window {
  width: 1100; height: 700; visible: true; color: "#0f172a"
  PreviewScopeCanvas { objectName: "canvas"; visible: %1; x: 0; width: 720; height: 405; workspace: benchWorkspace }
  Flickable {
    x: 740; width: 340; height: parent.height; contentHeight: module.height
    ZoomInspector {
      id: module
      objectName: "module"
      width: 332
      workspace: benchWorkspace
      viewState: benchViewState
      moduleDescription: "Focus windows, timing, and transition feel for auto-zoom moves."
      reduceMotion: true
    }
  }
})")
                           .arg(withPreview ? "true" : "false")
                           .toUtf8(),
                       QUrl(QStringLiteral("qrc:/bench/ZoomModule.qml")));
    root.reset(component->create());
    window = qobject_cast<QQuickWindow*>(root.get());
  }

  QQmlEngine engine;
  std::unique_ptr<QQmlComponent> component;
  std::unique_ptr<QObject> root;
  QQuickWindow* window = nullptr;
};

enum class Shown { nothing, rows, module };

// One iteration: segment 100 switched on or off (one edit, one refresh with a new preview plan),
// until the module has redrawn.
void zoomRefresh200(benchmark::State& state, Shown shown) {
  bench::ensureOffscreenQuickApplication();
  const testing::TemporaryFolder folder;
  const auto model = openZoomProject(folder, false);
  app::EditorViewState viewState;
  viewState.setWorkspace(model.get());
  std::unique_ptr<app::ZoomSegmentListModel> rows;
  std::unique_ptr<ModuleWindow> view;
  int built = 0;
  if (shown == Shown::rows) {
    rows = std::make_unique<app::ZoomSegmentListModel>();
    rows->setWorkspace(model.get());
  } else if (shown == Shown::module) {
    view = std::make_unique<ModuleWindow>(*model, viewState, false);
    if (view->window == nullptr) {
      state.SkipWithError(view->component->errorString().toStdString().c_str());
      return;
    }
    auto* rowsColumn = findItem(view->window->contentItem(), QStringLiteral("rows"));
    if (rowsColumn == nullptr) {
      state.SkipWithError("the module has no rows");
      return;
    }
    bench::waitForFrame(*view->window);
    // The delegates are the column's children: any built or destroyed from now on counts.
    QObject::connect(rowsColumn, &QQuickItem::childrenChanged, [&built] { ++built; });
  }
  const Uuid target = model->zoomSegments()[kSegments / 2].id;
  bool enabled = true;
  double syncSeconds = 0;
  for (auto _ : state) {
    enabled = !enabled;
    const auto start = Clock::now();
    model->setZoomSegmentEnabled(target, enabled);
    // The list and the delegates' bindings follow within the call; the drawn frame waits for the
    // window's next frame.
    syncSeconds += std::chrono::duration<double>(Clock::now() - start).count();
    if (view) {
      bool swapped = false;
      const auto connection =
          QObject::connect(view->window, &QQuickWindow::frameSwapped, view->window, [&] { swapped = true; });
      bench::turnEventsUntil([&] { return swapped; }, std::chrono::milliseconds(1000));
      QObject::disconnect(connection);
    }
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
  }
  state.counters["rebuilt_delegates"] = built;
  state.counters["sync_ms"] = 1e3 * syncSeconds / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
}

void BM_ZoomEditNoModule200(benchmark::State& state) { zoomRefresh200(state, Shown::nothing); }
void BM_ZoomRowsRefresh200(benchmark::State& state) { zoomRefresh200(state, Shown::rows); }
void BM_ZoomModuleRefresh200(benchmark::State& state) { zoomRefresh200(state, Shown::module); }
BENCHMARK(BM_ZoomEditNoModule200)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(60);
BENCHMARK(BM_ZoomRowsRefresh200)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(60);
BENCHMARK(BM_ZoomModuleRefresh200)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(60);

// One iteration is one repeat of the held Start stepper of row 1 (an edit and a new plan) and
// the compositor's picture for it on the canvas.
void BM_ZoomStartStepperHold(benchmark::State& state) {
  bench::ensureOffscreenQuickApplication();
  const testing::TemporaryFolder folder;
  const auto model = openZoomProject(folder, true);
  app::EditorViewState viewState;
  viewState.setWorkspace(model.get());
  viewState.setZoomSegmentExpanded(QString::fromStdString(model->zoomSegments()[0].id.toString()), true);
  ModuleWindow view(*model, viewState, true);
  if (view.window == nullptr) {
    state.SkipWithError(view.component->errorString().toStdString().c_str());
    return;
  }
  auto* stepper = findItem(view.window->contentItem(), QStringLiteral("startStepper"));
  if (stepper == nullptr) {
    state.SkipWithError("the expanded row has no Start stepper");
    return;
  }
  const auto mailbox = model->previewFrameMailbox();
  const auto newestNumber = [&] {
    const auto newest = mailbox->newerThan(0);
    return newest ? newest->number : std::uint64_t{0};
  };
  if (!bench::turnEventsUntil([&] { return mailbox->newerThan(0).has_value(); }, std::chrono::milliseconds(10000))) {
    state.SkipWithError("the canvas got no first picture");
    return;
  }
  int pictures = 0;
  bool up = true;
  for (auto _ : state) {
    const auto start = Clock::now();
    const std::uint64_t seen = newestNumber();
    const double startTime = model->zoomSegments()[0].startTime;
    if (startTime >= 0.6) up = false;
    if (startTime <= 0.0) up = true;
    QMetaObject::invokeMethod(stepper, up ? "increase" : "decrease");
    if (bench::turnEventsUntil([&] { return mailbox->newerThan(seen).has_value(); }, std::chrono::milliseconds(1000))) {
      ++pictures;
    }
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
  }
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["pictures"] = pictures;
}
BENCHMARK(BM_ZoomStartStepperHold)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(90);

// The calling thread's CPU seconds so far.
double threadCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// The objects below `root`: its child objects and child items, each once.
int objectsBelow(QObject* root, std::unordered_set<QObject*>& seen) {
  if (root == nullptr || !seen.insert(root).second) return 0;
  int count = 1;
  for (QObject* child : root->children()) count += objectsBelow(child, seen);
  if (auto* item = qobject_cast<QQuickItem*>(root)) {
    for (QQuickItem* child : item->childItems()) count += objectsBelow(child, seen);
  }
  return count;
}

// A region module loaded into the inspector column's place of a 1440 by 900 window (the column's
// module area starts about 250 points down), as the column loads it: synchronously, with its
// inputs as initial properties; what lies below the window's bottom is incubated in later frames.
struct ColumnWindow {
  ColumnWindow(app::EditorWorkspaceModel& model, app::EditorViewState& viewState) {
    app::prepareQmlEngine(engine);
    engine.rootContext()->setContextProperty("benchWorkspace", &model);
    engine.rootContext()->setContextProperty("benchViewState", &viewState);
    component = std::make_unique<QQmlComponent>(&engine);
    component->setData(R"(
import QtQuick
import QtQuick.Window
Window {
  width: 1440; height: 900; visible: true; color: "#0f172a"
  function show(source) {
    loader.setSource(source, { workspace: benchWorkspace, viewState: benchViewState,
                               moduleDescription: "What the module does.", reduceMotion: true });
  }
  function clear() { loader.source = ""; }
  Flickable {
    x: 1098; y: 250; width: 332; height: 650; contentHeight: loader.height
    Loader { id: loader; objectName: "moduleLoader"; width: 332 }
  }
})",
                       QUrl(QStringLiteral("qrc:/bench/RegionColumn.qml")));
    root.reset(component->create());
    window = qobject_cast<QQuickWindow*>(root.get());
    if (window != nullptr) engine.setIncubationController(window->incubationController());
  }

  QQmlEngine engine;
  std::unique_ptr<QQmlComponent> component;
  std::unique_ptr<QObject> root;
  QQuickWindow* window = nullptr;
};

// A project of the tests' long recording (48 zoom segments over 20 s) with `speedRegions` speed
// regions of 0.8 s, one every 1.5 s.
std::unique_ptr<app::EditorWorkspaceModel> openRegionProject(const testing::TemporaryFolder& folder, int speedRegions) {
  constexpr double kSeconds = 20;
  EditsDocument edits;
  edits.timeline = testing::longRecordingTimeline(kSeconds);
  std::vector<SpeedRegion> regions;
  for (int i = 0; i < speedRegions; ++i) {
    regions.push_back(SpeedRegion::make({.id = Uuid::random(), .startTime = 1.5 * i, .endTime = 1.5 * i + 0.8,
                                         .speed = PlaybackSpeed::x2}));
  }
  edits.timeline.speedTrack = SpeedTrack::make(std::move(regions));
  EditorSession session(ProjectPackage(folder.path(), ProjectManifest{}), testing::longRecordingEvents(kSeconds),
                        std::move(edits), InspectorState{"Zoom"}, PreviewPerformanceProfile{});
  return bench::openWorkspace(std::move(session), false);
}

// One iteration: the module built and its first frame drawn (timed), then dropped (not timed).
void regionModuleFirstFrame(benchmark::State& state, const char* file) {
  bench::ensureOffscreenQuickApplication();
  const testing::TemporaryFolder folder;
  const auto model = openRegionProject(folder, 12);
  app::EditorViewState viewState;
  viewState.setWorkspace(model.get());
  ColumnWindow view(*model, viewState);
  if (view.window == nullptr) {
    state.SkipWithError(view.component->errorString().toStdString().c_str());
    return;
  }
  bench::waitForFrame(*view.window);
  auto* loader = findItem(view.window->contentItem(), QStringLiteral("moduleLoader"));
  const QString source = QStringLiteral("qrc:/qt/qml/Zividadaz/Editor/%1").arg(QString::fromLatin1(file));
  const auto nextFrame = [&] {
    bool swapped = false;
    const auto connection =
        QObject::connect(view.window, &QQuickWindow::frameSwapped, view.window, [&] { swapped = true; });
    view.window->update();
    bench::turnEventsUntil([&] { return swapped; }, std::chrono::seconds(5));
    QObject::disconnect(connection);
  };
  std::vector<double> samples;
  double cpuSeconds = 0;
  double buildCpuSeconds = 0;
  int objects = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    const double cpuStart = threadCpuSeconds();
    QMetaObject::invokeMethod(view.root.get(), "show", Q_ARG(QVariant, source));
    buildCpuSeconds += threadCpuSeconds() - cpuStart;
    nextFrame();
    cpuSeconds += threadCpuSeconds() - cpuStart;
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    state.PauseTiming();
    std::unordered_set<QObject*> seen;
    objects = objectsBelow(loader->property("item").value<QObject*>(), seen);
    QMetaObject::invokeMethod(view.root.get(), "clear");
    nextFrame();
    nextFrame();
    state.ResumeTiming();
    samples.push_back(seconds);
    state.SetIterationTime(seconds);
  }
  // The first iteration is the module's first switch, its compiling included.
  state.counters["first_ms"] = samples.empty() ? 0 : 1e3 * samples.front();
  bench::setPercentileCounters(state, samples);
  state.counters["cpu_ms"] = 1e3 * cpuSeconds / static_cast<double>(std::max<std::size_t>(samples.size(), 1));
  state.counters["build_cpu_ms"] = 1e3 * buildCpuSeconds / static_cast<double>(std::max<std::size_t>(samples.size(), 1));
  state.counters["objects"] = objects;
}

void BM_RegionInspectorZoomFirstFrame(benchmark::State& state) {
  regionModuleFirstFrame(state, "ZoomInspector.qml");
}
void BM_RegionInspectorSpeedFirstFrame(benchmark::State& state) {
  regionModuleFirstFrame(state, "SpeedInspector.qml");
}
BENCHMARK(BM_RegionInspectorZoomFirstFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(40);
BENCHMARK(BM_RegionInspectorSpeedFirstFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(40);

}  // namespace region_inspector_bench
}  // namespace zividadaz
