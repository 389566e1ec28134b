// Switching the inspector to one of the look modules (Cursor, Typing, Motion Blur, Camera PiP),
// each with every row it can show and its group open: from dropping the module shown before to
// the first frame drawn with the new one (its swap), as the inspector column's loader does it (the
// module's compiled component is kept by the engine). Each switch should stay within 16 ms. The
// rows built in the frames after belong to those frames, also when the event loop's same turn
// goes on to build them before it returns. The second
// benchmark holds a stepper of the Cursor module over a live preview: each step is one edit, the
// preview's picture of it and the module's frame; the steps a second should stay at 30 or more,
// and a press should be in the preview's picture within 50 ms (picture_p50_ms, picture_p99_ms).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <algorithm>
#include <array>
#include <chrono>
#include <memory>
#include <string>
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

namespace zividadaz {
namespace look_inspector_switch_bench {

using Clock = std::chrono::steady_clock;

constexpr double kProjectSeconds = 20;
constexpr std::array<const char*, 4> kModules{"CursorInspector", "TypingInspector", "MotionBlurInspector",
                                              "CameraPiPInspector"};

// Which rows the modules show.
enum class Rows {
  usual,  // a drawn-only cursor hidden when idle, automatic glyphs, a natural end
  every,  // the same with a manual glyph (sixteen more chips) and a loop at the end
};

// A project without a movie, with the typing overlay and the camera picture on.
std::unique_ptr<app::EditorWorkspaceModel> openProject(const testing::TemporaryFolder& folder, Rows rows,
                                                        bool drawPreview = false) {
  EditsDocument edits;
  edits.timeline = testing::longRecordingTimeline(kProjectSeconds);
  CursorStyle& cursor = edits.timeline.cursorTrack.style;
  cursor.hideWhenIdle = true;
  if (rows == Rows::every) {
    cursor.glyphSelectionMode = CursorGlyphSelectionMode::manual;
    cursor.endBehavior = CursorEndBehavior::loopTail;
  }
  edits.timeline.typingTrack.style.enabled = true;
  edits.timeline.cameraPiPTrack.style.enabled = true;
  edits.timeline.cameraPiPTrack.style.layoutMode = CameraPiPLayoutMode::focusAware;
  ProjectManifest manifest;
  manifest.cursorExcluded = true;
  EditorSession session(ProjectPackage(folder.path(), manifest), testing::longRecordingEvents(kProjectSeconds),
                        std::move(edits), InspectorState{"Cursor"}, PreviewPerformanceProfile{});
  return bench::openWorkspace(std::move(session), drawPreview);
}

// The inspector's scroll content in a window, with one component per module view.
struct Inspector {
  explicit Inspector(app::EditorWorkspaceModel& model) : workspace(model) {
    app::prepareQmlEngine(engine);
    viewState.setWorkspace(&model);
    for (const char* flag : {"isCursorAdvancedExpanded", "isTypingAdvancedExpanded", "isMotionBlurAdvancedExpanded",
                             "isCameraAdvancedExpanded"}) {
      viewState.setProperty(flag, true);
    }
    // The inspector's scroll area in a 1440 by 900 window.
    window.resize(332, 720);
    window.show();
    // The application's engine incubates through its window.
    engine.setIncubationController(window.incubationController());
    for (std::size_t i = 0; i < kModules.size(); ++i) {
      components[i] = std::make_unique<QQmlComponent>(
          &engine, QUrl(QStringLiteral("qrc:/qt/qml/Zividadaz/Editor/%1.qml").arg(QLatin1String(kModules[i]))));
    }
  }

  // Drops the shown module, makes module `index` and waits for its first frame; false on failure.
  // As the column's loader does, the module is put in the window before its parts are completed,
  // so what lies below the window's edge is built in the frames after.
  bool show(std::size_t index) {
    shown.reset();
    QQmlComponent& component = *components[index];
    QObject* made = component.beginCreate(engine.rootContext());
    auto* item = qobject_cast<QQuickItem*>(made);
    if (item == nullptr) {
      error = component.errorString().toStdString();
      delete made;
      return false;
    }
    component.setInitialProperties(
        item, {{QStringLiteral("workspace"), QVariant::fromValue(&workspace)},
               {QStringLiteral("viewState"), QVariant::fromValue(&viewState)},
               {QStringLiteral("moduleDescription"), QStringLiteral("Choose a blur profile, then fine tune only if needed.")},
               {QStringLiteral("reduceMotion"), true}});
    item->setParentItem(window.contentItem());
    item->setWidth(312);
    component.completeCreate();
    shown.reset(item);
    created = Clock::now();
    const QMetaObject::Connection swap = QObject::connect(&window, &QQuickWindow::frameSwapped, &window, [this] {
      swapped = Clock::now();
      objectsShown = shown->findChildren<QObject*>().size();
    });
    bench::waitForFrame(window);
    QObject::disconnect(swap);
    return true;
  }

