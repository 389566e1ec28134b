#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/composition/EditedComposition.h"
#include "engine/render/audio/ExportAudioMixer.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/TestClip.h"
#include "tests/support/TestUuids.h"
#include "tests/support/ToneAnalysis.h"

namespace zividadaz {
namespace export_audio_mixer_test {

namespace fs = std::filesystem;
using testing::rootMeanSquare;
using testing::TemporaryFolder;
using testing::toneAmplitude;
using testing::toneFrequency;
using testing::uuidNumbered;
using testing::window;
using testing::writeTestClip;

constexpr int kRate = 48000;
const double kToneRms = 0.4 / std::sqrt(2.0);  // the test clips' tone

// Every block of `mix`, checked on the way, as one vector per channel.
std::vector<std::vector<float>> mixAll(const ExportAudioMix& mix, media::AudioFormat format = {kRate, 2}) {
  ExportAudioMixer mixer(mix, format);
  std::vector<std::vector<float>> channels(format.channels);
  std::int64_t expectedPts = 0;
  while (media::FramePtr block = mixer.nextBlock()) {
    EXPECT_EQ(block->format, AV_SAMPLE_FMT_FLTP);
    EXPECT_EQ(block->sample_rate, format.sampleRate);
    EXPECT_EQ(block->ch_layout.nb_channels, format.channels);
    EXPECT_EQ(block->pts, expectedPts);
    EXPECT_TRUE(block->nb_samples == ExportAudioMixer::kDefaultSamplesPerBlock ||
                expectedPts + block->nb_samples == mixer.totalSamples());
    expectedPts += block->nb_samples;
    testing::appendPlanar(*block, channels);
  }
  EXPECT_EQ(expectedPts, mixer.totalSamples());
  return channels;
}

SpeedRegion speedRegion(double start, double end, PlaybackSpeed speed) {
  return {.id = uuidNumbered(1), .startTime = start, .endTime = end, .speed = speed};
}

// The mix of a recording laid out by `regions`, without microphone or extra audio.
ExportAudioMix recordingMix(const fs::path& file, const std::vector<SpeedRegion>& regions, AudioMixState state = {}) {
  const media::MediaSourceInfo info = media::probeMediaSource(file);
  const TimelineTimeMapper mapper(SourceSeconds(info.durationSeconds), regions);
  const MediaComposition edited = makeEditedComposition(MediaComposition::wholeSource(info), mapper);
  auto mix = makeAudioMix(edited, std::nullopt, {}, state, mapper.editedDuration().seconds());
  EXPECT_TRUE(mix.has_value());
  return mix.value_or(ExportAudioMix{});
}

TEST(ExportAudioMixerTest, SpeedRegionsRetimeTheSoundWithThePitchKept) {
  TemporaryFolder folder;
  writeTestClip(folder / "tone.mp4", {.durationSeconds = 10, .toneHz = 440});
  // 2.0× over 2–4 s: 9 s long, 440 Hz throughout, no gap or step in the level at the seams.
  const auto faster = mixAll(recordingMix(folder / "tone.mp4", {speedRegion(2, 4, PlaybackSpeed::x2)}));
  EXPECT_EQ(faster[0].size(), 9u * kRate);
  for (const auto& [from, to] : std::vector<std::pair<double, double>>{{0.2, 1.8}, {2.1, 2.9}, {3.2, 8.8}}) {
    SCOPED_TRACE(from);
    EXPECT_NEAR(toneFrequency(window(faster[0], kRate, from, to), kRate), 440, 440 * 0.02);
    EXPECT_NEAR(rootMeanSquare(window(faster[0], kRate, from, to)), kToneRms, 0.03);
  }
  for (const double seam : {2.0, 3.0}) {
    SCOPED_TRACE(seam);
    EXPECT_NEAR(rootMeanSquare(window(faster[0], kRate, seam - 0.02, seam + 0.02)), kToneRms, 0.06);
  }
  // The faster segment holds the whole of its source, not just its first half: source 2–3 s
  // at 440 Hz, then 3–4 s at 880 Hz, fill edited 2–2.5 s and 2.5–3 s.
  writeTestClip(folder / "steps.mp4", {.durationSeconds = 10, .toneHz = 440, .toneChangeSeconds = 3});
  const auto retimed = mixAll(recordingMix(folder / "steps.mp4", {speedRegion(2, 4, PlaybackSpeed::x2)}));
  EXPECT_NEAR(toneFrequency(window(retimed[0], kRate, 2.05, 2.45), kRate), 440, 440 * 0.02);
  EXPECT_NEAR(toneFrequency(window(retimed[0], kRate, 2.55, 2.95), kRate), 880, 880 * 0.02);
  EXPECT_NEAR(toneFrequency(window(retimed[0], kRate, 3.1, 8.9), kRate), 880, 880 * 0.02);

  // 0.25× over 1–2 s (two chained stages): 13 s long, the slowed second still 440 Hz.
  const auto slower = mixAll(recordingMix(folder / "tone.mp4", {speedRegion(1, 2, PlaybackSpeed::x025)}));
  EXPECT_EQ(slower[0].size(), 13u * kRate);
  EXPECT_NEAR(toneFrequency(window(slower[0], kRate, 1.2, 4.8), kRate), 440, 440 * 0.02);
  EXPECT_NEAR(rootMeanSquare(window(slower[0], kRate, 1.2, 4.8)), kToneRms, 0.05);
}

TEST(ExportAudioMixerTest, OtherRatesAndChannelCountsAreConverted) {
  TemporaryFolder folder;
  writeTestClip(folder / "mono.mp4", {.durationSeconds = 3, .sampleRate = 44100, .channels = 1, .toneHz = 330});
  const auto stereo = mixAll(recordingMix(folder / "mono.mp4", {}));
  EXPECT_EQ(stereo[0].size(), 3u * kRate);
  EXPECT_EQ(stereo[0], stereo[1]);
  EXPECT_NEAR(toneFrequency(window(stereo[0], kRate, 0.5, 2.5), kRate), 330, 330 * 0.01);
  EXPECT_NEAR(rootMeanSquare(window(stereo[0], kRate, 0.5, 2.5)), kToneRms, 0.02);

  const auto mono = mixAll(recordingMix(folder / "mono.mp4", {}), {44100, 1});
  ASSERT_EQ(mono.size(), 1u);
  EXPECT_EQ(mono[0].size(), 3u * 44100);
}

TEST(ExportAudioMixerTest, ExtraAudioPlaysInItsRegionOnly) {
  TemporaryFolder folder;
  writeTestClip(folder / "screen.mp4", {.durationSeconds = 6, .withAudio = false});
  writeTestClip(folder / "long.m4a", {.durationSeconds = 10, .withVideo = false, .toneHz = 660});
  writeTestClip(folder / "short.m4a", {.durationSeconds = 2, .withVideo = false, .toneHz = 660});
  const MediaComposition screen = MediaComposition::wholeSource(media::probeMediaSource(folder / "screen.mp4"));
  const TimelineTimeMapper mapper(SourceSeconds(6), {});
  for (const char* name : {"long.m4a", "short.m4a"}) {
    SCOPED_TRACE(name);
    const ExtraAudioRegion region{.id = uuidNumbered(1), .startTime = 1, .endTime = 4, .filePath = name, .volume = 0.5};
    const auto placed = placeExtraAudio(ExtraAudioTrack{{region}}, mapper, folder.path());
    const auto mix = makeAudioMix(screen, std::nullopt, placed, {}, 6);
    ASSERT_TRUE(mix.has_value());
    const auto out = mixAll(*mix);
    EXPECT_LT(rootMeanSquare(window(out[0], kRate, 0, 0.99)), 1e-4);
    EXPECT_NEAR(rootMeanSquare(window(out[0], kRate, 1.05, 3.95)), kToneRms * 0.5, 0.02);
    // The 2 s file is stretched over the 3 s with its pitch kept.
    EXPECT_NEAR(toneFrequency(window(out[0], kRate, 1.1, 3.9), kRate), 660, 660 * 0.02);
    EXPECT_LT(rootMeanSquare(window(out[0], kRate, 4.01, 6)), 1e-4);
  }
}

// The 220 Hz and 440 Hz levels of each channel-0 window.
struct ToneLevels {
  double low;
  double high;
};
ToneLevels levelsIn(const std::vector<float>& samples, double from, double to) {
  const auto part = window(samples, kRate, from, to);
  return {toneAmplitude(part, kRate, 220), toneAmplitude(part, kRate, 440)};
}

TEST(ExportAudioMixerTest, TheRecordedMicrophoneIsMixedLikeTheScreenMovie) {
  TemporaryFolder folder;
  writeTestClip(folder / "screen.mp4", {.durationSeconds = 6, .toneHz = 440});
  // The narration stops 3 s into the recording.
  writeTestClip(folder / "mic_audio.m4a", {.durationSeconds = 3, .withVideo = false, .channels = 1, .toneHz = 220});
  ProjectManifest manifest;
  manifest.screenFileName = "screen.mp4";
  manifest.audioTracks = {{AudioTrackDescriptor::Kind::microphone, "mic_audio.m4a"}};
  const ProjectPackage package(folder.path(), manifest);
  // Trimmed to 1–5 s: the narration plays over the first 2 s of the export only.
  const MediaComposition trimmed = makeTrimmedComposition(media::probeMediaSource(package.screenURL()), {1, 5});
  const auto exportOf = [&](const ProjectPackage& from, const AudioMixState& state) {
    const auto mix = makeAudioMix(trimmed, recordedMicrophoneAudio(from), {}, state, 4);
    EXPECT_TRUE(mix.has_value());
    return mixAll(mix.value_or(ExportAudioMix{}))[0];
  };

  const auto both = exportOf(package, {});
  const ToneLevels narrated = levelsIn(both, 0.2, 1.8);
  EXPECT_NEAR(narrated.low, 0.4, 0.03);
  EXPECT_NEAR(narrated.high, 0.4, 0.03);
  const ToneLevels afterNarration = levelsIn(both, 2.2, 3.8);
  EXPECT_LT(afterNarration.low, 0.01);
  EXPECT_NEAR(afterNarration.high, 0.4, 0.03);

  AudioMixState mutedMicrophone;
  mutedMicrophone.setStyle({.muted = true}, AudioTrackRole::microphone);
  const ToneLevels muted = levelsIn(exportOf(package, mutedMicrophone), 0.2, 1.8);
  EXPECT_LT(muted.low, 0.01);
  EXPECT_NEAR(muted.high, 0.4, 0.03);

  // A listed file that is gone: the export is the screen movie's sound alone, sample for sample.
  fs::rename(folder / "mic_audio.m4a", folder / "elsewhere.m4a");
  EXPECT_EQ(exportOf(package, {}), exportOf(package, mutedMicrophone));
  EXPECT_LT(levelsIn(exportOf(package, {}), 0.2, 1.8).low, 0.01);
}

TEST(ExportAudioMixerTest, FadesFollowTheRolesStyle) {
  TemporaryFolder folder;
  writeTestClip(folder / "minute.m4a", {.durationSeconds = 60, .withVideo = false});
  AudioMixState state;
  state.setStyle({.fadeInSeconds = 2, .fadeOutSeconds = 3}, AudioTrackRole::system);
  const auto out = mixAll(recordingMix(folder / "minute.m4a", {}, state));
  const auto levelAt = [&](double seconds) { return rootMeanSquare(window(out[0], kRate, seconds - 0.05, seconds + 0.05)); };
  EXPECT_NEAR(levelAt(1) / levelAt(30), 0.5, 0.02);
  EXPECT_NEAR(levelAt(58.5) / levelAt(30), 0.5, 0.02);
  EXPECT_NEAR(levelAt(30), kToneRms, 0.02);
  EXPECT_LT(rootMeanSquare(window(out[0], kRate, 0, 0.01)), 0.01);
  EXPECT_LT(rootMeanSquare(window(out[0], kRate, 59.99, 60)), 0.01);
}

TEST(ExportAudioMixerTest, LoudSumsClipAndNeverWrap) {
  TemporaryFolder folder;
  writeTestClip(folder / "tone.mp4", {.durationSeconds = 1, .toneHz = 100});
  AudioMixState state;
  state.setStyle({.gainDB = 24}, AudioTrackRole::system);
  ExportAudioMix mix = recordingMix(folder / "tone.mp4", {}, state);
  mix.tracks.push_back(mix.tracks.front());  // two tracks at 4 × 0.4: sums reach 3.2
  const auto out = mixAll(mix);
  const auto [lowest, highest] = std::minmax_element(out[0].begin(), out[0].end());
  EXPECT_EQ(*highest, 1.0f);
  EXPECT_EQ(*lowest, -1.0f);
  // A quarter period into each cycle the tone is at its positive peak: clipped high, not wrapped.
  for (const double peak : {0.0025, 0.1025, 0.5025}) EXPECT_EQ(window(out[0], kRate, peak, peak + 0.001)[0], 1.0f);
}

TEST(ExportAudioMixerTest, MutedTracksAreNotReadAndNoTracksMeanSilence) {
  TemporaryFolder folder;
  ExportAudioMix mix{{{folder / "gone.m4a", 0, {{{0, 2}, 0, 2, 1}}, {0, 0, 0}}}, 2};
  const auto out = mixAll(mix, {kRate, 1});
  EXPECT_EQ(out[0].size(), 2u * kRate);
  EXPECT_EQ(rootMeanSquare(out[0]), 0);
  mix.tracks[0].level.volume = 1;
  mix.tracks[0].source = ExportSource::microphone;
  try {
    ExportAudioMixer(mix, {kRate, 1});
    ADD_FAILURE() << "a missing file was opened";
  } catch (const ExportSourceError& error) {
    // The track's source and file are named, with the reader's words.
    EXPECT_EQ(error.source(), ExportSource::microphone);
    EXPECT_EQ(error.file(), folder / "gone.m4a");
    EXPECT_FALSE(error.damaged());
    EXPECT_EQ(std::string(error.what()), "Reading the microphone recording failed: " + error.reason());
  }
  EXPECT_THROW(ExportAudioMixer(ExportAudioMix{}, {0, 2}), media::FfmpegError);
  EXPECT_EQ(ExportAudioMixer(ExportAudioMix{}, {kRate, 2}).nextBlock(), nullptr);
}

}  // namespace export_audio_mixer_test
}  // namespace zividadaz
