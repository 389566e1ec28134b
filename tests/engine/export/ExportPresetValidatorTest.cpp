#include "engine/export/ExportPresetValidator.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace zividadaz {
namespace export_preset_validator_test {

using Strings = std::vector<std::string>;

ExportCapabilitySnapshot machine(bool supports4K, std::vector<ExportCodecCapability> codecs) {
  return ExportCapabilitySnapshot::make(
      {.cpuCoreCount = 8, .memoryGB = 16, .gate = {supports4K}, .codecs = std::move(codecs)});
}

const ExportCodecCapability kH264{ExportCodec::h264, "high", true, false};
const ExportCodecCapability kHevc{ExportCodec::hevc, "main", true, false};
const ExportCodecCapability kHevcUnsupported{ExportCodec::hevc, "main", false, false};

const ExportCapabilitySnapshot kStrongMachine = machine(true, {kH264, kHevc});
const ExportCapabilitySnapshot kWeakMachine = machine(false, {kH264});

ExportPreset wide1080p() {
  return ExportPreset::required1080p(ExportAspectPreset::horizontal16x9, ExportSpeedQualityMode::highQuality);
}

ExportPresetValidationResult validate(const ExportPreset& preset, const ExportCapabilitySnapshot& capability) {
  return ExportPresetValidator().validate(preset, capability);
}

TEST(ExportPresetValidatorTest, PresetWithinEveryRulePassesUnchanged) {
  for (const auto& capability : {kStrongMachine, kWeakMachine}) {
    const auto result = validate(wide1080p(), capability);
    EXPECT_EQ(result, (ExportPresetValidationResult{wide1080p(), wide1080p(), {}, std::nullopt}));
    EXPECT_TRUE(result.isAllowed());
  }
  const ExportPreset fourK =
      ExportPreset::optional4K(ExportAspectPreset::vertical9x16, ExportSpeedQualityMode::fastPreview);
  EXPECT_EQ(validate(fourK, kStrongMachine).resolvedPreset, fourK);
}

TEST(ExportPresetValidatorTest, FrameRateIsClampedIntoOneToHundredTwenty) {
  const double infinity = std::numeric_limits<double>::infinity();
  struct Case {
    double fps;
    double resolved;
    const char* warning;  // nullptr: none
  };
  const Case cases[] = {
      {0, 1, "FPS clamped to 1."},
      {240, 120, "FPS clamped to 120."},
      {0.4, 1, "FPS clamped to 1."},
      {119.6, 119.6, nullptr},
      {60, 60, nullptr},
      {1, 1, nullptr},
      {120, 120, nullptr},
      {-5, 1, "FPS clamped to 1."},
      {infinity, 120, "FPS clamped to 120."},
      {-infinity, 1, "FPS clamped to 1."},
      {std::numeric_limits<double>::quiet_NaN(), 1, "FPS clamped to 1."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fps);
    ExportPreset preset = wide1080p();
    preset.fps = c.fps;
    const auto result = validate(preset, kStrongMachine);
    EXPECT_EQ(result.resolvedPreset.fps, c.resolved);
    EXPECT_EQ(result.warnings, c.warning ? Strings{c.warning} : Strings{});
    EXPECT_TRUE(result.isAllowed());
  }
}

TEST(ExportPresetValidatorTest, FourKOnAMachineBelowTheGate) {
  ExportPreset preset = wide1080p();
  preset.resolution = {3840, 2160};

  const auto fallback = validate(preset, kWeakMachine);
  ExportPreset expected = preset;
  expected.resolution = {1920, 1080};
  EXPECT_EQ(fallback.resolvedPreset, expected);
  EXPECT_EQ(fallback.warnings, Strings{"4K not supported on this machine; using 1080p fallback."});
  EXPECT_TRUE(fallback.isAllowed());

  // The optional 4K built-in needs 4K and allows no resolution fallback: blocked, with only the
  // warnings gathered before the 4K rule.
  ExportPreset fourK = ExportPreset::optional4K(ExportAspectPreset::vertical9x16, ExportSpeedQualityMode::highQuality);
  fourK.fps = 200;
  const auto blocked = validate(fourK, kWeakMachine);
  EXPECT_FALSE(blocked.isAllowed());
  EXPECT_EQ(blocked.blockedReason, "4K export is not supported on this machine.");
  EXPECT_EQ(blocked.warnings, Strings{"FPS clamped to 120."});
  EXPECT_EQ(blocked.inputPreset, fourK);
  EXPECT_EQ(blocked.resolvedPreset.fps, 120);
  EXPECT_EQ(blocked.resolvedPreset.codec, ExportCodec::hevc);  // later rules did not run

  // With a fallback allowed it steps down to its aspect's 1080p size and stops being optional.
  fourK.compatibility.allowResolutionFallback = true;
  const auto stepped = validate(fourK, kWeakMachine);
  EXPECT_EQ(stepped.resolvedPreset.resolution, (ExportResolution{1080, 1920}));
  EXPECT_FALSE(stepped.resolvedPreset.isOptional);
  EXPECT_FALSE(stepped.resolvedPreset.compatibility.requires4KCapability);
}

TEST(ExportPresetValidatorTest, WhatCountsAsFourK) {
  struct Case {
    ExportResolution resolution;
    bool isOptional;
    bool requires4K;
    bool checked;
  };
  const Case cases[] = {
      {{3840, 2160}, false, false, true},  {{2160, 3840}, false, false, true}, {{4096, 100}, false, false, true},
      {{3839, 2160}, false, false, false}, {{3840, 2160}, true, false, false}, {{3840, 2160}, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.resolution.width) + "x" + std::to_string(c.resolution.height) +
                 (c.isOptional ? " optional" : "") + (c.requires4K ? " requires4K" : ""));
    ExportPreset preset = wide1080p();
    preset.resolution = c.resolution;
    preset.isOptional = c.isOptional;
    preset.compatibility.requires4KCapability = c.requires4K;
    preset.compatibility.allowResolutionFallback = false;
    EXPECT_EQ(validate(preset, kWeakMachine).isAllowed(), !c.checked);
    EXPECT_TRUE(validate(preset, kStrongMachine).isAllowed());
  }
}

