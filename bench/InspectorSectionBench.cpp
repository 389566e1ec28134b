// Switching inspector modules in the editor tab at 1440 by 900: from the click on a picker chip
// to the first frame the window draws after it, once per module, with the 99th percentile of
// many switches per module. A switch builds the module's view (and drops the previous one); it
// should stay within one frame at 60 Hz (16 ms). Modules whose view file the program does not
// carry yet switch to an empty area; their rows say so (`module_built` 0). The second benchmark
// switches between stand-in views of a header, ten toggle rows and a chip grid, the size of a
// module, so the column's own cost of building a view shows before the modules exist.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/editor/EditorWorkspaceModel.h"
#include "app/editor/InspectorTrackCatalog.h"
#include "app/shell/QmlModules.h"
#include "app/shortcuts/MemoryShortcutConfigurationStore.h"
#include "app/shortcuts/ShortcutManager.h"
#include "bench/BenchWorkspace.h"
#include "bench/OffscreenQuick.h"
#include "bench/SwitchSamples.h"
#include "tests/support/LongRecording.h"
#include "tests/support/ProjectFixtures.h"
#include "tests/support/TemporaryFolder.h"

namespace {

using namespace zividadaz;
using Clock = std::chrono::steady_clock;

constexpr double kProjectSeconds = 20;
constexpr int kSwitchesPerModule = 60;

// A project of the tests' long recording; no movie, so only the view's own drawing is timed.
std::unique_ptr<app::EditorWorkspaceModel> openProject(const testing::TemporaryFolder& folder) {
  EditsDocument edits;
  edits.timeline = testing::longRecordingTimeline(kProjectSeconds);
  EditorSession session(ProjectPackage(folder.path(), ProjectManifest{}), testing::longRecordingEvents(kProjectSeconds),
                        std::move(edits), InspectorState{"Zoom"}, PreviewPerformanceProfile{});
  return bench::openWorkspace(std::move(session), false);
}

struct EditorWindow {
  EditorWindow(app::EditorWorkspaceModel& model, app::ShortcutManager& shortcuts) {
    app::prepareQmlEngine(engine);
    engine.rootContext()->setContextProperty("benchWorkspace", &model);
    engine.rootContext()->setContextProperty("benchShortcuts", &shortcuts);
    QQmlComponent component(&engine);
    component.setData(R"(
import QtQuick
import QtQuick.Window
import Zividadaz.Editor
Window {
  width: 1440; height: 900; visible: true; color: "#0f172a"
  EditorWorkspaceView {
    width: parent.width
    reduceMotion: true
    workspace: benchWorkspace
    shortcutManager: benchShortcuts
    canExport: true; isExporting: false; isBusy: false
    isPreviewMaximized: false; isPreviewUndocked: false
  }
})",
                      QUrl(QStringLiteral("qrc:/bench/InspectorSection.qml")));
    root.reset(component.create());
    window = qobject_cast<QQuickWindow*>(root.get());
    if (window == nullptr) {
      error = component.errorString().toStdString();
      return;
    }
    // The application's engine incubates through its window, so what lies below the fold is
    // built in the frames after the first.
    engine.setIncubationController(window->incubationController());
  }

  // Through the item tree: a delegate is a child item of its view, not always a child object.
  QQuickItem* find(const QString& name) const { return findItem(window->contentItem(), name); }

  static QQuickItem* findItem(QQuickItem* root, const QString& name) {
    if (root->objectName() == name) return root;
    for (QQuickItem* child : root->childItems()) {
      if (QQuickItem* found = findItem(child, name)) return found;
    }
    return nullptr;
  }

  // A left click at the centre of `item`, as the platform delivers it.
  QQmlEngine engine;
  std::unique_ptr<QObject> root;
  QQuickWindow* window = nullptr;
  std::string error;
};

// Clicks `chip` and waits for the frame that follows; the seconds in between.
// The chip's own action: a synthesised press and release sent straight to the window does not reach
// the chip's tap handler, so the module would never change.
double switchTo(const EditorWindow& view, app::EditorWorkspaceModel& model, std::string_view track) {
  bool swapped = false;
  const auto connection = QObject::connect(view.window, &QQuickWindow::frameSwapped, view.window, [&] { swapped = true; });
  const auto start = Clock::now();
  model.setInspectorTrack(std::string(track));
  view.window->update();
  bench::turnEventsUntil([&] { return swapped; }, std::chrono::seconds(5));
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  QObject::disconnect(connection);
  return seconds;
}

// Entries of a long module list that lie (partly) in the window but were not built yet: a zoom row
// or a background tile holds a loader whose item is its content. Counted after a switch's first
// frame, it must be 0, or the frame did not show the module.
int unbuiltInView(QQuickItem* root, double windowHeight) {
  const QString name = root->objectName();
  if ((name.startsWith(QStringLiteral("zoomRow ")) || name == QStringLiteral("tileSlot")) && root->isVisible()) {
    const double top = root->mapToScene(QPointF(0, 0)).y();
    const QList<QQuickItem*> children = root->childItems();
    const bool built = !children.isEmpty() && !children.front()->childItems().isEmpty();
    return top < windowHeight && top + root->height() > 0 && !built ? 1 : 0;
  }
  int count = 0;
  for (QQuickItem* child : root->childItems()) count += unbuiltInView(child, windowHeight);
  return count;
}

