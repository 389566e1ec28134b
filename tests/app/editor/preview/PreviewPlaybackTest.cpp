// Playing the preview: where playback starts, how the ticker follows the player's clock (or the
// monotonic one), where it stops, and the movie's metadata.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <limits>

#include "app/editor/workspace/EditorWorkspaceModel.h"
#include "tests/app/editor/WorkspaceFixture.h"
#include "tests/support/ProjectFixtures.h"
#include "tests/support/TestClip.h"

namespace zividadaz::app {
namespace preview_playback_test {

using zividadaz::testing::editsWithZoom;
using zividadaz::testing::eventsUntil;
using zividadaz::testing::WorkspaceFixture;

TEST(PreviewPlaybackTest, PlayingFromTheEndOrBeforeTheTrimRewindsToTheStart) {
  struct Case {
    const char* name;
    std::optional<ClipTimeRange> trim;
    double playhead;
    double expectedStart;
  };
  const Case cases[] = {
      {"at the end", std::nullopt, 6, 0},
      {"inside", std::nullopt, 2.5, 2.5},
      {"before the trim", ClipTimeRange{2, 5}, 0, 2},
      {"at the trim end", ClipTimeRange{2, 5}, 5, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WorkspaceFixture fixture;
    EditsDocument edits;
    edits.timeline.trimRange = c.trim;
    const auto model = fixture.open(eventsUntil(6), edits);
    model->setPreviewPlayhead(c.playhead);
    model->togglePreviewPlayback();
    EXPECT_TRUE(model->isPreviewPlaying());
    EXPECT_EQ(model->previewPlayhead(), c.expectedStart);
    EXPECT_TRUE(fixture.player->playing);
    EXPECT_EQ(fixture.player->seeks.back(), c.expectedStart);
    model->togglePreviewPlayback();
    EXPECT_FALSE(model->isPreviewPlaying());
    EXPECT_FALSE(fixture.player->playing);
  }
}

TEST(PreviewPlaybackTest, ThePlayheadFollowsThePlayersClockAndLandsExactlyOnTheEnd) {
  WorkspaceFixture fixture;
  EditsDocument edits;
  edits.timeline.trimRange = ClipTimeRange{1, 4};
  const auto model = fixture.open(eventsUntil(6), edits);
  fixture.player->clock = 1;
  model->togglePreviewPlayback();
  ASSERT_EQ(model->previewPlayhead(), 1);

  fixture.player->clock = 2.5;
  ASSERT_TRUE(WorkspaceFixture::waitUntil([&] { return model->previewPlayhead() == 2.5; }));
  EXPECT_TRUE(model->isPreviewPlaying());

  fixture.player->clock = 100;  // past the trim end
  ASSERT_TRUE(WorkspaceFixture::waitUntil([&] { return !model->isPreviewPlaying(); }));
  EXPECT_EQ(model->previewPlayhead(), model->playbackEndTime());
  EXPECT_EQ(model->previewPlayhead(), 4);
  EXPECT_FALSE(fixture.player->playing);
}

TEST(PreviewPlaybackTest, WithoutAPlayerClockThePlayheadRunsOnTheMonotonicClock) {
  WorkspaceFixture fixture;
  fixture.withMovie = false;
  const auto model = fixture.open(eventsUntil(3));
  model->setPreviewPlayhead(1);
  model->togglePreviewPlayback();
  *fixture.now += std::chrono::milliseconds(500);
  ASSERT_TRUE(WorkspaceFixture::waitUntil([&] { return model->previewPlayhead() == 1.5; }));

  // A scrub while playing restarts the count where it lands.
  model->setPreviewPlayhead(0.25);
  *fixture.now += std::chrono::milliseconds(250);
  ASSERT_TRUE(WorkspaceFixture::waitUntil([&] { return model->previewPlayhead() == 0.5; }));

  *fixture.now += std::chrono::seconds(10);
  ASSERT_TRUE(WorkspaceFixture::waitUntil([&] { return !model->isPreviewPlaying(); }));
  EXPECT_EQ(model->previewPlayhead(), 3);
}

TEST(PreviewPlaybackTest, PausingStopsTheTicker) {
  WorkspaceFixture fixture;
  fixture.withMovie = false;
  const auto model = fixture.open(eventsUntil(3));
  model->togglePreviewPlayback();
  model->pausePreview();
  *fixture.now += std::chrono::seconds(1);
  // Nothing moves the playhead any more; give a ticker the time to prove it wrong.
  WorkspaceFixture::runEventsFor(std::chrono::milliseconds(150));
  EXPECT_EQ(model->previewPlayhead(), 0);
}

TEST(PreviewPlaybackTest, MovieMetadataSetsTheSourceSizeWhereItMakesSense) {
  struct Case {
    const char* name;
    std::vector<media::VideoTrackInfo> tracks;
    double duration;
    std::optional<Size2D> expectedSize;
    double expectedDuration;
  };
  media::VideoTrackInfo turned = zividadaz::testing::videoTrack(1920, 1080);
  turned.transform = {0, 1, -1, 0};  // a quarter turn
  const Case cases[] = {
      {"no video", {}, 12, std::nullopt, 12},
      {"turned a quarter", {turned}, 12, Size2D{1080, 1920}, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WorkspaceFixture fixture;
    fixture.media.durationSeconds = c.duration;
    fixture.media.videoTracks = c.tracks;
    const auto model = fixture.open(eventsUntil(8));
    ASSERT_TRUE(WorkspaceFixture::waitUntil([&] { return model->mediaDuration().has_value(); }));
    EXPECT_EQ(model->previewSourceSize(), c.expectedSize);
    EXPECT_DOUBLE_EQ(model->previewDuration(), c.expectedDuration);
  }
}

TEST(PreviewPlaybackTest, TheMoviesAnswerKeepsTheCapabilitiesAndBackgroundsTheOpeningFound) {
  WorkspaceFixture fixture;
  fixture.media.durationSeconds = 12;
  fixture.media.videoTracks.push_back(zividadaz::testing::videoTrack(1920, 1080));
  const std::filesystem::path wallpaper = fixture.root() / "Wallpapers" / "dunes.png";
  zividadaz::testing::writeText(wallpaper, "png");
  const auto model = fixture.open(eventsUntil(8));
  const int asked = fixture.capability->exportQuestions.load();
  // Gone from the folder after the opening: only a second walk would drop it.
  std::filesystem::remove(wallpaper);

  ASSERT_TRUE(WorkspaceFixture::waitUntil([&] { return model->mediaDuration().has_value(); }));
  EXPECT_EQ(fixture.capability->exportQuestions.load(), asked);
  const auto& assets = model->framingBackgroundAssets();
  EXPECT_TRUE(std::any_of(assets.begin(), assets.end(), [](const FramingBackgroundAsset& asset) {
    return asset.id == "discovered:Wallpapers/dunes.png";
  }));
  EXPECT_DOUBLE_EQ(model->previewDuration(), 12);
}

TEST(PreviewPlaybackTest, AMovieLengthThatIsNoLengthIsIgnored) {
  for (const double duration : {std::nan(""), 0.0, -3.0, std::numeric_limits<double>::infinity()}) {
    SCOPED_TRACE(duration);
    WorkspaceFixture fixture;
    fixture.media.durationSeconds = duration;
    fixture.media.videoTracks.push_back(zividadaz::testing::videoTrack(1080, 1920));
    const auto model = fixture.open(eventsUntil(8));
    ASSERT_TRUE(WorkspaceFixture::waitUntil([&] { return model->previewSourceSize().has_value(); }));
    EXPECT_FALSE(model->mediaDuration().has_value());
    EXPECT_DOUBLE_EQ(model->previewDuration(), 8);
    // The size alone still aligns the export preset to the picture.
    EXPECT_EQ(model->selectedExportPreset().aspect, ExportAspectPreset::vertical9x16);
  }
}

TEST(PreviewPlaybackTest, AMovieThatCannotBeProbedIsLoggedAndChangesNothing) {
  WorkspaceFixture fixture;
  fixture.probeFailure = "Invalid data found when processing input";
  ::testing::internal::CaptureStderr();
  const auto model = fixture.open(eventsUntil(8));
  const bool probed = WorkspaceFixture::waitUntil([&] { return *fixture.probes > 0; });
  WorkspaceFixture::runEventsFor(std::chrono::milliseconds(200));
  const std::string log = ::testing::internal::GetCapturedStderr();
  ASSERT_TRUE(probed);
  EXPECT_NE(log.find("[ZividadazApp.EditorWorkspaceModel] updatePreviewMediaMetadata.loadDuration "
                     "error=Invalid data found when processing input mediaPath=" +
                     (fixture.root() / "screen.mov").string() + " stack="),
            std::string::npos)
      << log;
  EXPECT_FALSE(model->previewSourceSize().has_value());
  EXPECT_FALSE(model->mediaDuration().has_value());
  EXPECT_DOUBLE_EQ(model->previewDuration(), 8);
}

TEST(PreviewPlaybackTest, TheMoviesOwnProbeReadsARotatedClip) {
  WorkspaceFixture fixture;
  fixture.useRealProbe = true;
  zividadaz::testing::writeTestClip(fixture.root() / "screen.mov",
                         {.width = 320, .height = 180, .durationSeconds = 2.0, .clockwiseRotationDegrees = 90});
  fixture.withMovie = false;
  const auto model = fixture.open(eventsUntil(1));
  ASSERT_TRUE(WorkspaceFixture::waitUntil([&] { return model->mediaDuration().has_value(); }));
  EXPECT_EQ(model->previewSourceSize(), (Size2D{180, 320}));
  EXPECT_NEAR(model->previewDuration(), 2, 0.05);
}

}  // namespace preview_playback_test
}  // namespace zividadaz::app
