#include "engine/export/ExportPreset.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "engine/services/ExportCapabilityGate.h"
#include "tests/support/ScopedLocale.h"

namespace zividadaz {
namespace export_preset_test {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

ExportPreset readPreset(const std::string& text) {
  const Json json = parseJsonText(text);
  return JsonNode(json).read<ExportPreset>();
}

ExportPreset roundTrip(const ExportPreset& preset) {
  const Json json = preset;
  return readPreset(writeJsonText(json));
}

TEST(ExportPresetTest, EmptyObjectReadsAsTheDefaultPreset) {
  const ExportPreset preset = readPreset("{}");
  EXPECT_EQ(preset.id, "builtin|custom|horizontal16x9|1920x1080|60.00|h264|highquality");
  EXPECT_EQ(preset.name, "Custom");
  EXPECT_EQ(preset.category, ExportPresetCategory::builtIn);
  EXPECT_EQ(preset.aspect, ExportAspectPreset::horizontal16x9);
  EXPECT_EQ(preset.resolution, (ExportResolution{1920, 1080}));
  EXPECT_EQ(preset.fps, 60);
  EXPECT_EQ(preset.codec, ExportCodec::h264);
  EXPECT_EQ(preset.container, ExportContainer::mp4);
  EXPECT_EQ(preset.profile, ExportVideoProfile::h264High);
  EXPECT_EQ(preset.bitrate, (ExportBitrateProfile{ExportBitrateStrategy::auto_, {}, {}, {}}));
  EXPECT_EQ(preset.audio, (ExportAudioProfile{48000, 2, 192}));
  EXPECT_EQ(preset.compatibility, (ExportCompatibilityConstraints{false, false, true, true}));
  EXPECT_EQ(preset.mode, ExportSpeedQualityMode::highQuality);
  EXPECT_FALSE(preset.isOptional);

  // Null counts as missing, for every key.
  EXPECT_EQ(readPreset(R"({"id": null, "name": null, "resolution": null, "fps": null, "codec": null,
                           "bitrate": null, "audio": null, "compatibility": null, "isOptional": null})"),
            preset);
}

TEST(ExportPresetTest, ReadingKeepsNumbersAsWrittenButRaisesTheFrameRate) {
  const ExportPreset preset = readPreset(R"({
    "id": "", "name": "", "resolution": {"width": 0, "height": 0}, "fps": 0.5,
    "bitrate": {"strategy": "constantMbps", "targetMbps": 500, "maximumMbps": null},
    "audio": {"sampleRateHz": 22050, "channels": 6, "bitrateKbps": 8}, "unknownKey": [1, 2]})");
  EXPECT_EQ(preset.id, "");  // only a missing id is derived
  EXPECT_EQ(preset.name, "");
  EXPECT_EQ(preset.resolution, (ExportResolution{0, 0}));
  EXPECT_EQ(preset.fps, 1);
  EXPECT_EQ(preset.bitrate, (ExportBitrateProfile{ExportBitrateStrategy::constantMbps, 500.0, {}, {}}));
  EXPECT_EQ(preset.audio, (ExportAudioProfile{22050, 6, 8}));
}

TEST(ExportPresetTest, DefaultProfileFollowsTheCodec) {
  EXPECT_EQ(readPreset(R"({"codec": "hevc"})").profile, ExportVideoProfile::hevcMain);
  EXPECT_EQ(readPreset(R"({"codec": "hevc", "profile": "h264High"})").profile, ExportVideoProfile::h264High);
  EXPECT_EQ(readPreset(R"({"codec": "h264"})").profile, ExportVideoProfile::h264High);
}

TEST(ExportPresetTest, DerivedIds) {
  struct Case {
    const char* json;
    const char* id;
  };
  const Case cases[] = {
      {R"({"fps": 0.5})", "builtin|custom|horizontal16x9|1920x1080|0.50|h264|highquality"},
      {R"({"fps": 29.97})", "builtin|custom|horizontal16x9|1920x1080|29.97|h264|highquality"},
      {R"({"fps": 23.976})", "builtin|custom|horizontal16x9|1920x1080|23.98|h264|highquality"},
      {R"({"name": "Team Demo", "category": "custom", "aspect": "vertical3x4", "codec": "hevc",
           "mode": "fastPreview", "resolution": {"width": 1080, "height": 1440}})",
       "custom|team-demo|vertical3x4|1080x1440|60.00|hevc|fastpreview"},
      // Only blanks are replaced; other characters stay, letters beyond ASCII are lowered too.
      {R"({"name": "A|B  Über\tIDEA"})", "builtin|a|b--über\tidea|horizontal16x9|1920x1080|60.00|h264|highquality"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    EXPECT_EQ(readPreset(c.json).id, c.id);
  }
}

