#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <string>
#include <thread>

#include "engine/capture/writer/StreamAssetWriterSink.h"
#include "engine/capture/writer/StreamAssetWriterSinkError.h"
#include "engine/capture/model/XcbStreamCaptureError.h"
#include "tests/support/CaptureSamples.h"
#include "tests/support/Ffprobe.h"
#include "tests/support/ProcessRunner.h"
#include "tests/support/TemporaryFolder.h"

namespace zividadaz {
namespace stream_asset_writer_sink_test {

using testing::audioBlock;
using testing::firstStream;
using testing::probeMedia;
using testing::screenSample;
using testing::TemporaryFolder;

// Offers a sample again while the encoder queue is full, so a test's movie holds every picture
// whatever the machine's speed.
void appendEvery(StreamAssetWriterSink& sink, const ScreenSample& sample) {
  for (;;) {
    const std::uint64_t dropped = sink.droppedVideoFrames();
    sink.appendVideo(sample);
    if (sink.droppedVideoFrames() == dropped) return;
    std::this_thread::yield();
  }
}

double number(const nlohmann::json& stream, const char* key) {
  return std::stod(stream.value(key, std::string("nan")));
}

// The decoded pictures of `file` as 8-bit grey, one byte per pixel, read by the ffmpeg tool.
std::string decodedLuma(const std::filesystem::path& file) {
  const testing::ProcessOutput output =
      testing::runProcess({"ffmpeg", "-v", "error", "-i", file.string(), "-f", "rawvideo", "-pix_fmt", "gray", "-"});
  EXPECT_EQ(output.exitCode, 0) << output.standardError;
  EXPECT_EQ(output.standardError, "");
  return output.standardOutput;
}

TEST(StreamAssetWriterSinkTest, SixtyFramesASecondForTwoSecondsMakeATwoSecondBt709Movie) {
  TemporaryFolder folder;
  const auto file = folder / "screen.mov";
  StreamAssetWriterSink sink(file, 320, 180, true);
  for (int frame = 0; frame < 120; ++frame) {
    appendEvery(sink, screenSample(320, 180, 100.0 + frame / 60.0, static_cast<std::uint8_t>(frame)));
    if (frame % 2 == 0) sink.appendAudio(audioBlock(100.0 + frame / 60.0, 1600));
  }
  sink.finish();

  const nlohmann::json probe = probeMedia(file, true);
  ASSERT_TRUE(probe.is_object());
  EXPECT_NE(probe["format"].value("format_name", "").find("mov"), std::string::npos);
  const nlohmann::json* video = firstStream(probe, "video");
  ASSERT_NE(video, nullptr);
  EXPECT_EQ(video->value("codec_name", ""), "h264");
  EXPECT_EQ(video->value("pix_fmt", ""), "yuv420p");
  EXPECT_EQ(video->value("color_space", ""), "bt709");
  EXPECT_EQ(video->value("color_primaries", ""), "bt709");
  EXPECT_EQ(video->value("color_transfer", ""), "bt709");
  EXPECT_EQ(video->value("color_range", ""), "tv");
  EXPECT_EQ(video->value("nb_read_frames", ""), "120");
  EXPECT_NEAR(number(*video, "duration"), 2.0, 0.02);
  const nlohmann::json* audio = firstStream(probe, "audio");
  ASSERT_NE(audio, nullptr);
  EXPECT_EQ(audio->value("codec_name", ""), "aac");
  EXPECT_EQ(audio->value("channels", 0), 2);
  EXPECT_EQ(audio->value("sample_rate", ""), "48000");
  EXPECT_NEAR(number(*audio, "duration"), 2.0, 0.05);
}

TEST(StreamAssetWriterSinkTest, AMovieWithoutPicturesGetsOneBlackFrameOfAtLeastTwoByTwo) {
  struct Case {
    int width, height, movieWidth, movieHeight;
  };
  const Case cases[] = {{0, 0, 2, 2}, {1, 1, 2, 2}, {1, 7, 2, 8}, {64, 36, 64, 36}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    TemporaryFolder folder;
    const auto file = folder / "screen.mov";
    StreamAssetWriterSink sink(file, c.width, c.height, false);
    EXPECT_EQ(sink.width(), c.width);
    // A sample that carries no picture starts nothing and writes nothing.
    ScreenSample idle;
    idle.pts = 5;
    sink.appendVideo(idle);
    sink.finish();
    const nlohmann::json probe = probeMedia(file, true);
    const nlohmann::json* video = firstStream(probe, "video");
    ASSERT_NE(video, nullptr);
    EXPECT_EQ(video->value("width", 0), c.movieWidth);
    EXPECT_EQ(video->value("height", 0), c.movieHeight);
    EXPECT_EQ(video->value("nb_read_frames", ""), "1");
    EXPECT_EQ(number(*video, "start_time"), 0.0);
    // Read back as full-range grey, limited-range black is 0.
    const std::string luma = decodedLuma(file);
    EXPECT_EQ(luma.size(), static_cast<std::size_t>(c.movieWidth * c.movieHeight));
    EXPECT_EQ(std::count(luma.begin(), luma.end(), '\0'), static_cast<std::ptrdiff_t>(luma.size()));
  }
}

TEST(StreamAssetWriterSinkTest, OddSizesArePaddedToEvenOnes) {
  TemporaryFolder folder;
  const auto file = folder / "screen.mov";
  StreamAssetWriterSink sink(file, 1001, 601, false);
  for (int frame = 0; frame < 3; ++frame) appendEvery(sink, screenSample(1001, 601, frame / 30.0));
  sink.finish();
  const nlohmann::json probe = probeMedia(file, true);
  const nlohmann::json* video = firstStream(probe, "video");
  ASSERT_NE(video, nullptr);
  EXPECT_EQ(video->value("width", 0), 1002);
  EXPECT_EQ(video->value("height", 0), 602);
  EXPECT_EQ(video->value("nb_read_frames", ""), "3");
}

TEST(StreamAssetWriterSinkTest, SoundBeforeTheFirstPictureStartsTheMovie) {
  TemporaryFolder folder;
  const auto file = folder / "screen.mov";
  StreamAssetWriterSink sink(file, 64, 36, true);
  for (int block = 0; block < 50; ++block) sink.appendAudio(audioBlock(10.0 + block * 0.02, 960, AV_SAMPLE_FMT_FLTP));
  for (int frame = 0; frame < 30; ++frame) appendEvery(sink, screenSample(64, 36, 10.5 + frame / 60.0));
  sink.finish();
  const nlohmann::json probe = probeMedia(file);
  const nlohmann::json* video = firstStream(probe, "video");
  const nlohmann::json* audio = firstStream(probe, "audio");
  ASSERT_NE(video, nullptr);
  ASSERT_NE(audio, nullptr);
  // Both tracks start at zero: the first picture is shown from there until the second one,
  // which comes half a second in.
  EXPECT_EQ(number(*video, "start_time"), 0.0);
  EXPECT_EQ(number(*audio, "start_time"), 0.0);
  EXPECT_NEAR(number(*video, "duration"), 1.0, 0.02);
  EXPECT_NEAR(number(*audio, "duration"), 1.0, 0.03);
}

TEST(StreamAssetWriterSinkTest, TheFallbackFrameOfASoundOnlyRecordingSitsAtItsStart) {
  TemporaryFolder folder;
  const auto file = folder / "screen.mov";
  StreamAssetWriterSink sink(file, 64, 36, true);
  // Mono packed blocks are taken too.
  for (int block = 0; block < 50; ++block)
    sink.appendAudio(audioBlock(500.0 + block * 0.02, 960, AV_SAMPLE_FMT_FLT, 1));
  sink.finish();
  const nlohmann::json probe = probeMedia(file, true);
  const nlohmann::json* video = firstStream(probe, "video");
  const nlohmann::json* audio = firstStream(probe, "audio");
  ASSERT_NE(video, nullptr);
  ASSERT_NE(audio, nullptr);
  EXPECT_EQ(video->value("nb_read_frames", ""), "1");
  EXPECT_EQ(number(*video, "start_time"), 0.0);
  EXPECT_NEAR(number(*audio, "duration"), 1.0, 0.05);
}

TEST(StreamAssetWriterSinkTest, FinishAndCancelActOnceAndLaterSamplesAreIgnored) {
  TemporaryFolder folder;
  {
    const auto file = folder / "finished.mov";
    StreamAssetWriterSink sink(file, 64, 36, true);
    appendEvery(sink, screenSample(64, 36, 1.0));
    sink.finish();
    const auto size = std::filesystem::file_size(file);
    sink.finish();
    sink.cancel();
    sink.appendVideo(screenSample(64, 36, 2.0));
    sink.appendAudio(audioBlock(2.0, 960));
    EXPECT_EQ(std::filesystem::file_size(file), size);
    EXPECT_EQ(firstStream(probeMedia(file, true), "video")->value("nb_read_frames", ""), "1");
  }
  {
    const auto file = folder / "cancelled.mov";
    StreamAssetWriterSink sink(file, 64, 36, false);
    appendEvery(sink, screenSample(64, 36, 1.0));
    sink.cancel();
    sink.cancel();
    EXPECT_NO_THROW(sink.finish());
    sink.appendVideo(screenSample(64, 36, 2.0));
  }
}

TEST(StreamAssetWriterSinkTest, SoundIsIgnoredWithoutAnAudioInputAndUnusableBlocksAreCounted) {
  TemporaryFolder folder;
  const auto file = folder / "screen.mov";
  {
    StreamAssetWriterSink sink(file, 64, 36, false);
    EXPECT_FALSE(sink.hasAudioInput());
    sink.appendAudio(audioBlock(1.0, 960));
    sink.finish();
    EXPECT_EQ(firstStream(probeMedia(file), "audio"), nullptr);
  }
  StreamAssetWriterSink sink(folder / "other.mov", 64, 36, true);
  sink.appendAudio(audioBlock(1.0, 960, AV_SAMPLE_FMT_FLT, 2, 44100));
  sink.appendAudio(audioBlock(1.0, 960, AV_SAMPLE_FMT_FLT, 6));
  EXPECT_EQ(sink.droppedAudioBlocks(), 2u);
}

TEST(StreamAssetWriterSinkTest, AFileThatCannotBeCreatedFailsAtCreation) {
  TemporaryFolder folder;
  std::ofstream(folder / "plain-file") << "not a folder";
  EXPECT_THROW(StreamAssetWriterSink(folder / "plain-file" / "screen.mov", 64, 36, false), media::FfmpegError);
}

TEST(StreamAssetWriterSinkTest, AnAbsurdSizeIsRefusedAsARejectedVideoInput) {
  TemporaryFolder folder;
  try {
    StreamAssetWriterSink sink(folder / "screen.mov", 100000, 100000, false);
    FAIL() << "no error";
  } catch (const XcbStreamCaptureError& error) {
    EXPECT_EQ(error.errorCase(), XcbStreamCaptureErrorCase::writerFailed);
    EXPECT_STREQ(error.what(),
                 "Failed to finalize captured media: The operation could not be completed. "
                 "(StreamAssetWriterSinkError error 0.)");
  }
  EXPECT_FALSE(std::filesystem::exists(folder / "screen.mov"));
}

TEST(StreamAssetWriterSinkTest, SamplesFinishAndCancelMayMeetFromSeveralThreads) {
  for (int round = 0; round < 3; ++round) {
    TemporaryFolder folder;
    StreamAssetWriterSink sink(folder / "screen.mov", 96, 54, true);
    std::atomic<bool> go = false;
    std::jthread samples([&] {
      while (!go) std::this_thread::yield();
      for (int frame = 0; frame < 200; ++frame) {
        sink.appendVideo(screenSample(96, 54, frame / 60.0));
        sink.appendAudio(audioBlock(frame / 60.0, 800));
      }
    });
    std::jthread finisher([&] {
      while (!go) std::this_thread::yield();
      try {
        sink.finish();
      } catch (const std::exception&) {
      }
    });
    std::jthread canceller([&] {
      while (!go) std::this_thread::yield();
      sink.cancel();
    });
    go = true;
  }
}

}  // namespace stream_asset_writer_sink_test
}  // namespace zividadaz
