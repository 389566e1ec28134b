// A workspace built from what a worker prepared: what its preview's compositor is asked for, at
// the opening and once the movie probe's worker answers, is what the workspace asks itself after
// an edit.
#include "app/editor/workspace/PreparedEditorWorkspace.h"

#include <gtest/gtest.h>

#include <cmath>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/app/editor/WorkspaceFixture.h"
#include "tests/support/LongRecording.h"
#include "tests/support/ProjectFixtures.h"

namespace zividadaz::app {
namespace prepared_editor_workspace_test {

using zividadaz::testing::WorkspaceFixture;

constexpr double kTakeSeconds = 6;

TEST(PreparedEditorWorkspaceTest, ThePreparedWorkspaceAsksTheCompositorAsAnEditWould) {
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
    EXPECT_GT(model.previewDuration(), kTakeSeconds);
    const PreviewCompositorRequest first = model.previewRequest();
    EXPECT_EQ(first.settings.aspect, model.selectedExportPreset().aspect);
    EXPECT_EQ(first.settings.height, c.halfResolution ? 540 : 1080);
    EXPECT_EQ(first.settings.blurMode, c.reduceBlur ? MotionBlurQualityMode::preview : MotionBlurQualityMode::export_);

    // An edit that changes nothing but asks the compositor again.
    model.mutateTimeline([](TimelineModel&) {}, EditorWorkspaceModel::PreviewRebuild::rebuild);
    EXPECT_EQ(model.previewRequest().settings, first.settings);
    EXPECT_EQ(model.previewRequest().sourceSize, first.sourceSize);
    EXPECT_EQ(model.previewRequest().timeline, first.timeline);
  }
}

// Holds the probe of the movie until the test lets it answer; never leaves it waiting.
struct ProbeGate {
  std::promise<void> opened;
  std::shared_future<void> answer = opened.get_future().share();
  bool isOpen = false;
  void open() {
    if (!std::exchange(isOpen, true)) opened.set_value();
  }
  ~ProbeGate() { open(); }
};

// The probe's answer reframes the zooms for the movie's shape, with or without an edit in
// between, as an edit made afterwards asks for them; the length is published once.
TEST(PreparedEditorWorkspaceTest, TheProbeAnswerAsksTheCompositorAsAnEditWould) {
  struct Case {
    const char* name;
    Size2D source;
    double movieSeconds;
    std::optional<ExportAspectPreset> storedAspect;
    bool editWhileProbing;  // the session changes before the answer is in
  };
  const double noLength = std::nan("");
  const Case cases[] = {
      {"length and size", {1920, 1080}, 9, std::nullopt, false},
      {"upright movie aligns the aspect", {1080, 1920}, 9, std::nullopt, false},
      {"stored aspect kept", {1080, 1920}, 9, ExportAspectPreset::square1x1, false},
      {"size without a length", {1080, 1920}, noLength, std::nullopt, false},
      {"edited meanwhile", {1080, 1920}, 9, std::nullopt, true},
      {"edited meanwhile, no length", {1920, 1080}, noLength, std::nullopt, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WorkspaceFixture fixture;
    fixture.media.durationSeconds = c.movieSeconds;
    fixture.media.videoTracks = {zividadaz::testing::videoTrack(static_cast<int>(c.source.width),
                                                                static_cast<int>(c.source.height))};
    EditsDocument edits;
    edits.timeline = zividadaz::testing::longRecordingTimeline(kTakeSeconds);
    edits.exportSettings.selectedAspect = c.storedAspect;
    PreparedEditorWorkspace prepared = fixture.prepare(zividadaz::testing::longRecordingEvents(kTakeSeconds), edits);
    auto gate = std::make_shared<ProbeGate>();
    prepared.services.probeMedia = [answer = gate->answer, probe = prepared.services.probeMedia](
                                       const std::filesystem::path& movie) {
      answer.wait();
      return probe(movie);
    };
    EditorWorkspaceModel model(std::move(prepared));
    if (c.editWhileProbing) {
      // Zooms closer: a plan from the session as opened would show the old zoom.
      model.mutateTimeline(
          [](TimelineModel& timeline) {
            for (ZoomSegment& segment : timeline.zoomTrack.segments) segment.scale = 1.4;
          },
          EditorWorkspaceModel::PreviewRebuild::rebuild);
    }
    int lengths = 0;
    QObject::connect(&model, &EditorWorkspaceModel::previewDurationChanged, [&] { ++lengths; });
    gate->open();
    ASSERT_TRUE(WorkspaceFixture::waitUntil([&] { return model.previewSourceSize().has_value(); }));
    ASSERT_EQ(model.mediaDuration().has_value(), std::isfinite(c.movieSeconds));
    EXPECT_EQ(lengths, std::isfinite(c.movieSeconds) ? 1 : 0);
    const std::string preset = model.selectedExportPresetID();
    const PreviewCompositorRequest answered = model.previewRequest();
    EXPECT_EQ(answered.sourceSize, c.source);
    EXPECT_EQ(answered.settings.aspect, model.selectedExportPreset().aspect);

    // An edit that changes nothing but asks the compositor again: the oracle.
    model.mutateTimeline([](TimelineModel&) {}, EditorWorkspaceModel::PreviewRebuild::rebuild);
    EXPECT_EQ(model.selectedExportPresetID(), preset);
    EXPECT_EQ(model.previewRequest().settings, answered.settings);
    EXPECT_EQ(model.previewRequest().timeline, answered.timeline);
  }
}

}  // namespace prepared_editor_workspace_test
}  // namespace zividadaz::app