TEST(ExportPresetTest, IdDoesNotDependOnTheLocale) {
  const char* json = R"({"name": "Intro", "fps": 29.97})";
  const std::string expected = "builtin|intro|horizontal16x9|1920x1080|29.97|h264|highquality";
  ASSERT_EQ(readPreset(json).id, expected);
  {
    // A Turkish default locale would lower "I" to a dotless i.
    const testing::ScopedIcuLocale turkish("tr_TR");
    EXPECT_EQ(readPreset(json).id, expected);
  }
  const testing::ScopedLocale german("de_DE.UTF-8");
  if (!german.active()) GTEST_SKIP() << "de_DE.UTF-8 is not installed";
  EXPECT_EQ(readPreset(json).id, expected);
}

TEST(ExportPresetTest, UnreadablePresets) {
  struct Case {
    const char* json;
    JsonDecodeErrorCase errorCase;
    const char* path;
  };
  const Case cases[] = {
      {R"({"resolution": {"width": 1920}})", JsonDecodeErrorCase::keyNotFound, "resolution.height"},
      {R"({"codec": "av1"})", JsonDecodeErrorCase::dataCorrupted, "codec"},
      {R"({"aspect": "Horizontal16x9"})", JsonDecodeErrorCase::dataCorrupted, "aspect"},
      {R"({"fps": "60"})", JsonDecodeErrorCase::typeMismatch, "fps"},
      {R"({"name": 7})", JsonDecodeErrorCase::typeMismatch, "name"},
      {R"({"bitrate": {"targetMbps": 20}})", JsonDecodeErrorCase::keyNotFound, "bitrate.strategy"},
      {R"({"bitrate": {"strategy": "auto", "targetMbps": "20"}})", JsonDecodeErrorCase::typeMismatch,
       "bitrate.targetMbps"},
      {R"({"audio": {"sampleRateHz": 48000, "channels": 2}})", JsonDecodeErrorCase::keyNotFound, "audio.bitrateKbps"},
      {R"({"audio": {"sampleRateHz": 48000.5, "channels": 2, "bitrateKbps": 192}})", JsonDecodeErrorCase::dataCorrupted,
       "audio.sampleRateHz"},
      {R"({"compatibility": {"requires4KCapability": false}})", JsonDecodeErrorCase::keyNotFound,
       "compatibility.requiresHEVCCapability"},
      {R"({"isOptional": 1})", JsonDecodeErrorCase::typeMismatch, "isOptional"},
      {R"([])", JsonDecodeErrorCase::typeMismatch, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    try {
      readPreset(c.json);
      ADD_FAILURE() << "read without error";
    } catch (const JsonDecodeError& error) {
      EXPECT_EQ(error.errorCase(), c.errorCase);
      EXPECT_EQ(error.path(), c.path);
    }
  }
}

TEST(ExportPresetTest, WritesEveryKeyAndLeavesOutAbsentBitrateNumbers) {
  ExportPreset preset = readPreset("{}");
  preset.bitrate = {ExportBitrateStrategy::constrainedVBR, 20.0, {}, 28.0};
  const Json json = preset;
  for (const char* key : {"id", "name", "category", "aspect", "resolution", "fps", "codec", "container", "profile",
                          "bitrate", "audio", "compatibility", "mode", "isOptional"}) {
    EXPECT_TRUE(json.contains(key)) << key;
  }
  EXPECT_EQ(json["bitrate"], (Json{{"strategy", "constrainedVBR"}, {"targetMbps", 20.0}, {"maximumMbps", 28.0}}));
  EXPECT_EQ(json["category"], "builtIn");
  EXPECT_EQ(json["resolution"], (Json{{"width", 1920}, {"height", 1080}}));
  EXPECT_EQ(json["audio"], (Json{{"sampleRateHz", 48000}, {"channels", 2}, {"bitrateKbps", 192}}));
}

TEST(ExportPresetTest, JsonRoundTrip) {
  ExportPreset custom = readPreset(R"({"name": "Mine", "category": "custom", "container": "mov",
                                       "bitrate": {"strategy": "constantMbps", "minimumMbps": 3.25}})");
  EXPECT_EQ(roundTrip(custom), custom);

  custom.fps = 0.25;  // a field write below 1 comes back as 1
  ExportPreset raised = custom;
  raised.fps = 1;
  EXPECT_EQ(roundTrip(custom), raised);

  custom.fps = kNaN;  // not writable: nothing would read back
  EXPECT_THROW(writeJsonText(Json(custom)), JsonEncodeError);
}

