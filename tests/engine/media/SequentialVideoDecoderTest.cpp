#include <gtest/gtest.h>

#include "engine/media/MediaSourceInfo.h"
#include "engine/media/MediaTime.h"
#include "engine/media/SequentialVideoDecoder.h"
#include "tests/support/DamagedMedia.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/TestClip.h"

namespace zividadaz::media {
namespace sequential_video_decoder_test {

using testing::TemporaryFolder;
using testing::TestClipOptions;
using testing::writeTestClip;

int indexShown(SequentialVideoDecoder& decoder, double seconds) {
  const AVFrame& picture = decoder.frameAt(ticksFromSeconds(seconds, decoder.timeBase()));
  return testing::readFrameIndex(picture.data[0], picture.linesize[0], picture.width);
}

class SequentialVideoDecoderTest : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    // 6 s at 10 fps with a keyframe every second: far enough for seeks ahead.
    writeTestClip(folder_ / "clip.mp4",
                  {.framesPerSecond = 10, .durationSeconds = 6, .withAudio = true, .maxBFrames = GetParam()});
    info_ = probeMediaSource(folder_ / "clip.mp4");
  }

  SequentialVideoDecoder open() const {
    return SequentialVideoDecoder(info_.file, info_.videoTracks.front().streamIndex, 1);
  }

  TemporaryFolder folder_;
  MediaSourceInfo info_;
};

TEST_P(SequentialVideoDecoderTest, ShowsTheFrameStartingAtOrBeforeEachTime) {
  SequentialVideoDecoder decoder = open();
  struct Case {
    double seconds;
    int index;
  };
  // Forward steps, steps back within the window, a jump ahead and one far back.
  const Case cases[] = {{0, 0},    {0.05, 0}, {0.1, 1},   {0.19, 1}, {0.35, 3}, {1.0, 10}, {0.95, 9},
                        {1.7, 17}, {3.0, 30}, {5.95, 59}, {7.0, 59}, {0.0, 0},  {-1.0, 0}, {2.26, 22}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    EXPECT_EQ(indexShown(decoder, c.seconds), c.index);
  }
}

TEST_P(SequentialVideoDecoderTest, SeeksOnlyBackPastItsWindowOrFarAhead) {
  SequentialVideoDecoder decoder = open();
  for (int frame = 0; frame < 20; ++frame) indexShown(decoder, frame / 10.0);
  EXPECT_EQ(decoder.seekCount(), 0u);
  indexShown(decoder, 1.75);  // a step back within the window
  indexShown(decoder, 3.5);   // less than 2 s ahead: decoded on
  EXPECT_EQ(decoder.seekCount(), 0u);
  indexShown(decoder, 5.9);  // more than 2 s ahead
  EXPECT_EQ(decoder.seekCount(), 1u);
  indexShown(decoder, 1.0);  // back past the window
  EXPECT_EQ(decoder.seekCount(), 2u);
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutBFrames, SequentialVideoDecoderTest, ::testing::Values(0, 3));

