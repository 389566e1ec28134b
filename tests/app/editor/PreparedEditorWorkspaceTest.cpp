// A workspace built from what a worker prepared: the preview plan made there is the one the
// workspace would make itself, for every setting the plan depends on.
#include "app/editor/PreparedEditorWorkspace.h"

#include <gtest/gtest.h>

#include <optional>
#include <thread>
#include <vector>

#include "tests/app/editor/WorkspaceFixture.h"
#include "tests/support/LongRecording.h"
#include "tests/support/ProjectFixtures.h"

namespace zividadaz::app {
namespace prepared_editor_workspace_test {

using zividadaz::testing::WorkspaceFixture;

constexpr double kTakeSeconds = 6;

TEST(PreparedEditorWorkspaceTest, ThePreparedPlanIsTheOneTheWorkspacePlansItself) {
  struct Case {
    const char* name;
    std::optional<ExportAspectPreset> storedAspect;
    bool halfResolution;
    bool reduceBlur;
    bool cursorExcluded;
  };
  const Case cases[] = {
      {"defaults", std::nullopt, false, false, true},
      {"stored vertical aspect", ExportAspectPreset::vertical9x16, false, false, true},
      {"half resolution", std::nullopt, true, false, true},
      {"scrubbing blur", ExportAspectPreset::square1x1, false, true, true},
      {"movie shows the pointer", std::nullopt, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WorkspaceFixture fixture;
    fixture.previewPerformance.halfResolution = c.halfResolution;
    fixture.previewPerformance.reduceBlurSamplesWhileScrubbing = c.reduceBlur;
    fixture.cursorExcluded = c.cursorExcluded;
    zividadaz::testing::writeText(fixture.root() / "Wallpapers" / "dunes.png", "png");
    EditsDocument edits;
    edits.timeline = zividadaz::testing::longRecordingTimeline(kTakeSeconds);
    edits.exportSettings.selectedAspect = c.storedAspect;

    std::optional<PreparedEditorWorkspace> prepared;
    std::thread worker([&] { prepared.emplace(fixture.prepare(zividadaz::testing::longRecordingEvents(kTakeSeconds), edits)); });
    worker.join();
    EditorWorkspaceModel model(std::move(*prepared));

    EXPECT_EQ(model.framingBackgroundAssets().back().id, "discovered:Wallpapers/dunes.png");
    // The take ends with its last zoom, past the last event.
    const std::size_t frames = model.previewFrames().size();
    ASSERT_GT(frames, 180u);
    const PreparedRenderPlan& first = model.previewFrames();
    std::vector<RenderFrame> planned;
    for (std::size_t index = 0; index < first.size(); index += 7) planned.push_back(first.frame(index));
    const RenderViewport viewport = model.previewViewport();

    // An edit that changes nothing but asks for a new plan.
    model.mutateTimeline([](TimelineModel&) {}, EditorWorkspaceModel::PreviewRebuild::rebuild);
    EXPECT_EQ(model.previewViewport(), viewport);
    ASSERT_EQ(model.previewFrames().size(), frames);
    for (std::size_t i = 0; i < planned.size(); ++i) {
      ASSERT_EQ(model.previewFrames().frame(i * 7), planned[i]) << "frame " << i * 7;
    }
  }
}

}  // namespace prepared_editor_workspace_test
}  // namespace zividadaz::app
