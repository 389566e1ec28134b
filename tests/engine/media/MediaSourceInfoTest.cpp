#include <gtest/gtest.h>

#include <fstream>

#include "engine/media/FfmpegHandles.h"
#include "engine/media/MediaSourceInfo.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/TestClip.h"

namespace zividadaz::media {
namespace media_source_info_test {

using testing::TemporaryFolder;
using testing::TestClipOptions;
using testing::writeTestClip;

TEST(MediaSourceInfoTest, DescribesTracksDurationAndRate) {
  TemporaryFolder folder;
  writeTestClip(folder / "clip.mp4", {.width = 320, .height = 180, .framesPerSecond = 30, .durationSeconds = 2.0});
  const MediaSourceInfo info = probeMediaSource(folder / "clip.mp4");
  ASSERT_EQ(info.videoTracks.size(), 1u);
  ASSERT_EQ(info.audioTracks.size(), 1u);
  EXPECT_NEAR(info.durationSeconds, 2.0, 0.05);
  const VideoTrackInfo& video = info.videoTracks.front();
  EXPECT_EQ(video.width, 320);
  EXPECT_EQ(video.height, 180);
  EXPECT_DOUBLE_EQ(video.nominalFrameRate, 30);
  EXPECT_EQ(video.transform, DisplayTransform{});
  EXPECT_DOUBLE_EQ(video.displayedWidth(), 320);
  EXPECT_DOUBLE_EQ(video.displayedHeight(), 180);
  EXPECT_EQ(info.audioTracks.front().sampleRate, 48000);
  EXPECT_EQ(info.audioTracks.front().channels, 2);
}

TEST(MediaSourceInfoTest, DisplayedSizeCorrectsPixelShapeThenTurns) {
  struct Case {
    int rotation;
    AVRational pixelShape;
    double width;
    double height;
    int quarterTurns;
  };
  const Case cases[] = {
      {90, {1, 1}, 180, 320, 1},          {180, {1, 1}, 320, 180, 2},          {270, {1, 1}, 180, 320, 3},
      {0, {4, 3}, 320 * 4.0 / 3, 180, 0}, {90, {4, 3}, 180, 320 * 4.0 / 3, 1},
  };
  TemporaryFolder folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rotation);
    SCOPED_TRACE(c.pixelShape.num);
    const auto file = folder / "clip.mp4";
    writeTestClip(file, {.durationSeconds = 0.2,
                         .withAudio = false,
                         .clockwiseRotationDegrees = c.rotation,
                         .sampleAspectRatio = c.pixelShape});
    const MediaSourceInfo info = probeMediaSource(file);
    ASSERT_EQ(info.videoTracks.size(), 1u);
    const VideoTrackInfo& video = info.videoTracks.front();
    EXPECT_NEAR(video.displayedWidth(), c.width, 1e-9);
    EXPECT_NEAR(video.displayedHeight(), c.height, 1e-9);
    EXPECT_EQ(video.transform.clockwiseQuarterTurns(), c.quarterTurns);
  }
}

TEST(MediaSourceInfoTest, QuarterTurnsRoundToTheNearestQuarter) {
  EXPECT_EQ((DisplayTransform{0.996, 0.087, -0.087, 0.996}).clockwiseQuarterTurns(), 0);  // 5 degrees
  EXPECT_EQ((DisplayTransform{0.5, 0.866, -0.866, 0.5}).clockwiseQuarterTurns(), 1);      // 60 degrees
  EXPECT_EQ((DisplayTransform{-1, 0, 0, -1}).clockwiseQuarterTurns(), 2);
  EXPECT_EQ((DisplayTransform{0, -1, 1, 0}).clockwiseQuarterTurns(), 3);
  EXPECT_EQ((DisplayTransform{0, 0, 0, 0}).clockwiseQuarterTurns(), 0);
}

TEST(MediaSourceInfoTest, AudioOnlyMovieHasNoVideoTrack) {
  TemporaryFolder folder;
  writeTestClip(folder / "sound.m4a", {.durationSeconds = 0.5, .withVideo = false});
  const MediaSourceInfo info = probeMediaSource(folder / "sound.m4a");
  EXPECT_TRUE(info.videoTracks.empty());
  EXPECT_EQ(info.audioTracks.size(), 1u);
}

TEST(MediaSourceInfoTest, WhatIsNotAMovieThrows) {
  TemporaryFolder folder;
  std::ofstream(folder / "notes.mp4") << "not a movie at all";
  EXPECT_THROW(probeMediaSource(folder / "notes.mp4"), FfmpegError);
  EXPECT_THROW(probeMediaSource(folder / "missing.mp4"), FfmpegError);
}

}  // namespace media_source_info_test
}  // namespace zividadaz::media
