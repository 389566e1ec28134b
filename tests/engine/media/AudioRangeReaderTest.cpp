#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/media/AudioRangeReader.h"
#include "engine/media/MediaSourceInfo.h"
#include "tests/support/DamagedMedia.h"
#include "tests/support/Ffprobe.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/TestClip.h"
#include "tests/support/ToneAnalysis.h"

namespace zividadaz::media {
namespace audio_range_reader_test {

using testing::TemporaryFolder;
using testing::writeTestClip;

constexpr double kToneAmplitude = 0.4;  // the test clips' tone

// Every sample of one stretch, channel by channel, checking the frames on the way.
std::vector<std::vector<float>> readStretch(AudioRangeReader& reader, double start, double end) {
  reader.start(start, end);
  std::vector<std::vector<float>> channels(reader.output().channels);
  std::int64_t expectedPts = 0;
  while (const AVFrame* frame = reader.next()) {
    EXPECT_EQ(frame->format, AV_SAMPLE_FMT_FLTP);
    EXPECT_EQ(frame->sample_rate, reader.output().sampleRate);
    EXPECT_GT(frame->nb_samples, 0);
    EXPECT_EQ(frame->pts, expectedPts);
    expectedPts += frame->nb_samples;
    testing::appendPlanar(*frame, channels);
  }
  return channels;
}

// The largest distance between `samples` and the clip's tone from `startSeconds` on.
double largestToneError(const std::vector<float>& samples, int rate, double hz, double startSeconds) {
  double largest = 0;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const double t = startSeconds + static_cast<double>(i) / rate;
    largest = std::max(largest, std::fabs(samples[i] - kToneAmplitude * std::sin(2 * std::numbers::pi * hz * t)));
  }
  return largest;
}

TEST(AudioRangeReaderTest, CutsStretchesToTheSampleOnTheMoviesTimeLine) {
  TemporaryFolder folder;
  writeTestClip(folder / "tone.mp4", {.durationSeconds = 4, .toneHz = 440});
  const MediaSourceInfo info = probeMediaSource(folder / "tone.mp4");
  AudioRangeReader reader(info.file, info.audioTracks.front().streamIndex, {48000, 2});
  // From the start (the encoder's priming samples must not shift the tone), from inside and
  // again backwards: every stretch holds exactly its samples, in phase with the tone.
  for (const auto& [start, end] : std::vector<std::pair<double, double>>{{0, 0.5}, {2.0, 2.75}, {1.01, 1.5}, {0, 0.25}}) {
    SCOPED_TRACE(start);
    const auto channels = readStretch(reader, start, end);
    ASSERT_EQ(channels.size(), 2u);
    EXPECT_EQ(channels[0].size(), static_cast<std::size_t>(std::llround((end - start) * 48000)));
    for (const std::vector<float>& channel : channels) EXPECT_LT(largestToneError(channel, 48000, 440, start), 0.02);
  }
}

TEST(AudioRangeReaderTest, SoundThatStartsLateIsPlacedByItsTimeStamps) {
  TemporaryFolder folder;
  writeTestClip(folder / "late.mp4", {.durationSeconds = 2, .toneHz = 440, .audioDelaySeconds = 0.5});
  const MediaSourceInfo info = probeMediaSource(folder / "late.mp4");
  AudioRangeReader reader(info.file, info.audioTracks.front().streamIndex, {48000, 1});
  const auto channels = readStretch(reader, 0.25, 1.5);
  ASSERT_EQ(channels.at(0).size(), 60000u);
  // Silence until the sound starts at 0.5 s (the container keeps its start to about a
  // millisecond), then the tone.
  const auto onset = std::find_if(channels[0].begin(), channels[0].end(), [](float x) { return std::fabs(x) > 0.05f; });
  EXPECT_NEAR(0.25 + static_cast<double>(onset - channels[0].begin()) / 48000, 0.5, 0.003);
  EXPECT_LT(testing::rootMeanSquare(testing::window(channels[0], 48000, 0, 0.2)), 1e-4);
  const auto sounding = testing::window(channels[0], 48000, 0.3, 1.25);
  EXPECT_NEAR(testing::rootMeanSquare(sounding), kToneAmplitude / std::sqrt(2.0), 0.01);
  EXPECT_NEAR(testing::toneFrequency(sounding, 48000), 440, 2);
}

TEST(AudioRangeReaderTest, ConvertsRateAndChannels) {
  TemporaryFolder folder;
  writeTestClip(folder / "mono.m4a", {.durationSeconds = 2, .withVideo = false, .sampleRate = 44100, .channels = 1,
                                      .toneHz = 300});
  const MediaSourceInfo info = probeMediaSource(folder / "mono.m4a");
  ASSERT_EQ(info.audioTracks.size(), 1u);
  AudioRangeReader stereo(info.file, info.audioTracks.front().streamIndex, {48000, 2});
  const auto channels = readStretch(stereo, 0.5, 1.5);
  ASSERT_EQ(channels.size(), 2u);
  EXPECT_NEAR(static_cast<double>(channels[0].size()), 48000, 2);
  // Mono plays on both sides at its own level, in phase with the source.
  EXPECT_EQ(channels[0], channels[1]);
  EXPECT_NEAR(testing::toneFrequency(channels[0], 48000), 300, 1);
  EXPECT_LT(largestToneError(channels[0], 48000, 300, 0.5), 0.02);

  AudioRangeReader mono(info.file, info.audioTracks.front().streamIndex, {44100, 1});
  const auto same = readStretch(mono, 0.5, 1.5);
  EXPECT_EQ(same.at(0).size(), 44100u);
  EXPECT_LT(largestToneError(same[0], 44100, 300, 0.5), 0.02);

  // Stereo folds to mono at the same level.
  writeTestClip(folder / "stereo.m4a", {.durationSeconds = 2, .withVideo = false, .toneHz = 300});
  const MediaSourceInfo stereoInfo = probeMediaSource(folder / "stereo.m4a");
  AudioRangeReader folded(stereoInfo.file, stereoInfo.audioTracks.front().streamIndex, {48000, 1});
  const auto one = readStretch(folded, 0.5, 1.5);
  EXPECT_LT(largestToneError(one.at(0), 48000, 300, 0.5), 0.02);
}

TEST(AudioRangeReaderTest, AStreamThatEndsEndsTheStretch) {
  TemporaryFolder folder;
  writeTestClip(folder / "short.m4a", {.durationSeconds = 1, .withVideo = false});
  const MediaSourceInfo info = probeMediaSource(folder / "short.m4a");
  AudioRangeReader reader(info.file, info.audioTracks.front().streamIndex, {48000, 2});
  EXPECT_NEAR(static_cast<double>(readStretch(reader, 0.5, 3).at(0).size()), 24000, 1100);
  EXPECT_TRUE(readStretch(reader, 2, 3).at(0).empty());
  EXPECT_TRUE(readStretch(reader, 0.5, 0.5).at(0).empty());
  // Nothing is read before the first stretch starts.
  AudioRangeReader fresh(info.file, info.audioTracks.front().streamIndex, {48000, 2});
  EXPECT_EQ(fresh.next(), nullptr);
}

TEST(AudioRangeReaderTest, SoundCutShortOfItsIndexFailsUnlessSkippedAndSoundShortByDesignEnds) {
  TemporaryFolder folder;
  struct Case {
    const char* name;
    testing::TestClipOptions clip;
  };
  // The recorder's fragmented file, whose last fragment's table outlives its data, and a file
  // whose whole index comes first.
  const Case cases[] = {
      {"fragmented", {.durationSeconds = 8, .withVideo = false, .channels = 1, .fragmented = true}},
      {"index first", {.durationSeconds = 8, .withVideo = false, .indexFirst = true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::filesystem::path cut = folder / (std::string(c.name) + "-cut.m4a");
    writeTestClip(cut, c.clip);
    testing::cutInsideMediaData(cut);
    const MediaSourceInfo info = probeMediaSource(cut);
    const int stream = info.audioTracks.front().streamIndex;

    AudioRangeReader failing(info.file, stream, {48000, 2}, DamagedData::fail);
    // What lies before the cut reads as it was recorded (a fragmented file keeps the encoder's
    // priming, so only the tone's level is compared).
    const std::vector<float> before = readStretch(failing, 0.5, 1.5).at(0);
    ASSERT_EQ(before.size(), 48000u);
    EXPECT_NEAR(*std::max_element(before.begin(), before.end()), 0.4, 0.03);
    // A stretch over the cut fails at the packet the cut split (which the decoder refuses) or where
    // the data stops; one wholly past it fails where the data stops. Neither ends in silence.
    for (const auto& [start, end, stopped] : {std::tuple{1.0, 8.0, false}, std::tuple{6.0, 8.0, true}}) {
      SCOPED_TRACE(start);
      try {
        readStretch(failing, start, end);
        ADD_FAILURE() << "a cut track read as if it ended there";
      } catch (const DamagedMediaError& error) {
        if (stopped) {
          EXPECT_NE(std::string(error.what()).find("stops before its index ends"), std::string::npos) << error.what();
        }
      }
    }
    // A player plays what there is.
    AudioRangeReader skipping(info.file, stream, {48000, 2}, DamagedData::skip);
    const std::size_t played = readStretch(skipping, 1, 8).at(0).size();
    EXPECT_GT(played, 48000u);
    EXPECT_LT(played, 6u * 48000u);

    // A track recorded shorter, whole, ends where it ends and the stretch with it.
    const std::filesystem::path shorter = folder / (std::string(c.name) + "-short.m4a");
    testing::TestClipOptions shortClip = c.clip;
    shortClip.durationSeconds = 4;
    writeTestClip(shorter, shortClip);
    const MediaSourceInfo whole = probeMediaSource(shorter);
    AudioRangeReader complete(whole.file, whole.audioTracks.front().streamIndex, {48000, 2}, DamagedData::fail);
    EXPECT_NEAR(static_cast<double>(readStretch(complete, 1, 8).at(0).size()), 3 * 48000, 2100);
    EXPECT_TRUE(readStretch(complete, 6, 8).at(0).empty());
  }
}

TEST(AudioRangeReaderTest, RefusesWhatIsNotAnAudioStream) {
  TemporaryFolder folder;
  writeTestClip(folder / "silent.mp4", {.withAudio = false});
  const MediaSourceInfo info = probeMediaSource(folder / "silent.mp4");
  EXPECT_THROW(AudioRangeReader(info.file, info.videoTracks.front().streamIndex, {48000, 2}), FfmpegError);
  EXPECT_THROW(AudioRangeReader(info.file, 7, {48000, 2}), FfmpegError);
  EXPECT_THROW(AudioRangeReader(folder / "none.m4a", 0, {48000, 2}), FfmpegError);
}

TEST(AudioRangeReaderTest, SoundTheDecoderRefusesFailsWithItsErrorUnlessSkipped) {
  TemporaryFolder folder;
  writeTestClip(folder / "damaged.m4a", {.durationSeconds = 2, .withVideo = false});
  ASSERT_GT(testing::damagePacketsFrom(folder / "damaged.m4a", testing::DamagedStream::audio, 1.0), 0);
  ASSERT_NE(testing::decodingErrors(folder / "damaged.m4a"), "");
  const MediaSourceInfo info = probeMediaSource(folder / "damaged.m4a");
  const int stream = info.audioTracks.front().streamIndex;

  // Before the damage both read alike.
  AudioRangeReader failing(info.file, stream, {48000, 2}, DamagedData::fail);
  EXPECT_LT(largestToneError(readStretch(failing, 0, 0.5).at(0), 48000, 440, 0), 0.02);
  try {
    readStretch(failing, 0.5, 1.5);
    ADD_FAILURE() << "damaged sound was read";
  } catch (const DamagedMediaError& error) {
    EXPECT_EQ(error.code(), AVERROR_INVALIDDATA) << error.what();
  }

  // A player plays on past the refused packets (here to the end of the stream).
  AudioRangeReader skipping(info.file, stream, {48000, 2}, DamagedData::skip);
  const std::vector<float> played = readStretch(skipping, 0.5, 1.5).at(0);
  ASSERT_GE(played.size(), 19200u);
  EXPECT_LT(largestToneError(std::vector<float>(played.begin(), played.begin() + 19200), 48000, 440, 0.5), 0.02);
}

}  // namespace audio_range_reader_test
}  // namespace zividadaz::media
