#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "engine/render/audio/AudioTrackLevel.h"

namespace zividadaz {
namespace audio_track_level_test {

AudioMixState stylesOf(std::initializer_list<std::pair<AudioTrackRole, AudioTrackStyle>> entries) {
  AudioMixState state;
  for (const auto& [role, style] : entries) state.setStyle(style, role);
  return state;
}

TEST(AudioTrackLevelTest, RolesFollowPositionAndSkipExtraTracks) {
  const std::vector<std::optional<double>> order{std::nullopt, std::nullopt, 0.7, std::nullopt, std::nullopt};
  const std::vector<AudioMixInput> inputs = positionalMixInputs(order);
  ASSERT_EQ(inputs.size(), 5u);
  EXPECT_EQ(inputs[0].role, AudioTrackRole::system);
  EXPECT_EQ(inputs[1].role, AudioTrackRole::microphone);
  EXPECT_EQ(inputs[2], (AudioMixInput{std::nullopt, 0.7}));
  EXPECT_EQ(inputs[3].role, AudioTrackRole::camera);
  EXPECT_EQ(inputs[4].role, AudioTrackRole::camera);
}

TEST(AudioTrackLevelTest, VolumesFromGainNoiseReductionMuteAndExtraVolume) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* name;
    AudioMixInput input;
    AudioTrackStyle style;
    float expected;
  };
  const AudioMixInput system{AudioTrackRole::system, 1};
  const Case cases[] = {
      {"+6 dB", system, {.gainDB = 6}, 1.99526f},
      {"-6 dB, noise reduction high", system, {.gainDB = -6, .noiseReductionLevel = NoiseReductionLevel::high}, 0.380189f},
      {"noise reduction low", system, {.noiseReductionLevel = NoiseReductionLevel::low}, 0.912011f},
      {"noise reduction medium", system, {.noiseReductionLevel = NoiseReductionLevel::medium}, 0.831764f},
      {"24 dB clamps to 4", system, {.gainDB = 24}, 4.0f},
      {"-inf dB", system, {.gainDB = -std::numeric_limits<double>::infinity()}, 0.0f},
      {"gain not a number", system, {.gainDB = kNaN}, 1.0f},
      {"muted whatever the gain", system, {.gainDB = 12, .muted = true}, 0.0f},
      {"extra 2.5 clamps to 2", {std::nullopt, 2.5}, {.gainDB = 12}, 2.0f},
      {"extra -1 clamps to 0", {std::nullopt, -1}, {}, 0.0f},
      {"extra not a number", {std::nullopt, kNaN}, {}, 1.0f},
      {"extra 0.5", {std::nullopt, 0.5}, {.muted = true}, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The style sits on every role: an extra track must ignore it.
    const AudioMixState state =
        stylesOf({{AudioTrackRole::system, c.style}, {AudioTrackRole::microphone, c.style}});
    EXPECT_NEAR(resolvedTrackLevel(c.input, state).volume, c.expected, 1e-5);
  }
}

TEST(AudioTrackLevelTest, EachTrackTakesItsRolesStyle) {
  const AudioMixState state = stylesOf({{AudioTrackRole::microphone, {.gainDB = 6, .muted = true, .fadeInSeconds = 2}},
                                        {AudioTrackRole::camera, {.gainDB = -6, .fadeOutSeconds = 1}}});
  const std::vector<std::optional<double>> order{std::nullopt, std::nullopt, 2.5, std::nullopt};
  const std::vector<AudioMixInput> inputs = positionalMixInputs(order);
  const std::vector<float> volumes = resolvedTrackVolumes(inputs, state);
  ASSERT_EQ(volumes.size(), 4u);
  EXPECT_EQ(volumes[0], 1.0f);  // system: no stored style
  EXPECT_EQ(volumes[1], 0.0f);  // the muted microphone
  EXPECT_EQ(volumes[2], 2.0f);
  EXPECT_NEAR(volumes[3], 0.501187f, 1e-5);
  // A muted role keeps its fades (0 to 0); extra tracks never fade; no style, no fades.
  EXPECT_EQ(resolvedTrackLevel(inputs[1], state), (AudioTrackLevel{0, 2, 0}));
  EXPECT_EQ(resolvedTrackLevel(inputs[2], stylesOf({{AudioTrackRole::system, {.fadeInSeconds = 3}}})),
            (AudioTrackLevel{2, 0, 0}));
  EXPECT_EQ(resolvedTrackLevel(inputs[0], state), (AudioTrackLevel{1, 0, 0}));
}

TEST(AudioTrackLevelTest, FadesRampLinearlyInsideTheExport) {
  struct Case {
    const char* name;
    AudioTrackLevel level;
    double duration;
    double at;
    double expected;
  };
  const AudioTrackLevel inOut{0.8f, 2, 3};
  const AudioTrackLevel longOut{1, 0, 10};
  const Case cases[] = {
      {"start of fade-in", inOut, 60, 0, 0},
      {"half-way in", inOut, 60, 1, 0.4},
      {"fade-in over", inOut, 60, 2, 0.8},
      {"steady", inOut, 60, 30, 0.8},
      {"fade-out starts", inOut, 60, 57, 0.8},
      {"half-way out", inOut, 60, 58.5, 0.4},
      {"end", inOut, 60, 60, 0},
      {"fade-out longer than the export: one ramp from the start", longOut, 4, 0, 1},
      {"... half-way", longOut, 4, 2, 0.5},
      {"... end", longOut, 4, 4, 0},
      {"overlapping ramps: the lower holds", {1, 3, 3}, 4, 1.5, 0.5},
      {"overlapping ramps, later", {1, 3, 3}, 4, 2.5, 0.5},
      {"no export length: no ramps", inOut, 0, 0, 0.8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(c.level.gainAt(c.at, c.duration), c.expected, 1e-6);
  }
}

}  // namespace audio_track_level_test
}  // namespace zividadaz
