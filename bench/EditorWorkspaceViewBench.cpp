// The editor tab's view at 1440 by 900: how long from creating it to its first drawn frame, and
// how many frames a second the window draws while the inspector handle is dragged over a
// maximised live preview, and while the crop is dragged on the Crop module's canvas beside the
// live preview. Both drags should keep at least 30 frames a second.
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
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/editor/workspace/EditorViewState.h"
#include "app/editor/workspace/EditorWorkspaceModel.h"
#include "app/shell/QmlModules.h"
#include "app/shortcuts/MemoryShortcutConfigurationStore.h"
#include "app/shortcuts/ShortcutManager.h"
#include "bench/BenchWorkspace.h"
#include "bench/OffscreenQuick.h"
#include "bench/SwitchSamples.h"
#include "tests/support/LongRecording.h"
#include "tests/support/ProjectFixtures.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/TestClip.h"

namespace zividadaz {
namespace editor_workspace_view_bench {

using Clock = std::chrono::steady_clock;

constexpr double kProjectSeconds = 20;

// A project with a real screen movie, drawn by the compositor as the application draws it.
std::unique_ptr<app::EditorWorkspaceModel> openProject(const testing::TemporaryFolder& folder,
                                                        const std::string& module = "Zoom") {
  testing::writeTestClip(folder / "screen.mov", {.width = 1280, .height = 720, .durationSeconds = kProjectSeconds,
                                                 .withAudio = false});
  EditsDocument edits;
  edits.timeline = testing::longRecordingTimeline(kProjectSeconds);
  EditorSession session(ProjectPackage(folder.path(), ProjectManifest{}), testing::longRecordingEvents(kProjectSeconds),
                        std::move(edits), InspectorState{module}, PreviewPerformanceProfile{});
  return bench::openWorkspace(std::move(session), true);
}

// The view in a window of its own, as the main window's editor tab holds it.
struct ViewWindow {
  ViewWindow(app::EditorWorkspaceModel& model, app::ShortcutManager& shortcuts, bool maximized) {
    app::prepareQmlEngine(engine);
    engine.rootContext()->setContextProperty("benchWorkspace", &model);
    engine.rootContext()->setContextProperty("benchShortcuts", &shortcuts);
    component = std::make_unique<QQmlComponent>(&engine);
    component->setData(QStringLiteral(R"(
import QtQuick
import QtQuick.Window
import Zividadaz.Editor
Window {
  width: 1440; height: 900; visible: true; color: "#0f172a"
  EditorWorkspaceView {
    objectName: "view"
    width: parent.width
    reduceMotion: true
    workspace: benchWorkspace
    shortcutManager: benchShortcuts
    canExport: true; isExporting: false; isBusy: false
    isPreviewMaximized: %1; isPreviewUndocked: false
  }
})")
                           .arg(maximized ? "true" : "false")
                           .toUtf8(),
                       QUrl(QStringLiteral("qrc:/bench/EditorView.qml")));
  }

  QQuickWindow* create() {
    root.reset(component->create());
    return qobject_cast<QQuickWindow*>(root.get());
  }

