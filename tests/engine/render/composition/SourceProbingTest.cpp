#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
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

constexpr AVRational kMicroseconds{1, 1000000};

// Presentation times in microseconds from intervals in milliseconds.
std::vector<std::int64_t> timesFrom(const std::vector<double>& intervalsMs) {
  std::vector<std::int64_t> times{0};
  double sum = 0;
  for (const double interval : intervalsMs) {
    sum += interval;
    times.push_back(std::llround(sum * 1000));
  }
  return times;
}

// `count` grabs of a 60 fps capture, each stamped `offsetMs(i)` from its deadline, with the
// grabs in `missed` left out.
std::vector<std::int64_t> grabs(int count, const std::function<double(int)>& offsetMs, std::vector<int> missed = {}) {
  std::vector<std::int64_t> times;
  for (int i = 0; i < count; ++i) {
    if (std::find(missed.begin(), missed.end(), i) != missed.end()) continue;
    times.push_back(std::llround((i * 1000.0 / 60 + offsetMs(i)) * 1000));
  }
  return times;
}

std::vector<double> repeated(const std::vector<double>& cycle, std::size_t count) {
  std::vector<double> intervals;
  while (intervals.size() < count) intervals.push_back(cycle[intervals.size() % cycle.size()]);
  return intervals;
}

// A grab's lateness that looks random: up to `largestMs` either way.
std::function<double(int)> scattered(double largestMs) {
  return [largestMs](int i) { return largestMs * std::sin(i * 2.39996 + 0.5); };
}

TEST(SourceProbingTest, FramePaceRule) {
  struct Case {
    const char* name;
    std::vector<std::int64_t> times;
    bool variable;
  };
  const auto onTime = [](int) { return 0.0; };
  const auto alternating = [](double ms) { return [ms](int i) { return i % 2 == 0 ? ms : -ms; }; };
  const Case cases[] = {
      {"exact 60 fps", grabs(60, onTime), false},
      {"exact 24 fps", timesFrom(repeated({1000.0 / 24}, 60)), false},
      {"grabs 0.7 ms early and late in turn", grabs(60, alternating(0.7)), false},
      {"a take's first intervals under load",
       timesFrom([] {
         std::vector<double> intervals{19.91, 13.53, 18.33, 15.07, 16.61};
         const std::vector<double> steady = repeated({1000.0 / 60}, 55);
         intervals.insert(intervals.end(), steady.begin(), steady.end());
         return intervals;
       }()),
       false},
      {"grabs up to 2.4 ms off their deadlines", grabs(60, scattered(2.4)), false},
      {"one missed frame", grabs(60, onTime, {20}), false},
      {"missed frames, two in a row among them, with jitter", grabs(60, scattered(1.5), {3, 17, 18, 40}), false},
      {"a missed frame at the first interval", grabs(60, onTime, {1}), false},
      {"a few grabs far off their deadlines", grabs(60, [](int i) { return i == 10 || i == 30 || i == 31 ? 7.0 : 0.0; }),
       false},
      {"frames at an irregular pace", timesFrom(repeated({16.7, 25, 40, 11, 33.3, 21, 52, 8}, 60)), true},
      {"intervals anywhere from 8 to 40 ms",
       timesFrom([] {
         std::vector<double> intervals;
         for (int i = 0; i < 60; ++i) intervals.push_back(24 + 16 * std::sin(i * 7.31 + 1.3));
         return intervals;
       }()),
       true},
      {"grabs stamped up to 6 ms late, a tenth of them missed",
       grabs(60, [](int i) { return 3 + 3 * std::sin(i * 2.39996); }, {4, 9, 15, 21, 30, 41}), false},
      {"steady, then irregular", [] {
         std::vector<double> intervals = repeated({1000.0 / 60}, 30);
         const std::vector<double> irregular = repeated({9, 27, 13, 24, 40}, 18);
         intervals.insert(intervals.end(), irregular.begin(), irregular.end());
         return timesFrom(intervals);
       }(), true},
      {"irregular after the 48th interval", [] {
         std::vector<double> intervals = repeated({1000.0 / 60}, 48);
         const std::vector<double> irregular = repeated({9, 27, 13, 24, 40}, 30);
         intervals.insert(intervals.end(), irregular.begin(), irregular.end());
         return timesFrom(intervals);
       }(), false},
      {"repeated times are skipped", [&] {
         std::vector<std::int64_t> times = grabs(60, onTime);
         times.insert(times.begin() + 10, 3, times[10]);
         return times;
       }(), false},
      {"two frames", timesFrom({16.7}), false},
      {"one frame", std::vector<std::int64_t>{0}, false},
      {"no frame", std::vector<std::int64_t>{}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(hasVariableFrameIntervals(c.times, kMicroseconds), c.variable);
  }
}

// Frames off a 60 fps grid by up to 7 ms either way, so that their intervals follow no pace.
const std::vector<double> kIrregularOffsets{0, 0.005, -0.003, 0.007, 0.001, -0.006, 0.006, -0.001, 0.004, -0.007,
                                            0.002, -0.004, 0.007, -0.002, 0.003, -0.005};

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
      // A missed frame is a gap in a steady pace.
      {"dropped frame",
       {.framesPerSecond = 60, .durationSeconds = 1.5, .withAudio = false, .droppedFrames = {20}},
       false},
      {"dropped frames with B-frames",
       {.framesPerSecond = 60, .durationSeconds = 1.5, .withAudio = false, .maxBFrames = 3, .droppedFrames = {20, 33}},
       false},
      {"grabs stamped off their deadlines",
       {.framesPerSecond = 60, .durationSeconds = 1.5, .withAudio = false, .maxBFrames = 2,
        .frameTimeOffsetsSeconds = {0.0014, -0.0011, 0.0020, 0, -0.0016, 0.0007, 0.0006, -0.0017}},
       false},
      {"irregular pace",
       {.framesPerSecond = 60, .durationSeconds = 1.5, .withAudio = false,
        .frameTimeOffsetsSeconds = kIrregularOffsets},
       true},
  };
  TemporaryFolder folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    writeTestClip(folder / "clip.mp4", c.options);
    const auto working = MediaComposition::wholeSource(probeMediaSource(folder / "clip.mp4"));
    EXPECT_EQ(sourceHasVariableFrameTiming(working), c.variable);
  }
}

