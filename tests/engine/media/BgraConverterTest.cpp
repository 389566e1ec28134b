#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/media/BgraConverter.h"
#include "engine/media/SequentialVideoDecoder.h"
#include "tests/support/ProcessRunner.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/TestClip.h"

namespace zividadaz::media {
namespace bgra_converter_test {

using testing::TemporaryFolder;
using testing::writeTestClip;

// A 16×16 4:2:0 picture of one colour.
FramePtr solidPicture(int y, int u, int v, AVPixelFormat format = AV_PIX_FMT_YUV420P) {
  FramePtr picture(av_frame_alloc());
  picture->format = format;
  picture->width = 16;
  picture->height = 16;
  checkFfmpeg(av_frame_get_buffer(picture.get(), 0), "buffer");
  const int levels[3] = {y, u, v};
  for (int plane = 0; plane < 3; ++plane) {
    const int rows = plane == 0 ? 16 : 8;
    for (int row = 0; row < rows; ++row) {
      std::fill_n(picture->data[plane] + row * picture->linesize[plane], rows,
                  static_cast<std::uint8_t>(levels[plane]));
    }
  }
  return picture;
}

VideoTrackInfo squareTrack(int width, int height) {
  VideoTrackInfo track;
  track.width = width;
  track.height = height;
  return track;
}

TEST(BgraConverterTest, UsesBt709UnlessThePictureNamesItsMatrixAndKeepsItsRange) {
  struct Case {
    const char* name;
    int y, u, v;
    AVColorSpace colorspace;
    AVColorRange range;
    int blue, green, red;
  };
  // Green as BT.709 limited range codes it; read as BT.601 its red would be about 20.
  const Case cases[] = {
      {"white, limited", 235, 128, 128, AVCOL_SPC_UNSPECIFIED, AVCOL_RANGE_MPEG, 255, 255, 255},
      {"black, limited", 16, 128, 128, AVCOL_SPC_UNSPECIFIED, AVCOL_RANGE_UNSPECIFIED, 0, 0, 0},
      {"green, untagged", 173, 42, 26, AVCOL_SPC_UNSPECIFIED, AVCOL_RANGE_MPEG, 0, 255, 0},
      {"green, BT.709", 173, 42, 26, AVCOL_SPC_BT709, AVCOL_RANGE_MPEG, 0, 255, 0},
      {"green codes, tagged BT.601", 173, 42, 26, AVCOL_SPC_SMPTE170M, AVCOL_RANGE_MPEG, 9, 255, 20},
      {"16, full range", 16, 128, 128, AVCOL_SPC_BT709, AVCOL_RANGE_JPEG, 16, 16, 16},
  };
  BgraConverter converter(squareTrack(16, 16));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FramePtr picture = solidPicture(c.y, c.u, c.v);
    picture->colorspace = c.colorspace;
    picture->color_range = c.range;
    VideoFrame frame = VideoFrame::allocate(16, 16);
    converter.convert(*picture, frame);
    const std::uint8_t* pixel = frame.row(8) + 8 * 4;
    EXPECT_NEAR(pixel[0], c.blue, 3);
    EXPECT_NEAR(pixel[1], c.green, 3);
    EXPECT_NEAR(pixel[2], c.red, 3);
    EXPECT_EQ(pixel[3], 255);
  }
  // A JPEG-style format is full range whatever the tag says.
  FramePtr picture = solidPicture(16, 128, 128, AV_PIX_FMT_YUVJ420P);
  VideoFrame frame = VideoFrame::allocate(16, 16);
  converter.convert(*picture, frame);
  EXPECT_NEAR(frame.row(0)[0], 16, 1);
}

// A 4:4:4 picture of one colour, `width` wide and 9 rows high.
FramePtr solid444Picture(int width, int y, int u, int v) {
  FramePtr picture(av_frame_alloc());
  picture->format = AV_PIX_FMT_YUV444P;
  picture->width = width;
  picture->height = 9;
  checkFfmpeg(av_frame_get_buffer(picture.get(), 0), "buffer");
  const int levels[3] = {y, u, v};
  for (int plane = 0; plane < 3; ++plane) {
    for (int row = 0; row < 9; ++row) {
      std::fill_n(picture->data[plane] + row * picture->linesize[plane], width, static_cast<std::uint8_t>(levels[plane]));
    }
  }
  return picture;
}

TEST(BgraConverterTest, EveryPictureOfAFourFourFourOddWidthStreamKeepsItsMatrix) {
  // swscale changes its own flags for such sources, so a context looked up by flags was made
  // afresh per picture and, landing at the old address, kept swscale's BT.601 default.
  BgraConverter converter(squareTrack(17, 9));
  VideoFrame frame = VideoFrame::allocate(17, 9);
  for (int i = 0; i < 300; ++i) {
    SCOPED_TRACE(i);
    // Green as BT.709 codes it, untagged; every 50th picture names BT.601 (its red reads ~20).
    FramePtr picture = solid444Picture(17, 173, 42, 26);
    const bool tagged601 = i % 50 == 49;
    picture->colorspace = tagged601 ? AVCOL_SPC_SMPTE170M : AVCOL_SPC_UNSPECIFIED;
    picture->color_range = AVCOL_RANGE_MPEG;
    converter.convert(*picture, frame);
    const std::uint8_t* pixel = frame.row(4) + 8 * 4;
    ASSERT_NEAR(pixel[2], tagged601 ? 20 : 0, 3);
    ASSERT_NEAR(pixel[1], 255, 3);
  }
}

TEST(BgraConverterTest, ScalesNonSquarePixelsToTheDisplayedWidth) {
  VideoTrackInfo track = squareTrack(16, 16);
  track.sampleAspectRatio = {3, 2};
  BgraConverter converter(track);
  EXPECT_EQ(converter.outputWidth(), 24);
  EXPECT_EQ(converter.outputHeight(), 16);
  track.transform = {0, 1, -1, 0};
  BgraConverter turned(track);
  EXPECT_EQ(turned.outputWidth(), 16);
  EXPECT_EQ(turned.outputHeight(), 24);
  FramePtr picture = solidPicture(235, 128, 128);
  VideoFrame frame = VideoFrame::allocate(16, 24);
  turned.convert(*picture, frame);
  EXPECT_NEAR(frame.row(23)[15 * 4], 255, 1);
}

TEST(BgraConverterTest, TurnsClockwiseByQuarters) {
  // 3 wide, 2 high; each pixel holds its own number.
  VideoFrame source = VideoFrame::allocate(3, 2);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 3; ++x) {
      const std::uint32_t value = static_cast<std::uint32_t>(y * 3 + x);
      std::memcpy(source.row(y) + x * 4, &value, 4);
    }
  }
  const auto pixels = [](const VideoFrame& frame) {
    std::string text;
    for (int y = 0; y < frame.height(); ++y) {
      for (int x = 0; x < frame.width(); ++x) text += static_cast<char>('0' + frame.row(y)[x * 4]);
      text += '/';
    }
    return text;
  };
  // 012     30      54     25
  // 345 →   41  or  210 or 14
  //         52             03
  VideoFrame quarter = VideoFrame::allocate(2, 3);
  turnBgra(source, 1, quarter);
  EXPECT_EQ(pixels(quarter), "30/41/52/");
  VideoFrame half = VideoFrame::allocate(3, 2);
  turnBgra(source, 2, half);
  EXPECT_EQ(pixels(half), "543/210/");
  VideoFrame threeQuarters = VideoFrame::allocate(2, 3);
  turnBgra(source, 3, threeQuarters);
  EXPECT_EQ(pixels(threeQuarters), "25/14/03/");
}