TEST(ExportPresetTest, PartFactoriesNormalise) {
  EXPECT_EQ(ExportResolution::make({.width = 0, .height = 0}), (ExportResolution{2, 2}));
  EXPECT_EQ(ExportResolution::make({.width = -5, .height = 1080}), (ExportResolution{2, 1080}));
  EXPECT_EQ(ExportResolution::make({.width = 1920, .height = 1080}), (ExportResolution{1920, 1080}));

  using S = ExportBitrateStrategy;
  EXPECT_EQ(ExportBitrateProfile::make(
                {.strategy = S::constrainedVBR, .targetMbps = 0.2, .minimumMbps = 0.1, .maximumMbps = 500}),
            (ExportBitrateProfile{S::constrainedVBR, 1.0, 0.5, 200.0}));
  // Minimum and maximum are not put in order against each other.
  EXPECT_EQ(ExportBitrateProfile::make({.strategy = S::auto_, .targetMbps = {}, .minimumMbps = 100, .maximumMbps = 10}),
            (ExportBitrateProfile{S::auto_, {}, 100.0, 10.0}));
  EXPECT_EQ(ExportBitrateProfile::make(
                {.strategy = S::constantMbps, .targetMbps = 1000, .minimumMbps = -1, .maximumMbps = 0}),
            (ExportBitrateProfile{S::constantMbps, 150.0, 0.5, 1.0}));
  const double infinity = std::numeric_limits<double>::infinity();
  EXPECT_EQ(ExportBitrateProfile::make(
                {.strategy = S::constantMbps, .targetMbps = kNaN, .minimumMbps = infinity, .maximumMbps = -infinity}),
            (ExportBitrateProfile{S::constantMbps, {}, 120.0, 1.0}));

  struct AudioCase {
    std::int64_t rate, channels, kbps;
    ExportAudioProfile expected;
  };
  const AudioCase audioCases[] = {
      {96000, 0, 32, {48000, 1, 64}}, {44100, 1, 192, {44100, 1, 192}},  {48000, 6, 1000, {48000, 2, 512}},
      {22050, 2, 64, {48000, 2, 64}}, {48000, -3, 512, {48000, 1, 512}},
  };
  for (const AudioCase& c : audioCases) {
    SCOPED_TRACE(c.rate);
    EXPECT_EQ(ExportAudioProfile::make({.sampleRateHz = c.rate, .channels = c.channels, .bitrateKbps = c.kbps}),
              c.expected);
  }
}

TEST(ExportPresetTest, MakeDerivesTheIdFromTheFrameRateAsGiven) {
  const auto make = [](std::optional<std::string> id, double fps) {
    return ExportPreset::make({
        .id = std::move(id),
        .name = "Slow Mo",
        .category = ExportPresetCategory::custom,
        .aspect = ExportAspectPreset::square1x1,
        .resolution = {1080, 1080},
        .fps = fps,
        .codec = ExportCodec::h264,
        .container = ExportContainer::mp4,
        .profile = ExportVideoProfile::h264Main,
        .bitrate = {},
        .audio = {48000, 2, 192},
        .compatibility = {},
        .mode = ExportSpeedQualityMode::fastPreview,
        .isOptional = true,
    });
  };
  const ExportPreset slow = make(std::nullopt, 0.5);
  EXPECT_EQ(slow.id, "custom|slow-mo|square1x1|1080x1080|0.50|h264|fastpreview");
  EXPECT_EQ(slow.fps, 1);
  EXPECT_TRUE(slow.isOptional);
  EXPECT_EQ(make(std::nullopt, kNaN).fps, 1);
  EXPECT_EQ(make("given", 90).id, "given");
  EXPECT_EQ(make("given", 90).fps, 90);
}