TEST(SourceProbingTest, TheFrameGridIsTheBaseRateOfASteadyPace) {
  struct Case {
    const char* name;
    double baseRate;
    FramePace pace;
    double grid;
  };
  const Case cases[] = {
      {"a take that missed frames keeps its capture rate", 60, {false, 0.01662}, 60},
      {"a steady movie", 25, {false, 0.04}, 25},
      {"variable pace", 60, {true, 0.01662}, 56.5},
      {"a base rate that is no frame of the pace", 90000, {false, 0.01662}, 56.5},
      {"a base rate that is no whole multiple of the pace", 90, {false, 0.01662}, 56.5},
      // A jittered take's stamps share a finer spacing than its frames: the grid is its capture rate.
      {"a base rate of twice the pace", 120, {false, 0.01662}, 60},
      {"a base rate of four times the pace", 240, {false, 0.01662}, 60},
      {"a base rate of eight times a 30 fps pace", 240, {false, 0.0334}, 30},
      {"unknown base rate", 0, {false, 0.01662}, 56.5},
      {"unknown pace", 60, {false, 0}, 56.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    media::VideoTrackInfo track;
    track.baseFrameRate = c.baseRate;
    EXPECT_DOUBLE_EQ(frameGridRate(track, c.pace, 56.5), c.grid);
  }
  // A movie that missed frames: its average falls below its rate, its base rate stays.
  TemporaryFolder folder;
  writeTestClip(folder / "clip.mov", {.framesPerSecond = 60, .durationSeconds = 1, .withAudio = false,
                                      .droppedFrames = {5, 6, 7, 20, 21, 33, 40, 41, 42, 50},
                                      .frameTimeOffsetsSeconds = {0.0012, 0, 0.0021, 0.0004}});
  const MediaSourceInfo info = probeMediaSource(folder / "clip.mov");
  const FramePace pace = probeFramePace(MediaComposition::wholeSource(info));
  EXPECT_FALSE(pace.variable);
  EXPECT_NEAR(pace.frameDurationSeconds, 1.0 / 60, 0.001);
  EXPECT_LT(inferredSourceFrameRate(info, 30), 58);
  EXPECT_DOUBLE_EQ(frameGridRate(info.videoTracks.front(), pace, inferredSourceFrameRate(info, 30)), 60);
}

TEST(SourceProbingTest, TimingOfATrimmedMovieStartsAtTheTrim) {
  // Irregular for its first half second (30 frames), steady after it.
  std::vector<double> offsets(120, 0.0);
  for (std::size_t i = 0; i < 30; ++i) offsets[i] = kIrregularOffsets[i % kIrregularOffsets.size()];
  TemporaryFolder folder;
  writeTestClip(folder / "clip.mp4", {.framesPerSecond = 60, .durationSeconds = 2, .withAudio = false,
                                      .maxBFrames = 2, .frameTimeOffsetsSeconds = offsets});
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
