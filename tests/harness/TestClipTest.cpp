// The clip writer makes what ffprobe and our own index reader agree on.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/Ffprobe.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/TestClip.h"

namespace zividadaz::testing {
namespace test_clip_test {

TEST(TestClipTest, WrittenClipHasItsFramesSizeToneAndIndexPattern) {
  TemporaryFolder folder;
  const auto file = folder / "clip.mp4";
  writeTestClip(file, {.width = 320, .height = 180, .framesPerSecond = 25, .durationSeconds = 2.0});

  const auto probe = probeMedia(file, /*countFrames=*/true);
  const auto* video = firstStream(probe, "video");
  const auto* audio = firstStream(probe, "audio");
  ASSERT_NE(video, nullptr);
  ASSERT_NE(audio, nullptr);
  EXPECT_EQ(video->at("codec_name"), "h264");
  EXPECT_EQ(video->at("width"), 320);
  EXPECT_EQ(video->at("height"), 180);
  EXPECT_EQ(video->at("nb_read_frames"), "50");
  EXPECT_EQ(video->at("avg_frame_rate"), "25/1");
  EXPECT_EQ(audio->at("codec_name"), "aac");
  EXPECT_EQ(audio->at("sample_rate"), "48000");
  EXPECT_EQ(audio->at("channels"), 2);
  EXPECT_NEAR(std::stod(probe["format"]["duration"].get<std::string>()), 2.0, 0.05);

  const auto indices = readFrameIndices(file);
  ASSERT_EQ(indices.size(), 50u);
  for (int i = 0; i < 50; ++i) {
    EXPECT_EQ(indices[static_cast<std::size_t>(i)], i) << "frame " << i;
  }
}

TEST(TestClipTest, AudioOnlyClipHasNoVideoStream) {
  TemporaryFolder folder;
  const auto file = folder / "tone.m4a";
  writeTestClip(file, {.durationSeconds = 0.5, .withVideo = false, .sampleRate = 44100, .channels = 1});
  const auto probe = probeMedia(file);
  EXPECT_EQ(firstStream(probe, "video"), nullptr);
  const auto* audio = firstStream(probe, "audio");
  ASSERT_NE(audio, nullptr);
  EXPECT_EQ(audio->at("sample_rate"), "44100");
  EXPECT_EQ(audio->at("channels"), 1);
}

}  // namespace test_clip_test
}  // namespace zividadaz::testing
