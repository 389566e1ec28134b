// Switching inspector modules in the editor tab at 1440 by 900: from the click on a picker chip
// to the first frame the window draws after it, once per module, with the 99th percentile of
// many switches per module. A switch builds the module's view (and drops the previous one); it
// should stay within one frame at 60 Hz (16 ms). Modules whose view file the program does not
// carry yet switch to an empty area; their rows say so (`module_built` 0). The second benchmark
// switches between stand-in views of a header, ten toggle rows and a chip grid, the size of a
// module, so the column's own cost of building a view shows before the modules exist.
//
// Between two switches the bench waits as a user's next click does (clicks come at least 100 ms
// apart): until the column has run the collection of script garbage it schedules 50 ms after a
// switch's frame. A collection the script heap started by itself during a switch took 7-14 ms of
// it. `first_ms` is the first switch to the module (its pictures shown for the first time), once
// the column has made the modules ready after the editor's first frame; `warm_p99_ms` the tail of
// the others.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlIncubationController>
#include <QQuickItem>
#include <QQuickWindow>

#include <algorithm>
#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/editor/workspace/EditorWorkspaceModel.h"
#include "app/editor/inspector/InspectorTrackCatalog.h"
#include "app/shell/QmlModules.h"
#include "app/shortcuts/MemoryShortcutConfigurationStore.h"
#include "app/shortcuts/ShortcutManager.h"
#include "bench/BenchWorkspace.h"
#include "bench/OffscreenQuick.h"
#include "bench/ProcessUsage.h"
#include "bench/SwitchSamples.h"
#include "tests/support/LongRecording.h"
#include "tests/support/ProjectFixtures.h"
#include "tests/support/TemporaryFolder.h"

