// The editor's cost per edit and per preview frame. An edit of a ten-minute project (with a full
// undo history and a background library) republishes everything and plans the preview again; the
// playhead's frame is found by arithmetic, whatever the recording's length. A change of a crop or
// trim drag should cost the model at most 1 ms and be a redrawn frame within 50 ms; the detached
// preview should show a first frame soon after it is asked for.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QSGRendererInterface>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "app/editor/canvas/CropEditorGestures.h"
#include "app/editor/detached/EditorPreviewWindowController.h"
#include "app/editor/detached/EditorPreviewWindowHosting.h"
#include "app/editor/workspace/EditorWorkspaceModel.h"
#include "engine/services/SystemCapabilityService.h"
#include "engine/support/values/Constants.h"
#include "tests/support/LongRecording.h"
#include "tests/support/ProjectFixtures.h"
#include "tests/support/TemporaryFolder.h"

namespace zividadaz {
namespace workspace_bench {

constexpr double kProjectSeconds = 600;

// The models assert the Qt main thread: this one, once the application object exists. A GUI one,
// for the detached preview's window: offscreen with Qt Quick's software renderer unless the
// platform is chosen (a test desktop's X server).
void ensureApplication() {
  static int argc = 1;
  static char name[] = "zividadaz-bench";
  static char* argv[] = {name, nullptr};
  if (QCoreApplication::instance() != nullptr) return;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
  static const auto* application = new QGuiApplication(argc, argv);
  (void)application;
}

EffectGraphRenderer makeRenderer() {
  return EffectGraphRenderer(CameraAnimator::make({.transitionFraction = 0.22, .minimumTransitionDuration = 0.12}),
                             CursorRenderer(), TypingRenderer(), FramingRenderer(), MotionBlurEngine());
}

// A ten-minute project (or one of `seconds`) with a background library, its playhead in the middle.
std::unique_ptr<app::EditorWorkspaceModel> openLongProject(const testing::TemporaryFolder& folder,
                                                            double seconds = kProjectSeconds) {
  for (int i = 0; i < 20; ++i) {
    testing::writeText(folder / "Backgrounds" / ("background-" + std::to_string(i) + ".png"), "png");
  }
  EditsDocument edits;
  edits.timeline = testing::longRecordingTimeline(seconds);
  EditorSession session(ProjectPackage(folder.path(), ProjectManifest{}), testing::longRecordingEvents(seconds),
                        std::move(edits), InspectorState{"Zoom"}, PreviewPerformanceProfile{});
  app::EditorWorkspaceServices services;
  services.capabilityService = std::make_shared<SystemCapabilityService>();
  auto model = std::make_unique<app::EditorWorkspaceModel>(std::make_unique<ObservableEditorSession>(std::move(session)),
                                                           makeRenderer(), ZividadazConstants::previewFPS,
                                                           std::move(services));
  model->setPreviewPlayhead(seconds / 2);
  return model;
}

void BM_WorkspaceRefresh(benchmark::State& state) {
  ensureApplication();
  const testing::TemporaryFolder folder;
  const std::unique_ptr<app::EditorWorkspaceModel> owned = openLongProject(folder);
  app::EditorWorkspaceModel& model = *owned;

  // Each edit moves the crop, so every one is a real change and an undo step.
  int step = 0;
  const auto edit = [&] {
    const double x = 0.01 * (step++ % 50);
    model.mutateTimeline([x](TimelineModel& timeline) { timeline.cropTrack.region = CropRegion::make({x, 0, 0.5, 0.5}); },
                         app::EditorWorkspaceModel::PreviewRebuild::rebuild);
  };
  for (int i = 0; i < 100; ++i) edit();
  for (auto _ : state) {
    edit();
    benchmark::DoNotOptimize(model.previewRequest());
  }
  state.counters["backgrounds"] = static_cast<double>(model.framingBackgroundAssets().size());
}
BENCHMARK(BM_WorkspaceRefresh)->Unit(benchmark::kMicrosecond);

// One inspector edit (also one step of a look): a clamp, a session change, the refresh.
void BM_WorkspaceEditCommand(benchmark::State& state) {
  ensureApplication();
  const testing::TemporaryFolder folder;
  const std::unique_ptr<app::EditorWorkspaceModel> model = openLongProject(folder);
  int step = 0;
  for (int i = 0; i < 100; ++i) model->setCursorSizeMultiplier(1 + 0.01 * (step++ % 100));
  for (auto _ : state) {
    model->setCursorSizeMultiplier(1 + 0.01 * (step++ % 100));
    benchmark::DoNotOptimize(model->previewRequest());
  }
}
BENCHMARK(BM_WorkspaceEditCommand)->Unit(benchmark::kMicrosecond);

// One change of a crop drag as the crop editor sends it, its gesture open: the region from the
// drag's origin and the total translation, one edit of the session, the refresh, and the request
// for the preview's new compositor (made on its worker). The aim:
// at most 1 ms.
// Argument: the recording's length in seconds.
void BM_CropDragModelChange(benchmark::State& state) {
  ensureApplication();
  const testing::TemporaryFolder folder;
  const std::unique_ptr<app::EditorWorkspaceModel> model = openLongProject(folder, static_cast<double>(state.range(0)));
  model->setCropRegion(CropRegion::make({0.25, 0.25, 0.5, 0.5}));
  app::CropEditorGestures gestures;
  gestures.setWorkspace(model.get());
  gestures.setCanvasSize({600, 220});
  // Within the 87 points the crop can move before it meets the picture's edge: every change is real.
  int step = 0;
  for (auto _ : state) {
    gestures.changeMove(1 + step++ % 80, 0);
    benchmark::DoNotOptimize(model->cropRegion());
  }
  gestures.endMove();
}
BENCHMARK(BM_CropDragModelChange)->Arg(60)->Arg(600)->Unit(benchmark::kMicrosecond);

// One change of a trim handle's drag, its gesture open: the session's edit and the refresh (the
// compositor is kept).
void BM_TrimDragModelChange(benchmark::State& state) {
  ensureApplication();
  const testing::TemporaryFolder folder;
  const std::unique_ptr<app::EditorWorkspaceModel> model = openLongProject(folder);
  model->beginEditGesture();
  int step = 0;
  for (auto _ : state) {
    model->setTrimStart(10 + 0.1 * (step++ % 100));
    benchmark::DoNotOptimize(model->trimRange());
  }
  model->endEditGesture();
}
BENCHMARK(BM_TrimDragModelChange)->Unit(benchmark::kMicrosecond);

// Counts the posts of a mailbox nobody else listens to, for a thread that waits for the next.
class PostCounter {
 public:
  explicit PostCounter(render::PreviewFrameMailbox& mailbox) : mailbox_(mailbox) {
    mailbox_.setOnPosted([this] {
      {
        const std::lock_guard lock(mutex_);
        ++posts_;
      }
      posted_.notify_all();
    });
  }
  ~PostCounter() { mailbox_.setOnPosted({}); }
  PostCounter(const PostCounter&) = delete;
  PostCounter& operator=(const PostCounter&) = delete;

