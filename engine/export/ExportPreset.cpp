#include "engine/export/ExportPreset.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/support/TextFormat.h"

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

ExportPreset ExportPreset::make(std::optional<std::string> id, std::string name, ExportPresetCategory category,
                                ExportAspectPreset aspect, ExportResolution resolution, double fps, ExportCodec codec,
                                ExportContainer container, ExportVideoProfile profile, ExportBitrateProfile bitrate,
                                ExportAudioProfile audio, ExportCompatibilityConstraints compatibility,
                                ExportSpeedQualityMode mode, bool isOptional) {
  std::string presetId = id ? std::move(*id) : derivedId(category, name, aspect, resolution, fps, codec, mode);
  return {std::move(presetId),
          std::move(name),
          category,
          aspect,
          resolution,
          atLeastOneFps(fps),
          codec,
          container,
          profile,
          bitrate,
          audio,
          compatibility,
          mode,
          isOptional};
}

ExportPreset ExportPreset::required1080p(ExportAspectPreset aspect, ExportSpeedQualityMode mode) {
  const bool highQuality = mode == ExportSpeedQualityMode::highQuality;
  return make(std::nullopt, "1080p", ExportPresetCategory::builtIn, aspect, default1080pResolution(aspect), 60,
              ExportCodec::h264, ExportContainer::mp4, ExportVideoProfile::h264High,
              ExportBitrateProfile{ExportBitrateStrategy::constrainedVBR, highQuality ? 20.0 : 10.0,
                                   highQuality ? 12.0 : 6.0, highQuality ? 28.0 : 14.0},
              ExportAudioProfile{48000, 2, 192},
              ExportCompatibilityConstraints{.requires4KCapability = false,
                                             .requiresHEVCCapability = false,
                                             .allowCodecFallback = true,
                                             .allowResolutionFallback = true},
              mode, false);
}

ExportPreset ExportPreset::optional4K(ExportAspectPreset aspect, ExportSpeedQualityMode mode) {
  return make(std::nullopt, "4K", ExportPresetCategory::builtIn, aspect, default4KResolution(aspect), 60,
              ExportCodec::hevc, ExportContainer::mp4, ExportVideoProfile::hevcMain,
              ExportBitrateProfile{ExportBitrateStrategy::constrainedVBR, 40.0, 24.0, 60.0},
              ExportAudioProfile{48000, 2, 192},
              ExportCompatibilityConstraints{.requires4KCapability = true,
                                             .requiresHEVCCapability = true,
                                             .allowCodecFallback = true,
                                             .allowResolutionFallback = false},
              mode, true);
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
