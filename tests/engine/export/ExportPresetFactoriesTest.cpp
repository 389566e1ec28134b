#include <gtest/gtest.h>

#include "engine/export/ExportPreset.h"

namespace zividadaz {
namespace export_preset_factories_test {

using Mode = ExportSpeedQualityMode;
using Strategy = ExportBitrateStrategy;

TEST(ExportPresetFactoriesTest, Required1080p) {
  const ExportPreset wide = ExportPreset::required1080p(ExportAspectPreset::horizontal16x9, Mode::highQuality);
  const ExportPreset expected{
      .id = "builtin|1080p|horizontal16x9|1920x1080|60.00|h264|highquality",
      .name = "1080p",
      .category = ExportPresetCategory::builtIn,
      .aspect = ExportAspectPreset::horizontal16x9,
      .resolution = {1920, 1080},
      .fps = 60,
      .codec = ExportCodec::h264,
      .container = ExportContainer::mp4,
      .profile = ExportVideoProfile::h264High,
      .bitrate = {Strategy::constrainedVBR, 20.0, 12.0, 28.0},
      .audio = {48000, 2, 192},
      .compatibility = {false, false, true, true},
      .mode = Mode::highQuality,
      .isOptional = false,
  };
  EXPECT_EQ(wide, expected);

  const ExportPreset tall = ExportPreset::required1080p(ExportAspectPreset::vertical3x4, Mode::fastPreview);
  EXPECT_EQ(tall.id, "builtin|1080p|vertical3x4|1080x1440|60.00|h264|fastpreview");
  EXPECT_EQ(tall.resolution, (ExportResolution{1080, 1440}));
  EXPECT_EQ(tall.bitrate, (ExportBitrateProfile{Strategy::constrainedVBR, 10.0, 6.0, 14.0}));
}

TEST(ExportPresetFactoriesTest, Optional4K) {
  const ExportPreset classic = ExportPreset::optional4K(ExportAspectPreset::horizontal4x3, Mode::fastPreview);
  const ExportPreset expected{
      .id = "builtin|4k|horizontal4x3|2880x2160|60.00|hevc|fastpreview",
      .name = "4K",
      .category = ExportPresetCategory::builtIn,
      .aspect = ExportAspectPreset::horizontal4x3,
      .resolution = {2880, 2160},
      .fps = 60,
      .codec = ExportCodec::hevc,
      .container = ExportContainer::mp4,
      .profile = ExportVideoProfile::hevcMain,
      .bitrate = {Strategy::constrainedVBR, 40.0, 24.0, 60.0},
      .audio = {48000, 2, 192},
      .compatibility = {true, true, true, false},
      .mode = Mode::fastPreview,
      .isOptional = true,
  };
  EXPECT_EQ(classic, expected);
}

TEST(ExportPresetFactoriesTest, ModesDifferOnlyWhereTheyShould) {
  for (const ExportAspectPreset aspect : allCases<ExportAspectPreset>()) {
    SCOPED_TRACE(rawValue(aspect));
    const ExportPreset fast1080p = ExportPreset::required1080p(aspect, Mode::fastPreview);
    ExportPreset quality1080p = ExportPreset::required1080p(aspect, Mode::highQuality);
    EXPECT_EQ(quality1080p.resolution, default1080pResolution(aspect));
    quality1080p.mode = fast1080p.mode;
    quality1080p.bitrate = fast1080p.bitrate;
    quality1080p.id = fast1080p.id;
    EXPECT_EQ(quality1080p, fast1080p);

    const ExportPreset fast4K = ExportPreset::optional4K(aspect, Mode::fastPreview);
    ExportPreset quality4K = ExportPreset::optional4K(aspect, Mode::highQuality);
    EXPECT_EQ(quality4K.resolution, default4KResolution(aspect));
    quality4K.mode = fast4K.mode;
    quality4K.id = fast4K.id;
    EXPECT_EQ(quality4K, fast4K);
  }
}

TEST(ExportPresetFactoriesTest, EveryFactoryPresetSurvivesJson) {
  for (const ExportAspectPreset aspect : allCases<ExportAspectPreset>()) {
    for (const Mode mode : allCases<Mode>()) {
      for (const ExportPreset& preset :
           {ExportPreset::required1080p(aspect, mode), ExportPreset::optional4K(aspect, mode)}) {
        SCOPED_TRACE(preset.id);
        const Json json = parseJsonText(writeJsonText(Json(preset)));
        EXPECT_EQ(JsonNode(json).read<ExportPreset>(), preset);
        // Without its id the preset derives the same one again.
        Json withoutId = json;
        withoutId.erase("id");
        EXPECT_EQ(JsonNode(withoutId).read<ExportPreset>().id, preset.id);
      }
    }
  }
}

}  // namespace export_preset_factories_test
}  // namespace zividadaz