TEST(ExportPresetTest, EqualityAndHashingCoverEveryField) {
  const ExportPreset base = readPreset("{}");
  const std::function<void(ExportPreset&)> changes[] = {
      [](ExportPreset& p) { p.id = "other"; },
      [](ExportPreset& p) { p.name = "Other"; },
      [](ExportPreset& p) { p.aspect = ExportAspectPreset::vertical9x16; },
      [](ExportPreset& p) { p.resolution.height = 1081; },
      [](ExportPreset& p) { p.fps = 30; },
      [](ExportPreset& p) { p.bitrate.targetMbps = 10; },
      [](ExportPreset& p) { p.bitrate.minimumMbps = 10; },
      [](ExportPreset& p) { p.audio.channels = 1; },
      [](ExportPreset& p) { p.compatibility.allowResolutionFallback = false; },
      [](ExportPreset& p) { p.mode = ExportSpeedQualityMode::fastPreview; },
      [](ExportPreset& p) { p.isOptional = true; },
  };
  const std::hash<ExportPreset> hash;
  for (std::size_t i = 0; i < std::size(changes); ++i) {
    SCOPED_TRACE(i);
    ExportPreset changed = base;
    changes[i](changed);
    EXPECT_NE(changed, base);
    EXPECT_NE(hash(changed), hash(base));
  }
  ExportPreset negativeZero = base;
  negativeZero.bitrate.targetMbps = -0.0;
  ExportPreset positiveZero = base;
  positiveZero.bitrate.targetMbps = 0.0;
  EXPECT_EQ(negativeZero, positiveZero);
  EXPECT_EQ(hash(negativeZero), hash(positiveZero));
}

TEST(ExportPresetTest, AspectTable) {
  struct Case {
    ExportAspectPreset preset;
    AspectPreset aspect;
    const char* title;
    const char* ratio;
    ExportResolution size1080p;
    ExportResolution size4K;
  };
  using E = ExportAspectPreset;
  using A = AspectPreset;
  const Case cases[] = {
      {E::horizontal16x9, A::horizontal16x9, "Wide", "16:9", {1920, 1080}, {3840, 2160}},
      {E::vertical9x16, A::vertical9x16, "Vertical", "9:16", {1080, 1920}, {2160, 3840}},
      {E::square1x1, A::square1x1, "Square", "1:1", {1080, 1080}, {2160, 2160}},
      {E::horizontal4x3, A::horizontal4x3, "Classic", "4:3", {1440, 1080}, {2880, 2160}},
      {E::vertical3x4, A::vertical3x4, "Tall", "3:4", {1080, 1440}, {2160, 2880}},
  };
  ASSERT_EQ(allCases<ExportAspectPreset>().size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.title);
    EXPECT_EQ(allCases<ExportAspectPreset>()[i], c.preset);
    EXPECT_EQ(aspect(c.preset), c.aspect);
    EXPECT_EQ(rawValue(c.preset), rawValue(c.aspect));
    EXPECT_EQ(title(c.preset), c.title);
    EXPECT_EQ(ratioLabel(c.preset), c.ratio);
    EXPECT_EQ(default1080pResolution(c.preset), c.size1080p);
    EXPECT_EQ(default4KResolution(c.preset), c.size4K);
  }
}

TEST(ExportPresetTest, CapabilityGateNeedsEightCoresAndSixteenGigabytes) {
  EXPECT_TRUE(ExportCapabilityGate::evaluate(8, 16).supports4K);
  EXPECT_TRUE(ExportCapabilityGate::evaluate(64, 128).supports4K);
  EXPECT_FALSE(ExportCapabilityGate::evaluate(8, 15).supports4K);
  EXPECT_FALSE(ExportCapabilityGate::evaluate(7, 64).supports4K);
}

}  // namespace export_preset_test
}  // namespace zividadaz