namespace zividadaz {
namespace inspector_section_bench {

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

// Where the time of one switch went, in seconds from the switch's start: the module built (the
// workspace's setter returned, the old module dropped), the frame started (animations advanced),
// laid out (polish done, synchronising begins), synchronised, rendered and swapped; and the main
// thread's CPU seconds over the whole switch, which shows how much of a slow switch was waiting.
struct SwitchTimes {
  double built = 0;
  double frameStarted = 0;
  double laidOut = 0;
  double synced = 0;
  double rendered = 0;
  double swapped = 0;
  double cpu = 0;
};

// Switches the workspace to `track` (as a chip's action does) and waits for the frame that
// follows. A synthesised press and release sent straight to the window does not reach the
// chip's tap handler, so the setter is called directly.
SwitchTimes switchTo(const EditorWindow& view, app::EditorWorkspaceModel& model, std::string_view track) {
  SwitchTimes times;
  const auto start = Clock::now();
  const auto since = [&] { return std::chrono::duration<double>(Clock::now() - start).count(); };
  // Each stage keeps its first moment: a stray frame before the switch's own cannot be told
  // apart, but the swap ends the wait, so the stages are those of the frame that showed it.
  const auto mark = [&](double& at) {
    return [&at, since] {
      if (at == 0) at = since();
    };
  };
  QQuickWindow* window = view.window;
  const std::vector<QMetaObject::Connection> connections{
      QObject::connect(window, &QQuickWindow::afterAnimating, window, mark(times.frameStarted), Qt::DirectConnection),
      QObject::connect(window, &QQuickWindow::beforeSynchronizing, window, mark(times.laidOut), Qt::DirectConnection),
      QObject::connect(window, &QQuickWindow::afterSynchronizing, window, mark(times.synced), Qt::DirectConnection),
      QObject::connect(window, &QQuickWindow::afterRendering, window, mark(times.rendered), Qt::DirectConnection),
      QObject::connect(window, &QQuickWindow::frameSwapped, window, mark(times.swapped), Qt::DirectConnection)};
  const double cpuBefore = bench::threadCpuSeconds();
  model.setInspectorTrack(std::string(track));
  times.built = since();
  window->update();
  bench::turnEventsUntil([&] { return times.swapped != 0; }, std::chrono::seconds(5));
  times.cpu = bench::threadCpuSeconds() - cpuBefore;
  for (const auto& connection : connections) QObject::disconnect(connection);
  return times;
}

// Entries of a long module list that are (partly) on screen but were not built yet: a zoom row
// or a background tile holds a loader whose item is its content. On screen means inside the
// window and inside every clipping item around the entry (the column's scroll area). Counted
// after a switch's first frame, it must be 0, or the frame did not show the module.
int unbuiltInView(QQuickItem* root, QRectF shown) {
  if (!root->isVisible()) return 0;
  if (root->clip()) shown &= root->mapRectToScene(root->boundingRect());
  const QString name = root->objectName();
  if (name.startsWith(QStringLiteral("zoomRow ")) || name == QStringLiteral("tileSlot")) {
    // A zoom row that came into its list after the frame is not laid out yet: it stands at the
    // list's top, where the frame showed the list's first row.
    const QList<QQuickItem*> siblings =
        root->parentItem() != nullptr ? root->parentItem()->childItems() : QList<QQuickItem*>{};
    const bool first = siblings.isEmpty() || siblings.front() == root;
    if (name.startsWith(QStringLiteral("zoomRow ")) && root->y() == 0 && !first) return 0;
    const QRectF area = root->mapRectToScene(QRectF(0, 0, root->width(), root->height()));
    const QList<QQuickItem*> children = root->childItems();
    const bool built = !children.isEmpty() && !children.front()->childItems().isEmpty();
    return area.top() < shown.bottom() && area.bottom() > shown.top() && !built ? 1 : 0;
  }
  int count = 0;
  for (QQuickItem* child : root->childItems()) count += unbuiltInView(child, shown);
  return count;
}
int unbuiltInView(QQuickItem* content) {
  return unbuiltInView(content, QRectF(0, 0, content->window()->width(), content->window()->height()));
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
  // A user's first click comes a moment after the editor has shown: by then the column has built
  // each module once off screen in its idle turns. `ready_ms` is how long after the first frame,
  // `ready_turn_max_ms` the longest turn of the event loop meanwhile (what a click then waits).
  const auto opened = Clock::now();
  double longestTurnMs = 0;
  while (!section->property("modulesRehearsed").toBool() && Clock::now() - opened < std::chrono::seconds(10)) {
    const auto turn = Clock::now();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    longestTurnMs = std::max(longestTurnMs, std::chrono::duration<double, std::milli>(Clock::now() - turn).count());
  }
  const double readyMs = std::chrono::duration<double, std::milli>(Clock::now() - opened).count();
  std::vector<SwitchTimes> samples;
  int switched = 0;
  int incubating = 0;
  int unbuilt = 0;
  // What a switch leaves for after its frame is done before the next switch, as it is before a
  // user's next click (clicks come at least 100 ms apart): the replaced module's destruction and
  // the column's collection of script garbage, which it runs once left alone 50 ms after a switch.
  // The bench waits for that collection rather than the whole gap. Rows a module still builds are
  // not waited for: the next switch stops them (`incubating_at_switch` says how many there were).
  QObject* idleCollection = section->findChild<QObject*>(QStringLiteral("idleCollection"));
  const auto settle = [idleCollection] {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (idleCollection != nullptr) {
      bench::turnEventsUntil([&] { return !idleCollection->property("pending").toBool(); }, std::chrono::seconds(2));
    }
  };
  for (auto _ : state) {
    state.PauseTiming();
    settle();
    switchTo(view, *model, other);
    settle();
    incubating += view.engine.incubationController()->incubatingObjectCount();
    state.ResumeTiming();
    const SwitchTimes times = switchTo(view, *model, track);
    state.PauseTiming();
    if (model->selectedInspectorTrack() == track) ++switched;
    unbuilt += unbuiltInView(view.window->contentItem());
    state.ResumeTiming();
    samples.push_back(times);
    state.SetIterationTime(times.swapped);
  }
  const auto percentile = [&](double p, auto field) {
    std::vector<double> values;
    for (const SwitchTimes& times : samples) values.push_back(field(times));
    std::sort(values.begin(), values.end());
    return bench::percentile(values, p);
  };
  const auto total = [](const SwitchTimes& times) { return times.swapped; };
  state.SetLabel(std::string(track));
  state.counters["p50_ms"] = 1e3 * percentile(0.5, total);
  state.counters["p99_ms"] = 1e3 * percentile(0.99, total);
  // Without the first switch, which also loads the module's types and draws what later switches
  // find drawn: the tail of the switches a user makes once the module has been shown.
  if (samples.size() > 1) {
    std::vector<double> warm;
    for (auto it = samples.begin() + 1; it != samples.end(); ++it) warm.push_back(it->swapped);
    std::sort(warm.begin(), warm.end());
    state.counters["warm_p99_ms"] = 1e3 * bench::percentile(warm, 0.99);
    state.counters["first_ms"] = 1e3 * samples.front().swapped;
  }
  // The stages of the slowest switch after the first.
  const auto slowestWarm = samples.size() > 1 ? std::max_element(samples.begin() + 1, samples.end(),
                                                                  [](const SwitchTimes& a, const SwitchTimes& b) {
                                                                    return a.swapped < b.swapped;
                                                                  })
                                              : samples.end();
  state.counters["cpu_p50_ms"] = 1e3 * percentile(0.5, [](const SwitchTimes& times) { return times.cpu; });
  state.counters["cpu_p99_ms"] = 1e3 * percentile(0.99, [](const SwitchTimes& times) { return times.cpu; });
  // Each stage's median, and the stages of the slowest switch: where a tail comes from.
  const auto stages = [](const SwitchTimes& times) {
    return std::array<double, 6>{times.built,
                                 times.frameStarted - times.built,
                                 times.laidOut - times.frameStarted,
                                 times.synced - times.laidOut,
                                 times.rendered - times.synced,
                                 times.swapped - times.rendered};
  };
  static constexpr std::array<const char*, 6> kStageNames{"build", "wait", "polish", "sync", "render", "swap"};
  const auto slowest = std::max_element(samples.begin(), samples.end(),
                                        [](const SwitchTimes& a, const SwitchTimes& b) { return a.swapped < b.swapped; });
  // Which switch was slowest (0 is the first, cold one).
  if (slowest != samples.end()) state.counters["slowest_switch"] = static_cast<double>(slowest - samples.begin());
  for (std::size_t stage = 0; stage < kStageNames.size(); ++stage) {
    const std::string name = kStageNames[stage];
    state.counters[name + "_p50_ms"] = 1e3 * percentile(0.5, [&](const SwitchTimes& times) { return stages(times)[stage]; });
    if (slowest != samples.end()) state.counters[name + "_max_ms"] = 1e3 * stages(*slowest)[stage];
    if (slowestWarm != samples.end()) state.counters[name + "_warm_max_ms"] = 1e3 * stages(*slowestWarm)[stage];
  }
  state.counters["ready_ms"] = readyMs;
  state.counters["ready_turn_max_ms"] = longestTurnMs;
  state.counters["switched"] = switched;
  state.counters["incubating_at_switch"] = static_cast<double>(incubating) / std::max<std::size_t>(1, samples.size());
  state.counters["unbuilt_in_view"] = unbuilt;
  state.counters["module_built"] = section->property("moduleView").value<QQuickItem*>() != nullptr ? 1 : 0;
  state.counters["within_16ms"] = percentile(0.99, total) <= 0.016 ? 1 : 0;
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

}  // namespace inspector_section_bench
}  // namespace zividadaz
