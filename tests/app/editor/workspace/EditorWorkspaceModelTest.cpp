// The workspace's published state: what a refresh publishes from the session, the inspector
// track, history, preview settings, the take's length and the playhead's clamps.
#include "app/editor/workspace/EditorWorkspaceModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>

#include "app/editor/inspector/regions/RegionEdits.h"
#include "app/editor/session/FramingBackgroundCatalog.h"
#include "engine/planning/CameraAnimator.h"
#include "tests/app/editor/SignalRecorder.h"
#include "tests/app/editor/WorkspaceFixture.h"
#include "tests/support/EventFixtures.h"
#include "tests/support/ProjectFixtures.h"

namespace zividadaz::app {
namespace editor_workspace_model_test {

using zividadaz::testing::editsWithZoom;
using zividadaz::testing::eventsUntil;
using zividadaz::testing::SignalRecorder;
using zividadaz::testing::WorkspaceFixture;

TEST(EditorWorkspaceModelTest, PublishesTheSessionsStateAfterConstruction) {
  WorkspaceFixture fixture;
  EditsDocument edits = editsWithZoom(1, 3);
  edits.timeline.cropTrack.region = CropRegion::make({0.1, 0.1, 0.5, 0.5});
  zividadaz::testing::writeText(fixture.root() / "Backgrounds" / "beach.png", "png");
  const auto model = fixture.open(eventsUntil(4), edits);

  EXPECT_EQ(model->packageURL(), fixture.root());
  EXPECT_EQ(model->zoomSegments(), edits.timeline.zoomTrack.segments);
  EXPECT_EQ(model->cropRegion(), edits.timeline.cropTrack.region);
  EXPECT_EQ(model->framingBackgroundAssets().size(), 8u);  // seven built in, one discovered
  EXPECT_EQ(model->framingBackgroundAssets().back().id, "discovered:Backgrounds/beach.png");
  EXPECT_FALSE(model->canUndo());
  EXPECT_DOUBLE_EQ(model->previewDuration(), 4);
  EXPECT_EQ(model->trimRange(), (ClipTimeRange{0, 4}));
  EXPECT_DOUBLE_EQ(model->trimmedDuration(), 4);
  EXPECT_FALSE(model->isTrimActive());
  EXPECT_EQ(model->previewPlayhead(), 0);
  EXPECT_EQ(model->previewRequest().timeline.cropTrack.region, edits.timeline.cropTrack.region);
  EXPECT_EQ(model->exportPresets().size(), 5u);
  EXPECT_EQ(model->selectedExportPreset().aspect, ExportAspectPreset::horizontal16x9);
  EXPECT_FALSE(model->hasCustomizedExportPreset());
  EXPECT_NE(model->previewPlayer(), nullptr);
  EXPECT_EQ(fixture.player->movie, fixture.root() / "screen.mov");
}

TEST(EditorWorkspaceModelTest, WithoutAMovieThereIsNoPlayerAndNoProbe) {
  WorkspaceFixture fixture;
  fixture.withMovie = false;
  const auto model = fixture.open(eventsUntil(2));
  EXPECT_EQ(model->previewPlayer(), nullptr);
  EXPECT_FALSE(model->previewSourceSize().has_value());
  EXPECT_DOUBLE_EQ(model->previewDuration(), 2);
  EXPECT_EQ(*fixture.probes, 0);
}

TEST(EditorWorkspaceModelTest, InspectorTrackFallsBackToZoomAndTheSameTrackPublishesNothing) {
  WorkspaceFixture fixture;
  fixture.inspector = InspectorState{"zoom"};
  const auto model = fixture.open();
  EXPECT_EQ(model->selectedInspectorTrack(), "Zoom");  // the names are compared exactly

  model->setInspectorTrack(std::string("Camera PiP"));
  EXPECT_EQ(model->selectedInspectorTrack(), "Camera PiP");
  EXPECT_EQ(model->sessionModel().inspector().selectedTrack, "Camera PiP");
  EXPECT_FALSE(model->canUndo());  // not an undo step

  model->setInspectorTrack(QStringLiteral("Foo"));
  EXPECT_EQ(model->selectedInspectorTrack(), "Zoom");

  SignalRecorder published(*model);
  model->setInspectorTrack(std::string("Zoom"));
  model->setInspectorTrack(std::string("Foo"));
  EXPECT_EQ(published.total(), 0);

  // Another module edits nothing: only the choice is announced, so the views of the edits are
  // not worked through again on every switch.
  model->setInspectorTrack(std::string("Framing"));
  EXPECT_EQ(published.count("selectedInspectorTrackChanged"), 1);
  EXPECT_EQ(published.total(), 1);
  EXPECT_EQ(model->sessionModel().inspector().selectedTrack, "Framing");
}

TEST(EditorWorkspaceModelTest, UndoAndRedoWithoutHistoryPublishNothing) {
  WorkspaceFixture fixture;
  const auto model = fixture.open();
  SignalRecorder published(*model);
  model->undo();
  model->redo();
  EXPECT_EQ(published.total(), 0);
}

TEST(EditorWorkspaceModelTest, AnEditIsOneUndoStepAndEveryFieldIsPublishedAgain) {
  WorkspaceFixture fixture;
  const auto model = fixture.open(eventsUntil(4));
  SignalRecorder published(*model);
  const CropRegion crop = CropRegion::make({0.2, 0.2, 0.5, 0.5});
  model->mutateTimeline([&](TimelineModel& timeline) { timeline.cropTrack.region = crop; },
                        EditorWorkspaceModel::PreviewRebuild::rebuild);
  EXPECT_EQ(model->cropRegion(), crop);
  EXPECT_TRUE(model->canUndo());
  // Unchanged fields are published too.
  for (const char* signal : {"cropRegionChanged", "zoomSegmentsChanged", "framingBackgroundAssetsChanged",
                             "canUndoChanged", "selectedExportPresetIDChanged", "previewPlayheadChanged"}) {
    EXPECT_GE(published.count(signal), 1) << signal;
  }
  EXPECT_EQ(published.count("brandKitPresetsChanged"), 0);
  EXPECT_EQ(published.count("isPreviewPlayingChanged"), 0);

  model->undo();
  EXPECT_EQ(model->cropRegion(), CropRegion::fullFrame());
  EXPECT_TRUE(model->canRedo());
  model->redo();
  EXPECT_EQ(model->cropRegion(), crop);
}

// An edit changes neither the machine nor the package's folders, so it asks and lists nothing
// again; the framing inspector's refresh lists what another program added or removed.
TEST(EditorWorkspaceModelTest, AnEditAsksNothingAgainAndARefreshListsThePackagesPicturesAsTheyAreNow) {
  WorkspaceFixture fixture;
  const auto model = fixture.open(eventsUntil(4));
  const int asked = fixture.capability->exportQuestions.load();
  const std::size_t offered = model->framingBackgroundAssets().size();
  zividadaz::testing::writeText(fixture.root() / "Backgrounds" / "outside.png", "png");

  model->setFramingPadding(12);
  model->undo();
  EXPECT_EQ(fixture.capability->exportQuestions.load(), asked);
  EXPECT_EQ(model->framingBackgroundAssets().size(), offered);

  model->refreshFramingBackgroundAssets();
  EXPECT_EQ(model->framingBackgroundAssets().size(), offered + 1);
  std::filesystem::remove(fixture.root() / "Backgrounds" / "outside.png");
  model->refreshFramingBackgroundAssets();
  EXPECT_EQ(model->framingBackgroundAssets().size(), offered);
  EXPECT_EQ(fixture.capability->exportQuestions.load(), asked);
}

TEST(EditorWorkspaceModelTest, AutomaticZoomsRefreshEvenWhenNothingIsAdded) {
  WorkspaceFixture fixture;
  const auto model = fixture.open(eventsUntil(4));  // no clicks
  SignalRecorder published(*model);
  RegionEdits(*model).generateAutoZooms();
  EXPECT_TRUE(model->zoomSegments().empty());
  EXPECT_FALSE(model->canUndo());
  EXPECT_EQ(published.count("zoomSegmentsChanged"), 1);
}

TEST(EditorWorkspaceModelTest, GeneratedZoomsEndByTheMoviesEnd) {
  WorkspaceFixture fixture;
  fixture.media.durationSeconds = 5;
  // A click 0.7 s before the movie's end.
  const auto model = fixture.open(EventTimeline::make({zividadaz::testing::mouseClick(4.3, 0)}, {}, {}));
  ASSERT_TRUE(WorkspaceFixture::waitUntil([&] { return model->mediaDuration().has_value(); }));
  RegionEdits(*model).generateAutoZooms();
  ASSERT_EQ(model->zoomSegments().size(), 1u);
  EXPECT_NEAR(model->zoomSegments()[0].startTime, 4.05, 1e-9);
  EXPECT_EQ(model->zoomSegments()[0].endTime, 5);
  EXPECT_DOUBLE_EQ(model->previewDuration(), 5);
}

TEST(EditorWorkspaceModelTest, PreviewSettingsAskTheCompositorAgainOnlyOnAChange) {
  WorkspaceFixture fixture;
  const auto model = fixture.open(eventsUntil(2));
  const auto pictureSize = [&] {
    const render::PreviewRenderSettings& settings = model->previewRequest().settings;
    return Size2D{static_cast<double>(settings.width), static_cast<double>(settings.height)};
  };
  EXPECT_EQ(pictureSize(), (Size2D{1920, 1080}));
  EXPECT_EQ(model->previewRequest().settings.blurMode, MotionBlurQualityMode::export_);

  model->setPreviewHalfResolution(true);
  EXPECT_EQ(pictureSize(), (Size2D{960, 540}));
  EXPECT_TRUE(model->sessionModel().previewPerformance().halfResolution);
  EXPECT_FALSE(model->canUndo());

  SignalRecorder published(*model);
  model->setPreviewHalfResolution(true);
  EXPECT_EQ(published.total(), 0);

  model->setPreviewReduceBlurWhileScrubbing(true);
  EXPECT_EQ(model->previewRequest().settings.blurMode, MotionBlurQualityMode::preview);
  EXPECT_EQ(pictureSize(), (Size2D{960, 540}));
}

TEST(EditorWorkspaceModelTest, PreviewRateBelowOneOrNotFiniteCountsAsOne) {
  struct Case {
    double fps;
    double expected;
  };
  for (const Case c : {Case{30, 30}, Case{0.5, 1}, Case{std::nan(""), 1},
                       Case{std::numeric_limits<double>::infinity(), 1}, Case{-std::numeric_limits<double>::infinity(), 1}}) {
    SCOPED_TRACE(c.fps);
    WorkspaceFixture fixture;
    fixture.previewFPS = c.fps;
    const auto model = fixture.open(eventsUntil(2));
    EXPECT_EQ(model->previewFPS(), c.expected);
    EXPECT_EQ(model->previewRequest().settings.framesPerSecond, c.expected);
  }
}

TEST(EditorWorkspaceModelTest, TakeLengthIsTheMoviesOnceItIsKnown) {
  // Until the movie tells its length the take lasts as long as its events and edits reach; a zoom
  // or an event past the movie's end does not make it longer.
  struct Case {
    double movieSeconds;
    double zoomEnd;
    double expectedBefore;
  };
  for (const Case c : {Case{12, 6, 8}, Case{5, 6, 8}, Case{7.93, 8.22, 8.22}}) {
    SCOPED_TRACE(c.movieSeconds);
    WorkspaceFixture fixture;
    fixture.media.durationSeconds = c.movieSeconds;
    const auto model = fixture.open(eventsUntil(8), editsWithZoom(c.zoomEnd - 1, c.zoomEnd));
    EXPECT_DOUBLE_EQ(model->previewDuration(), c.expectedBefore);
    ASSERT_TRUE(WorkspaceFixture::waitUntil([&] { return model->mediaDuration().has_value(); }));
    EXPECT_DOUBLE_EQ(model->previewDuration(), c.movieSeconds);
  }
}

TEST(EditorWorkspaceModelTest, AShorterTakeMovesThePlayheadToItsEndAndATrimHoldsIt) {
  WorkspaceFixture fixture;
  const auto model = fixture.open(eventsUntil(4), editsWithZoom(1, 10));
  model->setPreviewPlayhead(9);
  EXPECT_EQ(model->previewPlayhead(), 9);

  // Removing the zoom that made the take 10 s long leaves it at the last event.
  model->mutateTimeline([](TimelineModel& timeline) { timeline.zoomTrack.segments.clear(); },
                        EditorWorkspaceModel::PreviewRebuild::rebuild);
  EXPECT_DOUBLE_EQ(model->previewDuration(), 4);
  EXPECT_EQ(model->previewPlayhead(), 4);
  EXPECT_EQ(fixture.player->seeks.back(), 4);

  model->mutateTimeline([](TimelineModel& timeline) { timeline.trimRange = ClipTimeRange{1, 3}; },
                        EditorWorkspaceModel::PreviewRebuild::keep);
  EXPECT_TRUE(model->isTrimActive());
  EXPECT_EQ(model->previewPlayhead(), 3);
  EXPECT_EQ(fixture.player->playbackEnd, 3);
  EXPECT_DOUBLE_EQ(model->trimmedDuration(), 2);
  EXPECT_DOUBLE_EQ(model->playbackEndTime(), 3);

  // A scrub is not held to the trim.
  model->setPreviewPlayhead(0.5);
  EXPECT_EQ(model->previewPlayhead(), 0.5);
}

TEST(EditorWorkspaceModelTest, ScrubbingClampsToTheTakeAndTheCurrentTimeDoesNothing) {
  WorkspaceFixture fixture;
  const auto model = fixture.open(eventsUntil(6));
  model->setPreviewPlayhead(2);
  model->setPreviewPlayhead(-1);
  EXPECT_EQ(model->previewPlayhead(), 0);
  EXPECT_EQ(fixture.player->seeks.back(), 0);
  model->setPreviewPlayhead(11);
  EXPECT_EQ(model->previewPlayhead(), 6);
  EXPECT_EQ(fixture.player->seeks.back(), 6);

  const std::size_t seeks = fixture.player->seeks.size();
  SignalRecorder published(*model);
  model->setPreviewPlayhead(6);
  EXPECT_EQ(published.total(), 0);
  EXPECT_EQ(fixture.player->seeks.size(), seeks);
}

// The compositor is asked for the zooms reframed for the chosen aspect.
TEST(EditorWorkspaceModelTest, TheCompositorFollowsTheZoomsReframedForTheChosenAspect) {
  WorkspaceFixture fixture;
  fixture.media.durationSeconds = 4;
  fixture.media.videoTracks.push_back(zividadaz::testing::videoTrack(1920, 1080));
  const auto model = fixture.open(eventsUntil(4), editsWithZoom(0, 4));
  ASSERT_TRUE(WorkspaceFixture::waitUntil([&] { return model->mediaDuration().has_value(); }));

  const auto cameraAt = [&](double time, ExportAspectPreset aspect) {
    const TimelineModel reframed = model->sessionModel().prepareReframedTimeline({1920, 1080}, aspect);
    return CameraAnimator::make({}).transform(time, reframed.zoomTrack);
  };
  const auto askedCameraAt = [&](double time) {
    return CameraAnimator::make({}).transform(time, model->previewRequest().timeline.zoomTrack);
  };
  EXPECT_EQ(askedCameraAt(2), cameraAt(2, ExportAspectPreset::horizontal16x9));
  EXPECT_EQ(model->previewRequest().settings.aspect, ExportAspectPreset::horizontal16x9);

  model->setExportAspect(ExportAspectPreset::vertical9x16);
  EXPECT_EQ(model->selectedExportPreset().aspect, ExportAspectPreset::vertical9x16);
  EXPECT_EQ(model->previewRequest().settings.aspect, ExportAspectPreset::vertical9x16);
  EXPECT_EQ(askedCameraAt(2), cameraAt(2, ExportAspectPreset::vertical9x16));
  EXPECT_NE(cameraAt(2, ExportAspectPreset::vertical9x16), cameraAt(2, ExportAspectPreset::horizontal16x9));
}

}  // namespace editor_workspace_model_test
}  // namespace zividadaz::app
