#include "engine/export/ExportPreset.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/support/text/TextFormat.h"

namespace zividadaz {
namespace {

// The root locale's mapping, so the id is the same whatever the user's language (a Turkish
// default locale would lower "I" to a dotless i).
std::string lowercased(std::string_view text) {
  std::string result;
  icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())))
      .toLower(icu::Locale::getRoot())
      .toUTF8String(result);
  return result;
}

std::string derivedId(ExportPresetCategory category, std::string_view name, ExportAspectPreset aspect,
                      ExportResolution resolution, double fps, ExportCodec codec, ExportSpeedQualityMode mode) {
  std::string text;
  text.append(rawValue(category)).append("|");
  text.append(name).append("|");
  text.append(rawValue(aspect)).append("|");
  text.append(std::to_string(resolution.width)).append("x").append(std::to_string(resolution.height)).append("|");
  text.append(formatFixed(fps, 2)).append("|");
  text.append(rawValue(codec)).append("|");
  text.append(rawValue(mode));
  text = lowercased(text);
  std::replace(text.begin(), text.end(), ' ', '-');
  return text;
}

// At least one frame per second; a NaN becomes 1 as well.
double atLeastOneFps(double fps) { return fps >= 1 ? fps : 1; }

}  // namespace

ExportPreset ExportPreset::make(Fields fields) {
  std::string presetId = fields.id ? std::move(*fields.id)
                                   : derivedId(fields.category, fields.name, fields.aspect, fields.resolution,
                                               fields.fps, fields.codec, fields.mode);
  return {
      .id = std::move(presetId),
      .name = std::move(fields.name),
      .category = fields.category,
      .aspect = fields.aspect,
      .resolution = fields.resolution,
      .fps = atLeastOneFps(fields.fps),
      .codec = fields.codec,
      .container = fields.container,
      .profile = fields.profile,
      .bitrate = fields.bitrate,
      .audio = fields.audio,
      .compatibility = fields.compatibility,
      .mode = fields.mode,
      .isOptional = fields.isOptional,
  };
}

ExportPreset ExportPreset::required1080p(ExportAspectPreset aspect, ExportSpeedQualityMode mode) {
  const bool highQuality = mode == ExportSpeedQualityMode::highQuality;
  return make({
      .id = std::nullopt,
      .name = "1080p",
      .category = ExportPresetCategory::builtIn,
      .aspect = aspect,
      .resolution = default1080pResolution(aspect),
      .fps = 60,
      .codec = ExportCodec::h264,
      .container = ExportContainer::mp4,
      .profile = ExportVideoProfile::h264High,
      .bitrate = ExportBitrateProfile{ExportBitrateStrategy::constrainedVBR, highQuality ? 20.0 : 10.0,
                                      highQuality ? 12.0 : 6.0, highQuality ? 28.0 : 14.0},
      .audio = ExportAudioProfile{48000, 2, 192},
      .compatibility = ExportCompatibilityConstraints{.requires4KCapability = false,
                                                      .requiresHEVCCapability = false,
                                                      .allowCodecFallback = true,
                                                      .allowResolutionFallback = true},
      .mode = mode,
      .isOptional = false,
  });
}

ExportPreset ExportPreset::optional4K(ExportAspectPreset aspect, ExportSpeedQualityMode mode) {
  return make({
      .id = std::nullopt,
      .name = "4K",
      .category = ExportPresetCategory::builtIn,
      .aspect = aspect,
      .resolution = default4KResolution(aspect),
      .fps = 60,
      .codec = ExportCodec::hevc,
      .container = ExportContainer::mp4,
      .profile = ExportVideoProfile::hevcMain,
      .bitrate = ExportBitrateProfile{ExportBitrateStrategy::constrainedVBR, 40.0, 24.0, 60.0},
      .audio = ExportAudioProfile{48000, 2, 192},
      .compatibility = ExportCompatibilityConstraints{.requires4KCapability = true,
                                                      .requiresHEVCCapability = true,
                                                      .allowCodecFallback = true,
                                                      .allowResolutionFallback = false},
      .mode = mode,
      .isOptional = true,
  });
}

ExportPreset ExportPreset::fromJson(const JsonNode& node) {
  ExportPreset preset;
  const std::optional<std::string> id = node.optional<std::string>("id");
  preset.name = node.valueOr<std::string>("name", "Custom");
  preset.category = node.valueOr("category", ExportPresetCategory::builtIn);
  preset.aspect = node.valueOr("aspect", ExportAspectPreset::horizontal16x9);
  preset.resolution = node.valueOr("resolution", ExportResolution{1920, 1080});
  preset.fps = node.valueOr("fps", 60.0);
  preset.codec = node.valueOr("codec", ExportCodec::h264);
  preset.container = node.valueOr("container", ExportContainer::mp4);
  preset.profile = node.valueOr(
      "profile", preset.codec == ExportCodec::hevc ? ExportVideoProfile::hevcMain : ExportVideoProfile::h264High);
  preset.bitrate = node.valueOr("bitrate", ExportBitrateProfile{});
  preset.audio = node.valueOr("audio", ExportAudioProfile{48000, 2, 192});
  preset.compatibility = node.valueOr("compatibility", ExportCompatibilityConstraints{});
  preset.mode = node.valueOr("mode", ExportSpeedQualityMode::highQuality);
  preset.isOptional = node.valueOr("isOptional", false);
  preset.id = id ? *id
                 : derivedId(preset.category, preset.name, preset.aspect, preset.resolution, preset.fps, preset.codec,
                             preset.mode);
  preset.fps = atLeastOneFps(preset.fps);
  return preset;
}

void to_json(Json& json, const ExportPreset& preset) {
  json = Json{{"id", preset.id},
              {"name", preset.name},
              {"category", preset.category},
              {"aspect", preset.aspect},
              {"resolution", preset.resolution},
              {"fps", preset.fps},
              {"codec", preset.codec},
              {"container", preset.container},
              {"profile", preset.profile},
              {"bitrate", preset.bitrate},
              {"audio", preset.audio},
              {"compatibility", preset.compatibility},
              {"mode", preset.mode},
              {"isOptional", preset.isOptional}};
}

}  // namespace zividadaz