TEST(SequentialVideoDecoderErrorTest, DamagedPicturesThrowTheDecodersErrorAndIntactOnesStillDecode) {
  TemporaryFolder folder;
  writeTestClip(folder / "clip.mp4",
                {.framesPerSecond = 10, .durationSeconds = 3, .withAudio = false, .damagedFromFrame = 20});
  const MediaSourceInfo info = probeMediaSource(folder / "clip.mp4");
  SequentialVideoDecoder decoder(info.file, info.videoTracks.front().streamIndex, 1);
  EXPECT_EQ(indexShown(decoder, 1.0), 10);
  // Frame 19 standing in for the damaged ones would freeze the movie unnoticed.
  EXPECT_THROW(indexShown(decoder, 2.5), FfmpegError);
  // Known to be damaged from there on: a later request fails without decoding up to it again.
  const std::size_t seeks = decoder.seekCount();
  EXPECT_THROW(decoder.frameAt(ticksFromSeconds(2.8, decoder.timeBase())), FfmpegError);
  EXPECT_EQ(decoder.seekCount(), seeks);
  // Before the damage every picture is still there.
  EXPECT_EQ(indexShown(decoder, 0.5), 5);
  EXPECT_EQ(indexShown(decoder, 1.9), 19);

  writeTestClip(folder / "broken.mp4",
                {.framesPerSecond = 10, .durationSeconds = 1, .withAudio = false, .damagedFromFrame = 0});
  const MediaSourceInfo broken = probeMediaSource(folder / "broken.mp4");
  SequentialVideoDecoder nothing(broken.file, broken.videoTracks.front().streamIndex, 1);
  EXPECT_THROW(nothing.frameAt(0), FfmpegError);
  EXPECT_THROW(nothing.frameAt(5), FfmpegError);
  EXPECT_EQ(nothing.seekCount(), 0u);

  // Damage the decoder itself refuses fails as such on every request past it, so an export
  // knows another attempt is futile.
  writeTestClip(folder / "refused.mp4", {.framesPerSecond = 10, .durationSeconds = 3, .withAudio = false});
  ASSERT_GT(testing::damagePacketsFrom(folder / "refused.mp4", testing::DamagedStream::video, 2.0), 0);
  const MediaSourceInfo refused = probeMediaSource(folder / "refused.mp4");
  SequentialVideoDecoder refusing(refused.file, refused.videoTracks.front().streamIndex, 1);
  EXPECT_EQ(indexShown(refusing, 1.5), 15);
  EXPECT_THROW(indexShown(refusing, 2.5), DamagedMediaError);
  EXPECT_THROW(indexShown(refusing, 2.8), DamagedMediaError);
}

TEST(SequentialVideoDecoderErrorTest, AStreamWhoseDataStopsBeforeItsIndexFailsPastTheCutAtOnce) {
  // A movie copied in part: its index lists 6 s of frames, its data stops about half-way.
  TemporaryFolder folder;
  const std::filesystem::path file = folder / "half.mp4";
  writeTestClip(file, {.framesPerSecond = 10, .durationSeconds = 6, .withAudio = true, .indexFirst = true});
  std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
  const MediaSourceInfo info = probeMediaSource(file);
  SequentialVideoDecoder decoder(info.file, info.videoTracks.front().streamIndex, 1);

  int lastShown = -1;
  double failedAt = -1;
  for (int frame = 0; frame < 60 && failedAt < 0; ++frame) {
    try {
      lastShown = indexShown(decoder, frame / 10.0);
    } catch (const FfmpegError&) {
      failedAt = frame / 10.0;
    }
  }
  ASSERT_GT(failedAt, 0.5) << "the frames before the cut decode";
  EXPECT_LT(failedAt, 5.5) << "the frames past the cut are not answered with the last one";
  EXPECT_GT(lastShown, 0);
  // Requests far past the cut, which would seek back and decode up to it again, fail at once.
  const std::size_t seeks = decoder.seekCount();
  for (double seconds : {failedAt + 0.1, 5.0, 5.9}) {
    EXPECT_THROW(decoder.frameAt(ticksFromSeconds(seconds, decoder.timeBase())), FfmpegError) << seconds;
  }
  EXPECT_EQ(decoder.seekCount(), seeks);
  EXPECT_EQ(indexShown(decoder, 0.3), 3);
}

TEST(SequentialVideoDecoderErrorTest, AStreamThatIsNoVideoIsRefused) {
  TemporaryFolder folder;
  writeTestClip(folder / "clip.mp4", {.durationSeconds = 0.5});
  const MediaSourceInfo info = probeMediaSource(folder / "clip.mp4");
  EXPECT_THROW(SequentialVideoDecoder(info.file, info.audioTracks.front().streamIndex, 1), FfmpegError);
  EXPECT_THROW(SequentialVideoDecoder(info.file, 7, 1), FfmpegError);
}

}  // namespace sequential_video_decoder_test
}  // namespace zividadaz::media