// A module-sized stand-in view with the inputs the column hands every module.
std::string standInModule(std::string_view name) {
  std::string rows;
  for (int i = 0; i < 10; ++i) {
    rows += "  CompactToggleRow { title: \"Row " + std::to_string(i) + "\"; subtitle: \"A subtitle of the row.\" }\n";
  }
  return "import QtQuick\nimport Zividadaz.Editor\nColumn {\n"
         "  id: module\n"
         "  required property EditorWorkspaceModel workspace\n"
         "  required property EditorViewState viewState\n"
         "  required property string moduleDescription\n"
         "  required property bool reduceMotion\n"
         "  spacing: 10\n"
         "  InspectorModuleHeader { title: \"" + std::string(name) + "\"; subtitle: module.moduleDescription }\n"
         "  WorkflowShortcutChips { workspace: module.workspace; moduleName: \"Cursor\" }\n" +
         rows +
         "  CompactChoiceChips { title: \"Anchor\"; options: [{ key: \"a\", label: \"Top Left\" }, "
         "{ key: \"b\", label: \"Top Right\" }, { key: \"c\", label: \"Bottom Left\" }, "
         "{ key: \"d\", label: \"Bottom Right\" }]; selectedKey: \"d\" }\n"
         "}\n";
}

// One benchmark per module (its index in the picker): each iteration switches to another module
// (not timed), then to this one (timed). With `standIns`, the modules are stand-in views.
void runModuleSwitches(benchmark::State& state, bool standIns) {
  bench::ensureOffscreenQuickApplication();
  const testing::TemporaryFolder folder;
  const auto model = openProject(folder);
  app::ShortcutManager shortcuts(std::make_unique<app::MemoryShortcutConfigurationStore>());
  EditorWindow view(*model, shortcuts);
  if (view.window == nullptr) {
    state.SkipWithError(view.error.c_str());
    return;
  }
  const testing::TemporaryFolder standInFolder;
  if (standIns) {
    for (std::string_view name : app::InspectorTrackCatalog::pickerOrder()) {
      testing::writeText(standInFolder / std::string(app::InspectorTrackCatalog::moduleFile(name)), standInModule(name));
    }
    if (QQuickItem* section = view.find(QStringLiteral("inspectorSection"))) {
      section->setProperty("moduleFolder",
                           QUrl::fromLocalFile(QString::fromStdString(standInFolder.path().string()) + "/"));
    }
  }
  bench::waitForFrame(*view.window);
  const auto order = app::InspectorTrackCatalog::pickerOrder();
  const auto index = static_cast<std::size_t>(state.range(0));
  const std::string_view track = order[index];
  const std::string_view other = order[(index + 1) % order.size()];
  QQuickItem* chip = view.find(QStringLiteral("track ") + QString::fromUtf8(track.data(), track.size()));
  QQuickItem* otherChip = view.find(QStringLiteral("track ") + QString::fromUtf8(other.data(), other.size()));
  QQuickItem* section = view.find(QStringLiteral("inspectorSection"));
  if (chip == nullptr || otherChip == nullptr || section == nullptr) {
    state.SkipWithError("the picker has no chip for the module");
    return;
  }
  std::vector<double> samples;
  int switched = 0;
  int unbuilt = 0;
  for (auto _ : state) {
    state.PauseTiming();
    switchTo(view, *model, other);
    state.ResumeTiming();
    const double seconds = switchTo(view, *model, track);
    state.PauseTiming();
    if (model->selectedInspectorTrack() == track) ++switched;
    unbuilt += unbuiltInView(view.window->contentItem(), view.window->height());
    state.ResumeTiming();
    samples.push_back(seconds);
    state.SetIterationTime(seconds);
  }
  bench::setPercentileCounters(state, samples);
  state.SetLabel(std::string(track));
  state.counters["switched"] = switched;
  state.counters["unbuilt_in_view"] = unbuilt;
  state.counters["module_built"] = section->property("moduleView").value<QQuickItem*>() != nullptr ? 1 : 0;
  state.counters["within_16ms"] = bench::percentile(samples, 0.99) <= 0.016 ? 1 : 0;
}
void BM_InspectorModuleSwitch(benchmark::State& state) { runModuleSwitches(state, false); }
BENCHMARK(BM_InspectorModuleSwitch)
    ->DenseRange(0, 10)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(kSwitchesPerModule);

void BM_InspectorStandInModuleSwitch(benchmark::State& state) { runModuleSwitches(state, true); }
BENCHMARK(BM_InspectorStandInModuleSwitch)
    ->DenseRange(0, 10)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(kSwitchesPerModule);

}  // namespace
