// The region modules of the inspector over a long zoom track:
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

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "app/editor/EditorViewState.h"
#include "app/editor/EditorWorkspaceModel.h"
#include "app/editor/ZoomSegmentListModel.h"
#include "app/shell/QmlModules.h"
#include "bench/BenchWorkspace.h"
#include "bench/OffscreenQuick.h"
#include "tests/support/LongRecording.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/TestClip.h"

namespace {

using namespace zividadaz;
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

}  // namespace
