// The editor's cost per edit and per preview frame. An edit of a ten-minute project (with a full
// undo history and a background library) republishes everything and plans the preview again; the
// playhead's frame is found by arithmetic, whatever the recording's length.
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <memory>
#include <string>

#include "app/editor/EditorWorkspaceModel.h"
#include "bench/FrameTimes.h"
#include "engine/services/SystemCapabilityService.h"
#include "engine/support/Constants.h"
#include "tests/support/LongRecording.h"
#include "tests/support/ProjectFixtures.h"
#include "tests/support/TemporaryFolder.h"

namespace {

using namespace zividadaz;

constexpr double kProjectSeconds = 600;

// The models assert the Qt main thread: this one, once the application object exists.
void ensureApplication() {
  static int argc = 1;
  static char name[] = "zividadaz-bench";
  static char* argv[] = {name, nullptr};
  static const auto* application = new QCoreApplication(argc, argv);
  (void)application;
}

EffectGraphRenderer makeRenderer() {
  return EffectGraphRenderer(CameraAnimator::make({.transitionFraction = 0.22, .minimumTransitionDuration = 0.12}),
                             CursorRenderer(), TypingRenderer(), FramingRenderer(), MotionBlurEngine());
}

// A ten-minute project with a background library, its playhead in the middle.
std::unique_ptr<app::EditorWorkspaceModel> openLongProject(const testing::TemporaryFolder& folder) {
  for (int i = 0; i < 20; ++i) {
    testing::writeText(folder / "Backgrounds" / ("background-" + std::to_string(i) + ".png"), "png");
  }
  EditsDocument edits;
  edits.timeline = testing::longRecordingTimeline(kProjectSeconds);
  EditorSession session(ProjectPackage(folder.path(), ProjectManifest{}), testing::longRecordingEvents(kProjectSeconds),
                        std::move(edits), InspectorState{"Zoom"}, PreviewPerformanceProfile{});
  app::EditorWorkspaceServices services;
  services.capabilityService = std::make_shared<SystemCapabilityService>();
  auto model = std::make_unique<app::EditorWorkspaceModel>(std::make_unique<ObservableEditorSession>(std::move(session)),
                                                           makeRenderer(), ZividadazConstants::previewFPS,
                                                           std::move(services));
  model->setPreviewPlayhead(kProjectSeconds / 2);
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
    benchmark::DoNotOptimize(model.previewFrame());
  }
  state.counters["frames"] = static_cast<double>(model.previewFrames().size());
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
    benchmark::DoNotOptimize(model->previewFrame());
  }
}
BENCHMARK(BM_WorkspaceEditCommand)->Unit(benchmark::kMicrosecond);

// The planned frame's index under the playhead. Argument: recording length in seconds.
void BM_NearestFrame(benchmark::State& state) {
  const double seconds = static_cast<double>(state.range(0));
  RenderRequest request;
  request.duration = seconds;
  request.viewport = RenderViewport::make({1920, 1080}, ZividadazConstants::previewFPS);
  const PreparedRenderPlan plan = makeRenderer().prepare(request);
  bench::runFramesAtRandomTimes(state, 0, seconds, [&](double time) { return plan.nearestIndex(time); });
  state.counters["frames"] = static_cast<double>(plan.size());
}
BENCHMARK(BM_NearestFrame)->Arg(60)->Arg(600)->Arg(3600)->Unit(benchmark::kNanosecond);

}  // namespace
