#include "engine/timeline/model/AudioMixState.h"

#include <gtest/gtest.h>

#include "tests/support/JsonDecoding.h"

namespace zividadaz {
namespace audio_mix_state_test {

using testing::decodeJson;
using testing::expectDecodeFailures;
using testing::roundTrip;

constexpr const char* kLoudStyle =
    R"({"gainDB": 6, "muted": false, "fadeInSeconds": 1, "fadeOutSeconds": 2, "noiseReductionLevel": "high"})";
constexpr const char* kMutedStyle =
    R"({"gainDB": 0, "muted": true, "fadeInSeconds": 0, "fadeOutSeconds": 0, "noiseReductionLevel": "off"})";

std::string mixText(const std::string& pairs) { return R"({"trackStyles": [)" + pairs + "]}"; }

TEST(AudioMixStateTest, MakeClampsGainAndFades) {
  EXPECT_EQ(AudioTrackStyle::make({.gainDB = 30,
                                   .muted = false,
                                   .fadeInSeconds = -1,
                                   .fadeOutSeconds = 12,
                                   .noiseReductionLevel = NoiseReductionLevel::low}),
            (AudioTrackStyle{24, false, 0, 10, NoiseReductionLevel::low}));
  EXPECT_EQ(AudioTrackStyle::make({.gainDB = -40,
                                   .muted = true,
                                   .fadeInSeconds = 10,
                                   .fadeOutSeconds = 0,
                                   .noiseReductionLevel = NoiseReductionLevel::off}),
            (AudioTrackStyle{-24, true, 10, 0, NoiseReductionLevel::off}));
}

TEST(AudioMixStateTest, RolesWithoutEntryAreNeutralAndSetStyleReplaces) {
  AudioMixState mix;
  for (const AudioTrackRole role : allCases<AudioTrackRole>()) {
    EXPECT_EQ(mix.style(role), (AudioTrackStyle{0, false, 0, 0, NoiseReductionLevel::off}));
  }
  const auto first = AudioTrackStyle::make({.gainDB = 3,
                                            .muted = false,
                                            .fadeInSeconds = 0,
                                            .fadeOutSeconds = 0,
                                            .noiseReductionLevel = NoiseReductionLevel::low});
  const auto second = AudioTrackStyle::make({.gainDB = -3,
                                             .muted = true,
                                             .fadeInSeconds = 1,
                                             .fadeOutSeconds = 1,
                                             .noiseReductionLevel = NoiseReductionLevel::medium});
  mix.setStyle(first, AudioTrackRole::microphone);
  mix.setStyle(second, AudioTrackRole::microphone);
  EXPECT_EQ(mix.trackStyles.size(), 1u);
  EXPECT_EQ(mix.style(AudioTrackRole::microphone), second);
  EXPECT_EQ(mix.style(AudioTrackRole::system), AudioTrackStyle::neutral());
}

TEST(AudioMixStateTest, WritesAFlatArrayOfRoleAndStylePairs) {
  AudioMixState mix;
  EXPECT_EQ(Json(mix), parseJsonText(R"({"trackStyles": []})"));
  mix.setStyle(decodeJson<AudioTrackStyle>(kLoudStyle), AudioTrackRole::microphone);
  EXPECT_EQ(Json(mix), parseJsonText(mixText(std::string(R"("microphone", )") + kLoudStyle)));
}

TEST(AudioMixStateTest, ReadsPairsInAnyOrderAndTheLaterRepeatWins) {
  AudioMixState full;
  full.setStyle(AudioTrackStyle::make({.gainDB = 1,
                                       .muted = false,
                                       .fadeInSeconds = 0,
                                       .fadeOutSeconds = 0,
                                       .noiseReductionLevel = NoiseReductionLevel::off}),
                AudioTrackRole::system);
  full.setStyle(AudioTrackStyle::make({.gainDB = 2,
                                       .muted = true,
                                       .fadeInSeconds = 1,
                                       .fadeOutSeconds = 0,
                                       .noiseReductionLevel = NoiseReductionLevel::low}),
                AudioTrackRole::microphone);
  full.setStyle(AudioTrackStyle::make({.gainDB = 3,
                                       .muted = false,
                                       .fadeInSeconds = 0,
                                       .fadeOutSeconds = 4,
                                       .noiseReductionLevel = NoiseReductionLevel::high}),
                AudioTrackRole::camera);
  EXPECT_EQ(roundTrip(full), full);

  const auto reordered =
      decodeJson<AudioMixState>(mixText(std::string(R"("camera", )") + kMutedStyle + R"(, "system", )" + kLoudStyle));
  EXPECT_EQ(reordered.style(AudioTrackRole::system), decodeJson<AudioTrackStyle>(kLoudStyle));
  EXPECT_EQ(reordered.style(AudioTrackRole::camera), decodeJson<AudioTrackStyle>(kMutedStyle));

  const auto repeated =
      decodeJson<AudioMixState>(mixText(std::string(R"("system", )") + kLoudStyle + R"(, "system", )" + kMutedStyle));
  EXPECT_EQ(repeated.trackStyles.size(), 1u);
  EXPECT_EQ(repeated.style(AudioTrackRole::system), decodeJson<AudioTrackStyle>(kMutedStyle));

  EXPECT_EQ(decodeJson<AudioMixState>(R"({"trackStyles": []})"), AudioMixState{});
}

TEST(AudioMixStateTest, ReadDoesNotClamp) {
  const auto style = decodeJson<AudioTrackStyle>(
      R"({"gainDB": 30, "muted": false, "fadeInSeconds": -1, "fadeOutSeconds": 99, "noiseReductionLevel": "low"})");
  EXPECT_EQ(style.gainDB, 30);
  EXPECT_EQ(style.fadeInSeconds, -1);
  EXPECT_EQ(style.fadeOutSeconds, 99);
}

TEST(AudioMixStateTest, MalformedMixesFailWithTheirPath) {
  expectDecodeFailures<AudioMixState>({
      {"{}", JsonDecodeErrorCase::keyNotFound, "trackStyles"},
      {R"({"trackStyles": {"system": {}}})", JsonDecodeErrorCase::typeMismatch, "trackStyles"},
      {R"({"trackStyles": ["system"]})", JsonDecodeErrorCase::dataCorrupted, "trackStyles"},
      {R"({"trackStyles": ["system", {}, "camera"]})", JsonDecodeErrorCase::dataCorrupted, "trackStyles"},
      {R"({"trackStyles": ["speaker", {}]})", JsonDecodeErrorCase::dataCorrupted, "trackStyles[0]"},
      {R"({"trackStyles": [1, {}]})", JsonDecodeErrorCase::typeMismatch, "trackStyles[0]"},
      {R"({"trackStyles": ["system", {"gainDB": 0, "muted": false, "fadeInSeconds": 0, "fadeOutSeconds": 0}]})",
       JsonDecodeErrorCase::keyNotFound, "trackStyles[1].noiseReductionLevel"},
      {R"({"trackStyles": ["system", {"gainDB": 0, "muted": false, "fadeInSeconds": 0, "fadeOutSeconds": 0,
                                      "noiseReductionLevel": "max"}]})",
       JsonDecodeErrorCase::dataCorrupted, "trackStyles[1].noiseReductionLevel"},
  });
}

TEST(AudioMixStateTest, MixesWithTheSameEntriesAreEqualWhateverTheOrderOfSetting) {
  const auto loud = decodeJson<AudioTrackStyle>(kLoudStyle);
  const auto muted = decodeJson<AudioTrackStyle>(kMutedStyle);
  AudioMixState a;
  a.setStyle(loud, AudioTrackRole::camera);
  a.setStyle(muted, AudioTrackRole::system);
  AudioMixState b;
  b.setStyle(muted, AudioTrackRole::system);
  b.setStyle(loud, AudioTrackRole::camera);
  EXPECT_EQ(a, b);
  EXPECT_EQ(std::hash<AudioMixState>{}(a), std::hash<AudioMixState>{}(b));
  b.setStyle(loud, AudioTrackRole::system);
  EXPECT_NE(a, b);
  EXPECT_NE(std::hash<AudioMixState>{}(a), std::hash<AudioMixState>{}(b));
}

}  // namespace audio_mix_state_test
}  // namespace zividadaz