  app::EditorWorkspaceModel& workspace;
  QQmlEngine engine;
  app::EditorViewState viewState;
  QQuickWindow window;
  std::array<std::unique_ptr<QQmlComponent>, kModules.size()> components;
  std::unique_ptr<QQuickItem> shown;
  std::string error;
  Clock::time_point created;  // when the last module was made, before its frame
  Clock::time_point swapped;  // when its first frame was swapped
  qsizetype objectsShown = 0;  // the module's objects in that frame
};

// Arguments: the module switched to, from the one before it in the list; the rows (`Rows`).
void BM_LookModuleSwitch(benchmark::State& state) {
  bench::ensureOffscreenQuickApplication();
  const testing::TemporaryFolder folder;
  const auto model = openProject(folder, static_cast<Rows>(state.range(1)));
  Inspector inspector(*model);
  const auto index = static_cast<std::size_t>(state.range(0));
  const std::size_t before = (index + kModules.size() - 1) % kModules.size();
  // Warm: every component compiled once, as after the first visit of each module. The first
  // switch to the measured module (its compiling included) is kept apart.
  double firstSwitch = 0;
  for (std::size_t i = 0; i < kModules.size(); ++i) {
    const auto start = Clock::now();
    if (!inspector.show(i)) {
      state.SkipWithError(inspector.error.c_str());
      return;
    }
    if (i == index) firstSwitch = std::chrono::duration<double>(inspector.swapped - start).count();
  }
  std::vector<double> samples;
  double slowest = 0;
  double making = 0;
  qsizetype objects = 0;
  for (auto _ : state) {
    state.PauseTiming();
    inspector.show(before);
    state.ResumeTiming();
    const auto start = Clock::now();
    inspector.show(index);
    const double seconds = std::chrono::duration<double>(inspector.swapped - start).count();
    making += std::chrono::duration<double>(inspector.created - start).count();
    objects = inspector.objectsShown;
    objects = inspector.shown->findChildren<QObject*>().size();
    slowest = std::max(slowest, seconds);
    samples.push_back(seconds);
    state.SetIterationTime(seconds);
  }
  bench::setPercentileCounters(state, samples);
  state.counters["first_ms"] = firstSwitch * 1e3;
  state.SetLabel(std::string(kModules[index]) + (state.range(1) == 0 ? "" : " every row"));
  state.counters["max_ms"] = slowest * 1e3;
  // Of each switch, the part until the module's items exist (the rest draws the frame).
  state.counters["make_ms"] = making * 1e3 / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
  // The module's objects in its first frame (items, handlers, attached and helper objects; not a
  // repeater's delegates, which are not its children): what the switch made.
  state.counters["objects"] = static_cast<double>(objects);
  // What the first frame had of the module: its items, handlers, attached and helper objects.
  state.counters["objects"] = static_cast<double>(objects);
}
BENCHMARK(BM_LookModuleSwitch)->ArgsProduct({{0, 1, 2, 3}, {0, 1}})->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(40);

// Finds the item named `name` under `root` through the item tree.
QQuickItem* findItem(QQuickItem* root, const QString& name) {
  if (root->objectName() == name) return root;
  for (QQuickItem* child : root->childItems()) {
    if (QQuickItem* found = findItem(child, name)) return found;
  }
  return nullptr;
}

// A held stepper: every iteration is one step of the Cursor module's "Size" stepper (up until its
// bound, then down), the preview picture drawn for it and the module's next frame. A step whose
// picture does not come within 2 s counts as a step but not as a picture; `stepped` counts the
// steps that changed the stored size, so a stuck stepper shows.
void BM_HeldStepperPreviewRate(benchmark::State& state) {
  bench::ensureOffscreenQuickApplication();
  const testing::TemporaryFolder folder;
  testing::writeTestClip(folder / "screen.mov",
                         {.width = 1280, .height = 720, .durationSeconds = kProjectSeconds, .withAudio = false});
  const auto model = openProject(folder, Rows::usual, true);
  Inspector inspector(*model);
  if (!inspector.show(0)) {
    state.SkipWithError(inspector.error.c_str());
    return;
  }
  // The advanced group's rows below the window's edge are built in the frames after the module's.
  QQuickItem* stepper = nullptr;
  bench::turnEventsUntil([&] { return (stepper = findItem(inspector.shown.get(), QStringLiteral("Size"))) != nullptr; },
                         std::chrono::seconds(5));
  if (stepper == nullptr) {
    state.SkipWithError("the Cursor module shows no Size stepper");
    return;
  }
  bench::PreviewPictures preview(*model);
  if (!preview.waitForNewerThan(0)) {
    state.SkipWithError("no first picture");
    return;
  }
  bool up = true;
  int pictures = 0;
  int stepped = 0;
  // From a press to its picture in the preview, each press alone (also what a single press waits).
  std::vector<double> pressToPicture;
  for (auto _ : state) {
    const auto start = Clock::now();
    const std::uint64_t seen = preview.newest();
    if (up && !stepper->property("canIncrement").toBool()) up = false;
    if (!up && !stepper->property("canDecrement").toBool()) up = true;
    const double before = model->cursorStyle().sizeMultiplier;
    QMetaObject::invokeMethod(stepper, up ? "increase" : "decrease");
    if (model->cursorStyle().sizeMultiplier != before) ++stepped;
    if (preview.waitForNewerThan(seen, std::chrono::seconds(2))) {
      ++pictures;
      pressToPicture.push_back(std::chrono::duration<double>(Clock::now() - start).count());
    }
    inspector.window.update();
    bench::waitForFrame(inspector.window);
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
  }
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["pictures"] = pictures;
  state.counters["stepped"] = stepped;
  bench::setPercentileCounters(state, pressToPicture, "picture_");
}
BENCHMARK(BM_HeldStepperPreviewRate)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(120);

}  // namespace look_inspector_switch_bench
}  // namespace zividadaz