  std::int64_t posts() {
    const std::lock_guard lock(mutex_);
    return posts_;
  }
  // Whether a post after number `seen` came within 2 s.
  bool waitPast(std::int64_t seen) {
    std::unique_lock lock(mutex_);
    return posted_.wait_for(lock, std::chrono::seconds(2), [&] { return posts_ > seen; });
  }

 private:
  render::PreviewFrameMailbox& mailbox_;
  std::mutex mutex_;
  std::condition_variable posted_;
  std::int64_t posts_ = 0;
};

// From a crop drag's change to the preview frame drawn with it, paused (latest wins: the compositor
// is made on its worker and the still is drawn again from the picture already decoded), at 1280 x 720 over the ten-minute project's
// pointer, clicks and keys. The aim: at most 50 ms.
// Argument: the recording's length in seconds.
void BM_CropDragRedrawnFrame(benchmark::State& state) {
  ensureApplication();
  const testing::TemporaryFolder folder;
  const double seconds = static_cast<double>(state.range(0));
  const std::unique_ptr<app::EditorWorkspaceModel> model = openLongProject(folder, seconds);
  QObject canvas;
  model->setPreviewCanvasSize(&canvas, 1280, 720);
  model->setCropRegion(CropRegion::make({0.25, 0.25, 0.5, 0.5}));
  PostCounter counter(*model->previewFrameMailbox());
  model->setPreviewPlayhead(seconds / 3);
  if (!counter.waitPast(0)) {
    state.SkipWithError("no preview frame was drawn");
    return;
  }
  app::CropEditorGestures gestures;
  gestures.setWorkspace(model.get());
  gestures.setCanvasSize({600, 220});
  int step = 0;
  for (auto _ : state) {
    const std::int64_t seen = counter.posts();
    gestures.changeMove(1 + step++ % 80, 0);
    if (!counter.waitPast(seen)) {
      state.SkipWithError("no frame came after a change");
      break;
    }
  }
  gestures.endMove();
}
BENCHMARK(BM_CropDragRedrawnFrame)->Arg(60)->Arg(600)->Unit(benchmark::kMillisecond)->UseRealTime();

// From `undockPreview()` to the detached window's first frame on screen (the picture the docked
// canvas shows, at once) and to its first frame drawn for the detached canvas's own size. The
// window is made anew each time (the QML is compiled once, on the first); docking again is not
// timed. Counters in milliseconds; the iteration's time is the first frame's.
void BM_UndockFirstFrame(benchmark::State& state) {
  ensureApplication();
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) {
    state.SkipWithError("the detached window needs a GUI application");
    return;
  }
  const testing::TemporaryFolder folder;
  const std::unique_ptr<app::EditorWorkspaceModel> model = openLongProject(folder);
  const std::shared_ptr<render::PreviewFrameMailbox> mailbox = model->previewFrameMailbox();
  // The docked canvas, small, with its picture already shown.
  auto docked = std::make_unique<QObject>();
  model->setPreviewCanvasSize(docked.get(), 640, 360);
  const auto waitForEvents = [](const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
  };
  int dockedWidth = 0;
  if (!waitForEvents([&] {
        const auto newest = mailbox->newerThan(0);
        dockedWidth = newest ? newest->frame.width() : 0;
        return dockedWidth == 640;
      })) {
    state.SkipWithError("the docked canvas got no frame");
    return;
  }