  QQmlEngine engine;
  std::unique_ptr<QQmlComponent> component;
  std::unique_ptr<QObject> root;
};

void BM_EditorViewFirstFrame(benchmark::State& state) {
  bench::ensureOffscreenQuickApplication();
  const testing::TemporaryFolder folder;
  const auto model = openProject(folder);
  app::ShortcutManager shortcuts(std::make_unique<app::MemoryShortcutConfigurationStore>());
  ViewWindow view(*model, shortcuts, false);
  for (auto _ : state) {
    const auto start = Clock::now();
    QQuickWindow* window = view.create();
    if (window == nullptr) {
      state.SkipWithError(view.component->errorString().toStdString().c_str());
      return;
    }
    bool swapped = false;
    QObject::connect(window, &QQuickWindow::frameSwapped, window, [&] { swapped = true; });
    if (!bench::turnEventsUntil([&] { return swapped; })) {
      state.SkipWithError("no frame");
      return;
    }
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    state.PauseTiming();
    view.root.reset();
    QCoreApplication::processEvents();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_EditorViewFirstFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

// One iteration is one step of the drag (2 points) and the frame that shows it. While the handle
// is held the preview keeps its picture, scaled by the frame item; the compositor draws once at
// the final size when the drag ends. Counters: pictures the compositor posted during the drag
// (the goal is none), the time from the drag's end to the picture at the final size coming from the
// compositor (`picture_ms`) and to the window's frame that shows it (`settle_ms`).
void BM_EditorHandleDragFrame(benchmark::State& state) {
  bench::ensureOffscreenQuickApplication();
  const testing::TemporaryFolder folder;
  const auto model = openProject(folder);
  app::ShortcutManager shortcuts(std::make_unique<app::MemoryShortcutConfigurationStore>());
  ViewWindow view(*model, shortcuts, true);
  QQuickWindow* window = view.create();
  if (window == nullptr) {
    state.SkipWithError(view.component->errorString().toStdString().c_str());
    return;
  }
  auto* viewItem = window->findChild<QQuickItem*>(QStringLiteral("view"));
  auto* canvas = window->findChild<QQuickItem*>(QStringLiteral("previewCanvas"));
  auto* viewState = viewItem ? viewItem->property("viewState").value<app::EditorViewState*>() : nullptr;
  if (canvas == nullptr || viewState == nullptr) {
    state.SkipWithError("the view has no canvas or state");
    return;
  }
  const auto mailbox = model->previewFrameMailbox();
  const auto canvasWidth = [&] { return canvas->property("framePixelWidth").toInt(); };
  const auto newestNumber = [&] {
    const auto newest = mailbox->newerThan(0);
    return newest ? newest->number : std::uint64_t{0};
  };
  // The picture is the export's aspect fitted into the canvas's frame in whole pixels.
  const auto drawnForCanvas = [&] {
    const auto newest = mailbox->newerThan(0);
    return newest && canvasWidth() > 0 && std::abs(newest->frame.width() - canvasWidth()) <= 1;
  };
  if (!bench::turnEventsUntil(drawnForCanvas)) {
    state.SkipWithError("the canvas got no first picture");
    return;
  }
  const std::uint64_t beforeDrag = newestNumber();
  double translation = 0;
  double step = -2;
  for (auto _ : state) {
    const auto start = Clock::now();
    // Out to 200 points wider and back; the step turns at either end.
    translation += step;
    if (translation <= -200 || translation >= 0) step = -step;
    viewState->dragInspectorHandle(translation);
    bool swapped = false;
    const auto connection = QObject::connect(window, &QQuickWindow::frameSwapped, window, [&] { swapped = true; });
    bench::turnEventsUntil([&] { return swapped; });
    QObject::disconnect(connection);
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
  }
  const std::uint64_t afterDrag = newestNumber();
  // The drag ends away from where it began (160 points wider after 120 steps), so the settled
  // size is a new one.
  const auto ended = Clock::now();
  viewState->endInspectorHandleDrag(translation);
  bool drawn = bench::turnEventsUntil([&] { return newestNumber() > afterDrag && drawnForCanvas(); });
  const double drawnMs = 1e3 * std::chrono::duration<double>(Clock::now() - ended).count();
  // On screen: the first frame the window swaps after the picture came shows it.
  bool swapped = false;
  QObject::connect(window, &QQuickWindow::frameSwapped, window, [&] { swapped = true; });
  window->update();
  const bool settled = drawn && bench::turnEventsUntil([&] { return swapped; });
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                             benchmark::Counter::kIsRate);
  state.counters["drag_pictures"] = static_cast<double>(afterDrag - beforeDrag);
  state.counters["settle_ms"] = settled ? 1e3 * std::chrono::duration<double>(Clock::now() - ended).count() : -1;
  state.counters["picture_ms"] = drawn ? drawnMs : -1;
}
BENCHMARK(BM_EditorHandleDragFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(120);

// One iteration is one step of a crop drag on the Crop module's canvas (the pointer 3 points on),
// as the canvas's drag hands it over, until the preview's picture of the new crop has come and the
// window has drawn a frame after it. `pictures` counts the steps whose picture came (within 2 s);
// `picture_p50_ms` and `picture_p99_ms` time a step to its picture.
void BM_CropCanvasDragFrame(benchmark::State& state) {
  bench::ensureOffscreenQuickApplication();
  const testing::TemporaryFolder folder;
  const auto model = openProject(folder, "Crop");
  model->setCropRegion({0.1, 0.1, 0.6, 0.6});
  app::ShortcutManager shortcuts(std::make_unique<app::MemoryShortcutConfigurationStore>());
  ViewWindow view(*model, shortcuts, false);
  QQuickWindow* window = view.create();
  if (window == nullptr) {
    state.SkipWithError(view.component->errorString().toStdString().c_str());
    return;
  }
  QObject* gestures = nullptr;
  bench::turnEventsUntil([&] {
    const auto found = window->findChildren<QObject*>();
    const auto it = std::find_if(found.begin(), found.end(), [](QObject* object) {
      return QByteArrayView(object->metaObject()->className()).contains("CropEditorGestures");
    });
    gestures = it != found.end() ? *it : nullptr;
    return gestures != nullptr && gestures->property("hasPicture").toBool();
  });
  bench::PreviewPictures preview(*model);
  if (gestures == nullptr || !preview.waitForNewerThan(0)) {
    state.SkipWithError("no crop canvas or no first picture");
    return;
  }
  double dx = 0;
  double step = 3;
  int pictures = 0;
  std::vector<double> stepToPicture;
  for (auto _ : state) {
    const auto start = Clock::now();
    const std::uint64_t seen = preview.newest();
    if (dx + step > 150 || dx + step < -30) step = -step;
    dx += step;
    QMetaObject::invokeMethod(gestures, "changeMove", Q_ARG(double, dx), Q_ARG(double, 0.0));
    if (preview.waitForNewerThan(seen, std::chrono::seconds(2))) {
      ++pictures;
      stepToPicture.push_back(std::chrono::duration<double>(Clock::now() - start).count());
    }
    bool swapped = false;
    const auto connection = QObject::connect(window, &QQuickWindow::frameSwapped, window, [&] { swapped = true; });
    window->update();
    bench::turnEventsUntil([&] { return swapped; });
    QObject::disconnect(connection);
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
  }
  QMetaObject::invokeMethod(gestures, "endMove");
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["pictures"] = pictures;
  bench::setPercentileCounters(state, stepToPicture, "picture_");
}
BENCHMARK(BM_CropCanvasDragFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(120);

}  // namespace editor_workspace_view_bench
}  // namespace zividadaz