// The frame the ffmpeg program shows for the first frame of `file` (it applies the display
// matrix too), as BGRA bytes.
std::string firstFrameByFfmpeg(const std::filesystem::path& file) {
  const testing::ProcessOutput output = testing::runProcess(
      {"ffmpeg", "-v", "error", "-i", file.string(), "-frames:v", "1", "-f", "rawvideo", "-pix_fmt", "bgra", "-"});
  EXPECT_EQ(output.exitCode, 0) << output.standardError;
  return output.standardOutput;
}

TEST(BgraConverterTest, TurnedTracksMatchTheFfmpegProgram) {
  TemporaryFolder folder;
  for (const int degrees : {90, 180, 270}) {
    SCOPED_TRACE(degrees);
    const auto file = folder / "turned.mp4";
    writeTestClip(
        file,
        {.width = 160, .height = 96, .durationSeconds = 0.2, .withAudio = false, .clockwiseRotationDegrees = degrees});
    const MediaSourceInfo info = probeMediaSource(file);
    const VideoTrackInfo& track = info.videoTracks.front();
    SequentialVideoDecoder decoder(file, track.streamIndex, 1);
    BgraConverter converter(track);
    VideoFrame frame = VideoFrame::allocate(converter.outputWidth(), converter.outputHeight());
    converter.convert(decoder.frameAt(0), frame);

    const std::string expected = firstFrameByFfmpeg(file);
    ASSERT_EQ(expected.size(), static_cast<std::size_t>(frame.width() * frame.height() * 4));
    int worst = 0;
    for (int y = 0; y < frame.height(); ++y) {
      for (int x = 0; x < frame.width() * 4; ++x) {
        const int theirs = static_cast<std::uint8_t>(expected[static_cast<std::size_t>(y * frame.width() * 4 + x)]);
        worst = std::max(worst, std::abs(theirs - frame.row(y)[x]));
      }
    }
    // Grey pictures: the colour matrix plays no part, only rounding does.
    EXPECT_LE(worst, 2);
  }
}

}  // namespace bgra_converter_test
}  // namespace zividadaz::media