  app::EditorPreviewWindowController controller;
  controller.syncWorkspace(model.get());
  // Written on the scene graph's thread; outlives every window's connections.
  struct Probe {
    std::chrono::steady_clock::time_point start;
    std::atomic<int> syncedWidth{0};  // of the newest frame when the frame being rendered synced
    std::atomic<bool> shown{false};
    std::atomic<bool> shownSized{false};
    std::atomic<std::int64_t> firstNs{0};
    std::atomic<std::int64_t> sizedNs{0};
  } probe;
  double firstTotal = 0;
  double sizedTotal = 0;
  double coldFirst = -1;
  double coldSized = -1;
  for (auto _ : state) {
    probe.syncedWidth.store(0);
    probe.shown.store(false);
    probe.shownSized.store(false);
    probe.start = std::chrono::steady_clock::now();
    controller.undockPreview();
    QQuickWindow* window = controller.windowHost().previewWindow();
    if (window == nullptr) {
      state.SkipWithError("no detached window");
      break;
    }
    // Nothing is rendered before the event loop turns again, so connecting now misses no frame.
    const QMetaObject::Connection synced = QObject::connect(
        window, &QQuickWindow::afterSynchronizing, window,
        [&probe, &mailbox] {
          const auto newest = mailbox->newerThan(0);
          probe.syncedWidth.store(newest ? newest->frame.width() : 0);
        },
        Qt::DirectConnection);
    const QMetaObject::Connection swapped = QObject::connect(
        window, &QQuickWindow::frameSwapped, window,
        [&probe, dockedWidth] {
          const int width = probe.syncedWidth.load();
          const std::int64_t elapsed =
              std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - probe.start)
                  .count();
          if (width > 0 && !probe.shown.exchange(true)) probe.firstNs.store(elapsed);
          if (width > 0 && width != dockedWidth && !probe.shownSized.exchange(true)) probe.sizedNs.store(elapsed);
        },
        Qt::DirectConnection);
    if (!waitForEvents([&] { return probe.shownSized.load(); })) {
      state.SkipWithError("the detached window showed no frame of its size");
      break;
    }
    const double first = static_cast<double>(probe.firstNs.load()) / 1e6;
    const double sized = static_cast<double>(probe.sizedNs.load()) / 1e6;
    state.SetIterationTime(first / 1e3);
    if (coldFirst < 0) {
      coldFirst = first;
      coldSized = sized;
    }
    firstTotal += first;
    sizedTotal += sized;
    state.PauseTiming();
    QObject::disconnect(synced);
    QObject::disconnect(swapped);
    controller.closeDetachedPreview();
    waitForEvents([&] { return !controller.isPreviewUndocked(); });
    // The closed window goes on a later turn of the loop; the docked canvas's frames come back.
    waitForEvents([&] {
      const auto newest = mailbox->newerThan(0);
      return newest && newest->frame.width() == dockedWidth;
    });
    state.ResumeTiming();
  }
  const auto iterations = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
  state.counters["first_ms"] = firstTotal / iterations;
  state.counters["sized_ms"] = sizedTotal / iterations;
  state.counters["cold_first_ms"] = coldFirst;
  state.counters["cold_sized_ms"] = coldSized;
}
BENCHMARK(BM_UndockFirstFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

}  // namespace workspace_bench
}  // namespace zividadaz
