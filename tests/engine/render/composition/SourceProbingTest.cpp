#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <vector>

#include "engine/render/composition/ExportError.h"
#include "engine/render/composition/SourceProbing.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/TestClip.h"

namespace zividadaz {
namespace source_probing_test {

using namespace SourceProbing;
using media::MediaSourceInfo;
using media::probeMediaSource;
using testing::TemporaryFolder;
using testing::writeTestClip;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

TEST(SourceProbingTest, SourceSizeIsTheFirstTracksDisplayedSize) {
  TemporaryFolder folder;
  writeTestClip(folder / "portrait.mp4",
                {.width = 320, .height = 180, .durationSeconds = 0.2, .clockwiseRotationDegrees = 90});
  const MediaSourceInfo info = probeMediaSource(folder / "portrait.mp4");
  EXPECT_EQ(loadSourceSize(info.videoTracks), (Size2D{180, 320}));

  try {
    loadSourceSize({});
    FAIL() << "no video track must fail";
  } catch (const ExportError& error) {
    EXPECT_EQ(error.errorCase(), ExportErrorCase::exportFailed);
    EXPECT_STREQ(error.what(), "MP4 export failed.");
  }
}

TEST(SourceProbingTest, FrameRateRule) {
  struct Case {
    const char* name;
    double nominal;
    double minFrameDuration;
    double fallback;
    double rate;
  };
  const Case cases[] = {
      {"nominal", 29.97, 0, 30, 29.97},
      {"nominal capped", 1000, 0, 30, 240},
      {"nominal below 1 ignored", 0.5, 1.0 / 60, 30, 60},
      {"nominal 0 falls to the shortest frame", 0, 1.0 / 60, 30, 60},
      {"shortest frame capped", 0, 1.0 / 1000, 30, 240},
      {"shortest frame of 2 s: fallback", 0, 2, 25, 25},
      {"fallback raised to 1", 0, 2, 0.25, 1},
      {"NaN fallback", kNaN, 0, kNaN, 1},
      {"fallback is not capped", 0, 0, 500, 500},
      {"infinite nominal", kInfinity, kInfinity, 12, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_DOUBLE_EQ(
        frameRateFromTiming({.nominalRate = c.nominal, .minFrameDurationSeconds = c.minFrameDuration}, c.fallback),
        c.rate);
  }
}

TEST(SourceProbingTest, InferredRateOfMovies) {
  TemporaryFolder folder;
  writeTestClip(folder / "fast.mp4", {.framesPerSecond = 1000, .durationSeconds = 0.05, .withAudio = false});
  EXPECT_DOUBLE_EQ(inferredSourceFrameRate(probeMediaSource(folder / "fast.mp4"), 30), 240);
  writeTestClip(folder / "clip.mp4", {.framesPerSecond = 25, .durationSeconds = 0.4, .withAudio = false});
  EXPECT_DOUBLE_EQ(inferredSourceFrameRate(probeMediaSource(folder / "clip.mp4"), 30), 25);

  // No nominal rate: the shortest gap between the first frames answers.
  MediaSourceInfo unknownRate = probeMediaSource(folder / "clip.mp4");
  unknownRate.videoTracks.front().nominalFrameRate = 0;
  EXPECT_NEAR(inferredSourceFrameRate(unknownRate, 30), 25, 1e-9);

  writeTestClip(folder / "sound.m4a", {.durationSeconds = 0.2, .withVideo = false});
  const MediaSourceInfo soundOnly = probeMediaSource(folder / "sound.m4a");
  EXPECT_DOUBLE_EQ(inferredSourceFrameRate(soundOnly, 0.5), 1);
  EXPECT_DOUBLE_EQ(inferredSourceFrameRate(soundOnly, 50), 50);
}

TEST(SourceProbingTest, UnreadableMovieForTheShortestFrameIsLoggedAndFallsBack) {
  TemporaryFolder folder;
  writeTestClip(folder / "clip.mp4", {.durationSeconds = 0.2, .withAudio = false});
  MediaSourceInfo info = probeMediaSource(folder / "clip.mp4");
  info.videoTracks.front().nominalFrameRate = 0;
  std::filesystem::remove(info.file);
  ::testing::internal::CaptureStderr();
  EXPECT_DOUBLE_EQ(inferredSourceFrameRate(info, 24), 24);
  const std::string log = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("[ZividadazKit.FFmpegEffectBakingRenderer] inferredSourceFrameRate.loadMinFrameDuration error="),
            std::string::npos)
      << log;
}

constexpr std::int64_t kFrame = 2000;  // 1/60 s in ticks of 1/120000 s

// Times in ticks of 1/120000 s (so every interval is exact) from a list of intervals in ticks.
std::vector<std::int64_t> timesFrom(const std::vector<std::int64_t>& intervals) {
  std::vector<std::int64_t> times{0};
  for (const std::int64_t interval : intervals) times.push_back(times.back() + interval);
  return times;
}

TEST(SourceProbingTest, FrameIntervalTest) {
  constexpr AVRational kTimeBase{1, 120000};
  const auto steady = [](int count) { return std::vector<std::int64_t>(static_cast<std::size_t>(count), kFrame); };

  EXPECT_FALSE(hasVariableFrameIntervals(timesFrom(steady(60)), kTimeBase));
  // Jitter below half a millisecond (60 ticks) is no variation; above it is.
  std::vector<std::int64_t> jitter = steady(60);
  jitter[10] += 59;
  jitter[11] -= 59;
  EXPECT_FALSE(hasVariableFrameIntervals(timesFrom(jitter), kTimeBase));
  jitter[20] += 61;
  EXPECT_TRUE(hasVariableFrameIntervals(timesFrom(jitter), kTimeBase));
  // One dropped frame among the first 48 intervals.
  std::vector<std::int64_t> dropped = steady(60);
  dropped[30] = 2 * kFrame;
  EXPECT_TRUE(hasVariableFrameIntervals(timesFrom(dropped), kTimeBase));
  // The 49th interval is not looked at.
  std::vector<std::int64_t> late = steady(60);
  late[48] = 2 * kFrame;
  EXPECT_FALSE(hasVariableFrameIntervals(timesFrom(late), kTimeBase));
  late[47] = 2 * kFrame;
  EXPECT_TRUE(hasVariableFrameIntervals(timesFrom(late), kTimeBase));
  // A repeated time gives an interval of 0, skipped and not counted.
  std::vector<std::int64_t> repeated = steady(60);
  repeated[5] = 0;
  late = repeated;
  late[48] = 2 * kFrame;  // the 48th used interval now
  EXPECT_TRUE(hasVariableFrameIntervals(timesFrom(late), kTimeBase));
  EXPECT_FALSE(hasVariableFrameIntervals(timesFrom(repeated), kTimeBase));
  // Too few frames to tell.
  EXPECT_FALSE(hasVariableFrameIntervals(std::vector<std::int64_t>{0}, kTimeBase));
  EXPECT_FALSE(hasVariableFrameIntervals({}, kTimeBase));
}

TEST(SourceProbingTest, VariableTimingOfMovies) {
  struct Case {
    const char* name;
    testing::TestClipOptions options;
    bool variable;
  };
  const Case cases[] = {
      {"constant", {.framesPerSecond = 60, .durationSeconds = 1.5, .withAudio = false}, false},
      // Stored in decode order the times of reordered frames jump back and forth.
      {"constant with B-frames",
       {.framesPerSecond = 60, .durationSeconds = 1.5, .withAudio = false, .maxBFrames = 4},
       false},
      {"dropped frame",
       {.framesPerSecond = 60, .durationSeconds = 1.5, .withAudio = false, .droppedFrames = {20}},
       true},
      {"dropped frame with B-frames",
       {.framesPerSecond = 60, .durationSeconds = 1.5, .withAudio = false, .maxBFrames = 3, .droppedFrames = {20}},
       true},
      {"dropped after 48 intervals",
       {.framesPerSecond = 60, .durationSeconds = 1.5, .withAudio = false, .droppedFrames = {55}},
       false},
  };
  TemporaryFolder folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    writeTestClip(folder / "clip.mp4", c.options);
    const auto working = MediaComposition::wholeSource(probeMediaSource(folder / "clip.mp4"));
    EXPECT_EQ(sourceHasVariableFrameTiming(working), c.variable);
  }
}

TEST(SourceProbingTest, TimingOfATrimmedMovieStartsAtTheTrim) {
  TemporaryFolder folder;
  writeTestClip(
      folder / "clip.mp4",
      {.framesPerSecond = 60, .durationSeconds = 2, .withAudio = false, .maxBFrames = 2, .droppedFrames = {20}});
  const MediaSourceInfo info = probeMediaSource(folder / "clip.mp4");
  EXPECT_TRUE(sourceHasVariableFrameTiming(MediaComposition::wholeSource(info)));
  EXPECT_FALSE(sourceHasVariableFrameTiming(makeTrimmedComposition(info, {0.5, 2})));
  // A trim too short to show a difference.
  EXPECT_FALSE(sourceHasVariableFrameTiming(makeTrimmedComposition(info, {0.30, 0.34})));
}

TEST(SourceProbingTest, TimingWithoutVideoOrReadableMovieIsNotVariable) {
  TemporaryFolder folder;
  writeTestClip(folder / "sound.m4a", {.durationSeconds = 0.2, .withVideo = false});
  EXPECT_FALSE(sourceHasVariableFrameTiming(MediaComposition::wholeSource(probeMediaSource(folder / "sound.m4a"))));

  writeTestClip(folder / "clip.mp4", {.durationSeconds = 0.2, .withAudio = false});
  const auto working = MediaComposition::wholeSource(probeMediaSource(folder / "clip.mp4"));
  std::filesystem::remove(folder / "clip.mp4");
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(sourceHasVariableFrameTiming(working));
  const std::string log = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("[ZividadazKit.FFmpegEffectBakingRenderer] sourceHasVariableFrameTiming error="),
            std::string::npos)
      << log;
}

}  // namespace source_probing_test
}  // namespace zividadaz
