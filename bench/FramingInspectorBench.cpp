// The Framing module over a project with 200 pictures of its own: how long from creating the
// module view to its first drawn frame in an editor-sized and in a very tall window (what
// switching to the module costs; it should stay within 16 ms), how long one framing edit takes while the workspace reads the 200 files again, and how
// many frames a second the crop keeps while dragged over a live preview (at least 30).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlIncubationController>
#include <QQuickItem>
#include <QQuickWindow>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <vector>

#include "app/editor/workspace/EditorViewState.h"
#include "app/editor/workspace/EditorWorkspaceModel.h"
#include "app/shell/QmlModules.h"
#include "bench/BenchWorkspace.h"
#include "bench/OffscreenQuick.h"
#include "bench/SwitchSamples.h"
#include "tests/support/LongRecording.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/TestClip.h"
#include "tests/support/TestPictures.h"

namespace zividadaz {
namespace framing_inspector_bench {

using Clock = std::chrono::steady_clock;

constexpr double kProjectSeconds = 10;
constexpr int kProjectPictures = 200;

// A project with a real screen movie and `pictures` small pictures in its "Backgrounds" folder.
std::unique_ptr<app::EditorWorkspaceModel> openProject(const testing::TemporaryFolder& folder, int pictures,
                                                        bool drawPreview) {
  testing::writeTestClip(folder / "screen.mov", {.width = 1280, .height = 720, .durationSeconds = kProjectSeconds,
                                                 .withAudio = false});
  std::filesystem::create_directories(folder / "Backgrounds");
  const std::vector<std::uint8_t> png = testing::solidColourPng(64, 36, 0.2, 0.4, 0.8);
  for (int index = 0; index < pictures; ++index) {
    std::ofstream(folder / "Backgrounds" / ("picture-" + std::to_string(index) + ".png"), std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  }
  EditsDocument edits;
  edits.timeline = testing::longRecordingTimeline(kProjectSeconds);
  EditorSession session(ProjectPackage(folder.path(), ProjectManifest{}), testing::longRecordingEvents(kProjectSeconds),
                        std::move(edits), InspectorState{"Framing"}, PreviewPerformanceProfile{});
  return bench::openWorkspace(std::move(session), drawPreview);
}

// One module view in a window the width of the inspector column.
struct ModuleWindow {
  ModuleWindow(app::EditorWorkspaceModel& model, const char* module, int height) {
    app::prepareQmlEngine(engine);
    viewState.setWorkspace(&model);
    engine.rootContext()->setContextProperty("benchWorkspace", &model);
    engine.rootContext()->setContextProperty("benchViewState", &viewState);
    window.reset(qobject_cast<QQuickWindow*>(make(R"(
import QtQuick
import QtQuick.Window
Window { width: 360; height: %1; visible: true; color: "#0f172a" }
)", QString::number(height))));
    // The application's engine incubates through its window, so what lies below the fold is
    // built in the frames after the first.
    if (window) engine.setIncubationController(window->incubationController());
    moduleComponent = std::make_unique<QQmlComponent>(&engine);
    moduleComponent->setData(QStringLiteral(R"(
import QtQuick
import Zividadaz.Editor
%1 { width: 340; x: 10; workspace: benchWorkspace; viewState: benchViewState; moduleDescription: "Bench"; reduceMotion: true }
)")
                                 .arg(QString::fromLatin1(module))
                                 .toUtf8(),
                             QUrl(QStringLiteral("qrc:/bench/Module.qml")));
  }

  QObject* make(const char* source, const QString& argument) {
    QQmlComponent component(&engine);
    component.setData(QString::fromLatin1(source).arg(argument).toUtf8(), QUrl(QStringLiteral("qrc:/bench/Window.qml")));
    return component.create();
  }

  // Creates the module in the window, placed there before it completes as the inspector column's
  // loader places it (so it knows what of it lies in the window); null on an error.
  QQuickItem* createModule() {
    QObject* made = moduleComponent->beginCreate(engine.rootContext());
    auto* item = qobject_cast<QQuickItem*>(made);
    if (item != nullptr) item->setParentItem(window->contentItem());
    if (made != nullptr) moduleComponent->completeCreate();
    if (item == nullptr) delete made;
    module.reset(item);
    return item;
  }

  // Waits until every part built after the first frame is built, so that edits alone are timed.
  bool settle() {
    QQmlIncubationController* controller = engine.incubationController();
    return controller == nullptr ||
           bench::turnEventsUntil([&] { return controller->incubatingObjectCount() == 0; });
  }

  bool nextFrame() {
    bool swapped = false;
    const auto connection = QObject::connect(window.get(), &QQuickWindow::frameSwapped, window.get(), [&] { swapped = true; });
    window->update();
    const bool shown = bench::turnEventsUntil([&] { return swapped; });
    QObject::disconnect(connection);
    return shown;
  }

  QQmlEngine engine;
  app::EditorViewState viewState;
  std::unique_ptr<QQuickWindow> window;
  std::unique_ptr<QQmlComponent> moduleComponent;
  std::unique_ptr<QQuickItem> module;
};

// The tile slots under `root` that lie (partly) in the window, how many of them hold a built tile,
// and how many tiles are built in all.
struct TilesInView {
  int inView = 0;
  int built = 0;
  int builtAnywhere = 0;
};
void countTiles(QQuickItem* root, double windowHeight, TilesInView& tiles) {
  if (root->objectName() == QStringLiteral("tileSlot") && root->isVisible()) {
    const double top = root->mapToScene(QPointF(0, 0)).y();
    const QList<QQuickItem*> children = root->childItems();
    const bool built = !children.isEmpty() && !children.front()->childItems().isEmpty();
    if (built) ++tiles.builtAnywhere;
    if (top < windowHeight && top + root->height() > 0) {
      ++tiles.inView;
      if (built) ++tiles.built;
    }
    return;
  }
  for (QQuickItem* child : root->childItems()) countTiles(child, windowHeight, tiles);
}

// Arguments: the project's pictures; the window's height (900: the editor window, where most of
// the tiles lie below the fold; 4000: every tile in the window).
void BM_FramingModuleFirstFrame(benchmark::State& state) {
  bench::ensureOffscreenQuickApplication();
  const testing::TemporaryFolder folder;
  const auto model = openProject(folder, static_cast<int>(state.range(0)), false);
  const int height = static_cast<int>(state.range(1));
  ModuleWindow view(*model, "FramingInspector", height);
  if (view.window == nullptr || !view.nextFrame()) {
    state.SkipWithError("no window");
    return;
  }
  TilesInView first;
  for (auto _ : state) {
    const auto start = Clock::now();
    if (view.createModule() == nullptr) {
      state.SkipWithError(view.moduleComponent->errorString().toStdString().c_str());
      return;
    }
    if (!view.nextFrame()) {
      state.SkipWithError("no frame");
      return;
    }
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    state.PauseTiming();
    first = {};
    countTiles(view.module.get(), height, first);
    view.module.reset();
    QCoreApplication::processEvents();
    state.ResumeTiming();
  }
  state.counters["assets"] = static_cast<double>(model->framingBackgroundAssets().size());
  // Of the last first frame: the tiles in the window, and those of them drawn (all, or the
  // frame was not the module's).
  state.counters["tiles_in_view"] = first.inView;
  state.counters["built_in_view"] = first.built;
  state.counters["built"] = first.builtAnywhere;
}
BENCHMARK(BM_FramingModuleFirstFrame)
    ->ArgsProduct({{0, kProjectPictures}, {900, 4000}})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(20);

// One padding edit with the module shown: the session's edit, the refresh that reads the
// project's folders again, the tiles' selection, and the frame.
void BM_FramingEditFrame(benchmark::State& state) {
  bench::ensureOffscreenQuickApplication();
  const testing::TemporaryFolder folder;
  const auto model = openProject(folder, static_cast<int>(state.range(0)), false);
  ModuleWindow view(*model, "FramingInspector", 4000);
  if (view.window == nullptr || view.createModule() == nullptr || !view.nextFrame() || !view.settle()) {
    state.SkipWithError("no module");
    return;
  }
  double padding = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    padding = padding >= 100 ? 0 : padding + 4;
    model->setFramingPadding(padding);
    view.nextFrame();
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
  }
}
BENCHMARK(BM_FramingEditFrame)->Arg(0)->Arg(kProjectPictures)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(60);

// One step of a crop drag (the crop moves by 0.5 % of the frame) and the compositor's picture of
// the preview at the new crop, then the Crop module's frame; picture_p50_ms and picture_p99_ms
// time a step to its picture.
void BM_CropDragPreviewFrame(benchmark::State& state) {
  bench::ensureOffscreenQuickApplication();
  const testing::TemporaryFolder folder;
  const auto model = openProject(folder, 0, true);
  ModuleWindow view(*model, "CropInspector", 1000);
  if (view.window == nullptr || view.createModule() == nullptr || !view.nextFrame() || !view.settle()) {
    state.SkipWithError("no module");
    return;
  }
  bench::PreviewPictures preview(*model);
  if (!preview.waitForNewerThan(0)) {
    state.SkipWithError("no first picture");
    return;
  }
  model->setCropRegion({0.1, 0.1, 0.6, 0.6});
  model->beginEditGesture();
  double x = 0.1;
  double step = 0.005;
  int pictures = 0;
  std::vector<double> stepToPicture;  // from a step to its picture in the preview
  for (auto _ : state) {
    const auto start = Clock::now();
    const std::uint64_t seen = preview.newest();
    if (x + step > 0.4 || x + step < 0) step = -step;
    x += step;
    model->setCropX(x);
    if (preview.waitForNewerThan(seen, std::chrono::seconds(2))) {
      ++pictures;
      stepToPicture.push_back(std::chrono::duration<double>(Clock::now() - start).count());
    }
    view.nextFrame();
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
  }
  model->endEditGesture();
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["pictures"] = pictures;
  bench::setPercentileCounters(state, stepToPicture, "picture_");
}
BENCHMARK(BM_CropDragPreviewFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(120);

}  // namespace framing_inspector_bench
}  // namespace zividadaz
