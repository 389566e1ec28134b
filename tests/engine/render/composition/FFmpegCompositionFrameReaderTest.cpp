// Reading a composition's pictures as BGRA: a picture asked for again shares the pixels it was
// converted into, while every other picture gets its own.
#include "engine/render/composition/FFmpegCompositionFrameReader.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/media/MediaSourceInfo.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/TestClip.h"

namespace zividadaz {
namespace ffmpeg_composition_frame_reader_test {

int indexOf(const media::VideoFrame& image) {
  return testing::readBgraFrameIndex(image.data(), image.stride(), image.width());
}

TEST(FFmpegCompositionFrameReaderTest, APictureAskedForAgainIsConvertedOnce) {
  testing::TemporaryFolder folder;
  testing::writeTestClip(folder / "clip.mp4",
                         {.framesPerSecond = 30, .durationSeconds = 1, .withAudio = false, .maxBFrames = 2});
  const MediaComposition composition = MediaComposition::wholeSource(media::probeMediaSource(folder / "clip.mp4"));
  FFmpegCompositionFrameReader reader(composition, framePoolFor(composition));

  // Two output frames at 60 per second show source picture 3; the next one shows picture 4.
  const CompositionFrameReading::Frame first = reader.frameAt(6.0 / 60);
  const CompositionFrameReading::Frame again = reader.frameAt(7.0 / 60);
  const CompositionFrameReading::Frame next = reader.frameAt(8.0 / 60);
  EXPECT_EQ(indexOf(first.image), 3);
  EXPECT_EQ(again.image.data(), first.image.data());
  EXPECT_NEAR(again.actualTimeSeconds, 3.0 / 30, 1e-9);
  EXPECT_EQ(indexOf(next.image), 4);
  EXPECT_NE(next.image.data(), first.image.data());

  // Back to an earlier picture: converted anew, the one handed out before left as it was.
  const CompositionFrameReading::Frame back = reader.frameAt(2.0 / 30);
  EXPECT_EQ(indexOf(back.image), 2);
  EXPECT_NE(back.image.data(), next.image.data());
  EXPECT_EQ(indexOf(next.image), 4);
  EXPECT_EQ(indexOf(first.image), 3);
}

}  // namespace ffmpeg_composition_frame_reader_test
}  // namespace zividadaz