TEST(ExportPresetValidatorTest, HevcOnAMachineWithoutIt) {
  ExportPreset preset = wide1080p();
  preset.codec = ExportCodec::hevc;
  preset.profile = ExportVideoProfile::hevcMain;
  preset.compatibility.requiresHEVCCapability = true;

  for (const auto& capability : {kWeakMachine, machine(true, {kH264, kHevcUnsupported}), machine(true, {})}) {
    const auto result = validate(preset, capability);
    EXPECT_EQ(result.resolvedPreset.codec, ExportCodec::h264);
    EXPECT_EQ(result.resolvedPreset.profile, ExportVideoProfile::h264High);
    EXPECT_FALSE(result.resolvedPreset.compatibility.requiresHEVCCapability);
    EXPECT_EQ(result.warnings, Strings{"HEVC is unavailable; falling back to H.264."});
  }
  // An unsupported entry does not hide a supported one.
  EXPECT_EQ(validate(preset, machine(false, {kHevcUnsupported, kHevc})).resolvedPreset, preset);

  // A profile other than HEVC Main is kept by the fallback.
  preset.profile = ExportVideoProfile::h264Baseline;
  EXPECT_EQ(validate(preset, kWeakMachine).resolvedPreset.profile, ExportVideoProfile::h264Baseline);

  preset.compatibility.allowCodecFallback = false;
  const auto blocked = validate(preset, kWeakMachine);
  EXPECT_EQ(blocked.blockedReason, "HEVC is not supported on this machine.");
  EXPECT_TRUE(blocked.warnings.empty());
}

