#include "engine/export/TranscodeOutputSettings.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "engine/render/composition/ExportError.h"

namespace zividadaz {
namespace transcode_output_settings_test {

ExportPreset preset(std::int64_t width, std::int64_t height, double fps, ExportCodec codec, ExportSpeedQualityMode mode) {
  ExportPreset result = ExportPreset::required1080p(ExportAspectPreset::horizontal16x9, mode);
  result.resolution = {width, height};
  result.fps = fps;
  result.codec = codec;
  result.bitrate = {};  // automatic
  return result;
}

constexpr auto kH264 = ExportCodec::h264;
constexpr auto kHevc = ExportCodec::hevc;
constexpr auto kHigh = ExportSpeedQualityMode::highQuality;
constexpr auto kFast = ExportSpeedQualityMode::fastPreview;

TEST(TranscodeOutputSettingsTest, AutomaticBitRateFollowsPixelsRateCodecAndMode) {
  struct Case {
    const char* name;
    ExportPreset preset;
    std::int64_t bitsPerSecond;
  };
  const Case cases[] = {
      {"1080p60 H.264 high, used as computed", preset(1920, 1080, 60, kH264, kHigh), 18'040'320},
      {"portrait gives the same", preset(1080, 1920, 60, kH264, kHigh), 18'040'320},
      {"1080p60 H.264 fast", preset(1920, 1080, 60, kH264, kFast), 11'197'440},
      {"1080p30 fast raised to the 6 Mbps floor", preset(1920, 1080, 30, kH264, kFast), 6'000'000},
      {"10 fps counts as 24, raised to 16", preset(1920, 1080, 10, kH264, kHigh), 16'000'000},
      {"240 fps counts as 120", preset(1920, 1080, 240, kH264, kHigh), 36'080'640},
      {"4K60 HEVC high", preset(3840, 2160, 60, kHevc, kHigh), 52'254'720},
      {"4K30 HEVC high raised to the 4K floor", preset(3840, 2160, 30, kHevc, kHigh), 32'000'000},
      {"4K120 H.264 lowered to the 80 cap", preset(3840, 2160, 120, kH264, kHigh), 80'000'000},
      {"4K120 HEVC lowered to the 60 cap", preset(3840, 2160, 120, kHevc, kHigh), 60'000'000},
      {"just under 4K keeps the 16 floor", preset(3840, 2159, 24, kHevc, kHigh), 20'892'211},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(resolvedAverageBitRate(c.preset), c.bitsPerSecond);
  }
}

TEST(TranscodeOutputSettingsTest, ExplicitTargetWinsOnlyForNonAutomaticStrategies) {
  struct Case {
    const char* name;
    ExportBitrateProfile bitrate;
    std::int64_t bitsPerSecond;
  };
  const std::int64_t automatic = 18'040'320;
  const Case cases[] = {
      {"constrained VBR target 20, bounds ignored", {ExportBitrateStrategy::constrainedVBR, 20, 40, 50}, 20'000'000},
      {"constant target 20", {ExportBitrateStrategy::constantMbps, 20, std::nullopt, std::nullopt}, 20'000'000},
      {"auto ignores a target", {ExportBitrateStrategy::auto_, 20, std::nullopt, std::nullopt}, automatic},
      {"no target falls back", {ExportBitrateStrategy::constantMbps, std::nullopt, std::nullopt, std::nullopt}, automatic},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExportPreset p = preset(1920, 1080, 60, kH264, kHigh);
    p.bitrate = c.bitrate;
    EXPECT_EQ(resolvedAverageBitRate(p), c.bitsPerSecond);
  }
}

TEST(TranscodeOutputSettingsTest, VideoSettingsRoundFrameRateAndKeepProfileAsGiven) {
  ExportPreset p = preset(1920, 1080, 29.97, kH264, kHigh);
  p.profile = ExportVideoProfile::hevcMain;
  const TranscodeVideoSettings settings = videoOutputSettings(p);
  EXPECT_EQ(settings, (TranscodeVideoSettings{kH264, 1920, 1080, 16'000'000, 30, ExportVideoProfile::hevcMain, 60}));

  p.fps = 0.4;
  EXPECT_EQ(videoOutputSettings(p).expectedSourceFrameRate, 1);
  EXPECT_EQ(videoOutputSettings(p).maxKeyFrameInterval, 1);
  p.fps = 59.5;  // halves away from zero
  EXPECT_EQ(videoOutputSettings(p).expectedSourceFrameRate, 60);
  EXPECT_EQ(videoOutputSettings(p).maxKeyFrameInterval, 119);
}

TEST(TranscodeOutputSettingsTest, AudioSettingsCarryTheProfileInBitsPerSecond) {
  EXPECT_EQ(audioOutputSettings({48000, 2, 192}), (TranscodeAudioSettings{48000, 2, 192'000}));
  EXPECT_EQ(audioOutputSettings({44100, 1, 64}), (TranscodeAudioSettings{44100, 1, 64'000}));
}

// Presets that never passed the validator must fail with the export's own error, not crash or
// hand an encoder a nonsense number.
TEST(TranscodeOutputSettingsTest, PresetsOutsideTheValidatorsBoundsFailCleanly) {
  struct Case {
    const char* name;
    void (*change)(ExportPreset&);
  };
  const Case cases[] = {
      {"NaN fps", [](ExportPreset& p) { p.fps = std::numeric_limits<double>::quiet_NaN(); }},
      {"infinite fps", [](ExportPreset& p) { p.fps = std::numeric_limits<double>::infinity(); }},
      {"fps beyond 32 bits", [](ExportPreset& p) { p.fps = 3e9; }},
      {"zero width", [](ExportPreset& p) { p.resolution.width = 0; }},
      {"absurd height", [](ExportPreset& p) { p.resolution.height = std::int64_t{1} << 40; }},
      {"NaN target", [](ExportPreset& p) { p.bitrate = {ExportBitrateStrategy::constantMbps, std::numeric_limits<double>::quiet_NaN(), {}, {}}; }},
      {"huge target", [](ExportPreset& p) { p.bitrate = {ExportBitrateStrategy::constantMbps, 1e300, {}, {}}; }},
      {"zero target", [](ExportPreset& p) { p.bitrate = {ExportBitrateStrategy::constantMbps, 0, {}, {}}; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExportPreset p = preset(1920, 1080, 60, kH264, kHigh);
    c.change(p);
    try {
      videoOutputSettings(p);
      ADD_FAILURE() << "accepted";
    } catch (const ExportError& error) {
      EXPECT_EQ(error.errorCase(), ExportErrorCase::unableToCreateSession);
    }
  }
  for (const ExportAudioProfile audio : {ExportAudioProfile{0, 2, 192}, ExportAudioProfile{48000, 0, 192},
                                         ExportAudioProfile{48000, 9, 192},
                                         ExportAudioProfile{48000, 2, std::numeric_limits<std::int64_t>::max()}}) {
    EXPECT_THROW(audioOutputSettings(audio), ExportError);
  }
}

}  // namespace transcode_output_settings_test
}  // namespace zividadaz
