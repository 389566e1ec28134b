#include "engine/capture/coordinator/FFmpegCaptureMediaProbe.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

#include "engine/media/FfmpegHandles.h"
#include "engine/support/storage/Files.h"
#include "tests/support/Ffprobe.h"
#include "tests/support/ProcessRunner.h"
#include "tests/support/ProjectFixtures.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/TestClip.h"

namespace zividadaz {
namespace f_fmpeg_capture_media_probe_test {

// The container's duration as ffprobe, an independent reader, reports it.
double probedDuration(const std::filesystem::path& file) {
  const auto probe = testing::probeMedia(file);
  return std::stod(probe["format"]["duration"].get<std::string>());
}

TEST(FFmpegCaptureMediaProbeTest, ReportsDurationAndTrackKinds) {
  testing::TemporaryFolder folder;
  const struct {
    const char* name;
    testing::TestClipOptions clip;
    bool video;
    bool audio;
  } cases[] = {
      {"movie.mov", {.width = 128, .height = 72, .durationSeconds = 2}, true, true},
      {"silent.mov", {.width = 128, .height = 72, .durationSeconds = 1.5, .withAudio = false}, true, false},
      {"voice.m4a", {.durationSeconds = 3.25, .withVideo = false, .channels = 1}, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto file = folder / c.name;
    testing::writeTestClip(file, c.clip);
    const CaptureMediaInfo info = FFmpegCaptureMediaProbe().mediaInfo(file);
    EXPECT_NEAR(info.duration, probedDuration(file), 1e-6);
    EXPECT_NEAR(info.duration, c.clip.durationSeconds, 0.05);
    EXPECT_EQ(info.hasVideoTrack, c.video);
    EXPECT_EQ(info.hasAudioTrack, c.audio);
  }
}

TEST(FFmpegCaptureMediaProbeTest, CoverPictureIsNoVideoTrack) {
  testing::TemporaryFolder folder;
  const auto file = folder / "with-cover.m4a";
  const auto made = testing::runProcess({"ffmpeg", "-v", "error", "-y", "-f", "lavfi", "-i", "sine=duration=1", "-f",
                                         "lavfi", "-i", "color=c=red:s=64x64:d=0.04", "-map", "0:a", "-map", "1:v",
                                         "-frames:v", "1", "-c:a", "aac", "-c:v", "png", "-disposition:v:0",
                                         "attached_pic", file.string()});
  ASSERT_EQ(made.exitCode, 0) << made.standardError;
  const CaptureMediaInfo info = FFmpegCaptureMediaProbe().mediaInfo(file);
  EXPECT_FALSE(info.hasVideoTrack);
  EXPECT_TRUE(info.hasAudioTrack);
  EXPECT_NEAR(info.duration, 1.0, 0.05);
}

TEST(FFmpegCaptureMediaProbeTest, WhatIsNoMediaFileFails) {
  testing::TemporaryFolder folder;
  testing::writeText(folder / "notes.mov", "these are not the frames you are looking for");
  EXPECT_THROW(FFmpegCaptureMediaProbe().mediaInfo(folder / "notes.mov"), media::FfmpegError);
  EXPECT_THROW(FFmpegCaptureMediaProbe().mediaInfo(folder / "missing.mov"), FileError);
  EXPECT_THROW(FFmpegCaptureMediaProbe().mediaInfo(folder.path()), FileError);
  // A pipe would block the read until a writer came; it is refused instead.
  ASSERT_EQ(::mkfifo((folder / "pipe.mov").c_str(), 0600), 0);
  EXPECT_THROW(FFmpegCaptureMediaProbe().mediaInfo(folder / "pipe.mov"), FileError);
}

}  // namespace f_fmpeg_capture_media_probe_test
}  // namespace zividadaz