TEST(ExportPresetValidatorTest, ProfileFollowsTheCodec) {
  struct Case {
    ExportCodec codec;
    ExportVideoProfile profile;
    ExportVideoProfile resolved;
    const char* warning;
  };
  using P = ExportVideoProfile;
  const Case cases[] = {
      {ExportCodec::h264, P::hevcMain, P::h264High, "Video profile adjusted to H.264 High."},
      {ExportCodec::hevc, P::h264Baseline, P::hevcMain, "Video profile adjusted to HEVC Main."},
      {ExportCodec::hevc, P::h264High, P::hevcMain, "Video profile adjusted to HEVC Main."},
      {ExportCodec::h264, P::h264Baseline, P::h264Baseline, nullptr},
      {ExportCodec::h264, P::h264Main, P::h264Main, nullptr},
      {ExportCodec::hevc, P::hevcMain, P::hevcMain, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(rawValue(c.codec)) + " " + std::string(rawValue(c.profile)));
    ExportPreset preset = wide1080p();
    preset.codec = c.codec;
    preset.profile = c.profile;
    const auto result = validate(preset, kStrongMachine);
    EXPECT_EQ(result.resolvedPreset.profile, c.resolved);
    EXPECT_EQ(result.warnings, c.warning ? Strings{c.warning} : Strings{});
  }
}

TEST(ExportPresetValidatorTest, BitrateWithoutAUsableTargetBecomesAutomatic) {
  using S = ExportBitrateStrategy;
  struct Case {
    ExportBitrateProfile bitrate;
    bool replaced;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Case cases[] = {
      {{S::constrainedVBR, 0.5, 6.0, 14.0}, true},
      {{S::constrainedVBR, std::nullopt, 6.0, 14.0}, true},
      {{S::constantMbps, nan, std::nullopt, std::nullopt}, true},
      {{S::constrainedVBR, 1.0, 6.0, 14.0}, false},
      {{S::constantMbps, 150.0, std::nullopt, std::nullopt}, false},
      {{S::auto_, 0.1, -3.0, nan}, false},  // auto is never examined
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(rawValue(c.bitrate.strategy)) + " " + std::to_string(c.bitrate.targetMbps.value_or(-1)));
    ExportPreset preset = wide1080p();
    preset.bitrate = c.bitrate;
    const auto result = validate(preset, kStrongMachine);
    if (c.replaced) {
      EXPECT_EQ(result.resolvedPreset.bitrate, (ExportBitrateProfile{S::auto_, {}, {}, {}}));
      EXPECT_EQ(result.warnings, Strings{"Bitrate target was invalid; switching to auto bitrate."});
    } else {
      // Compared field by field: a NaN is never equal to itself.
      EXPECT_EQ(result.resolvedPreset.bitrate.strategy, c.bitrate.strategy);
      EXPECT_EQ(result.resolvedPreset.bitrate.targetMbps, c.bitrate.targetMbps);
      EXPECT_TRUE(result.warnings.empty());
    }
  }
}

TEST(ExportPresetValidatorTest, WarningsComeInRuleOrder) {
  ExportPreset preset = wide1080p();
  preset.fps = 0;
  preset.resolution = {2160, 3840};
  preset.aspect = ExportAspectPreset::vertical9x16;
  preset.codec = ExportCodec::hevc;
  preset.profile = ExportVideoProfile::h264Main;
  preset.container = ExportContainer::mov;
  preset.bitrate = {ExportBitrateStrategy::constantMbps, 0.2, std::nullopt, std::nullopt};

  const auto result = validate(preset, kWeakMachine);
  EXPECT_EQ(result.warnings, (Strings{"FPS clamped to 1.", "4K not supported on this machine; using 1080p fallback.",
                                      "HEVC is unavailable; falling back to H.264.",
                                      "Container adjusted to MP4 for the current exporter.",
                                      "Bitrate target was invalid; switching to auto bitrate."}));
  ExportPreset expected = preset;
  expected.fps = 1;
  expected.resolution = {1080, 1920};
  expected.codec = ExportCodec::h264;
  expected.container = ExportContainer::mp4;
  expected.bitrate = {};
  EXPECT_EQ(result.resolvedPreset, expected);  // h264Main is a valid H.264 profile and stays

  // On a capable machine the profile rule fires in its place.
  const auto capable = validate(preset, kStrongMachine);
  EXPECT_EQ(capable.warnings, (Strings{"FPS clamped to 1.", "Video profile adjusted to HEVC Main.",
                                       "Container adjusted to MP4 for the current exporter.",
                                       "Bitrate target was invalid; switching to auto bitrate."}));
}

}  // namespace export_preset_validator_test
}  // namespace zividadaz
