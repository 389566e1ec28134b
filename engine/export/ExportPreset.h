#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/timeline/styles/ExportAspectPreset.h"
#include "engine/export/ExportAudioProfile.h"
#include "engine/export/ExportBitrateProfile.h"
#include "engine/services/ExportCodec.h"
#include "engine/export/ExportCompatibilityConstraints.h"
#include "engine/timeline/styles/ExportResolution.h"
#include "engine/export/ExportSpeedQualityMode.h"
#include "engine/support/values/EnumTable.h"
#include "engine/support/values/Hasher.h"
#include "engine/support/storage/JsonReader.h"
#include "engine/support/storage/JsonWriter.h"

namespace zividadaz {

enum class ExportPresetCategory { builtIn, custom };

template <>
struct EnumTable<ExportPresetCategory> {
  static constexpr std::array cases{
      EnumCase<ExportPresetCategory>{ExportPresetCategory::builtIn, "builtIn"},
      EnumCase<ExportPresetCategory>{ExportPresetCategory::custom, "custom"},
  };
};

enum class ExportContainer { mp4, mov };

template <>
struct EnumTable<ExportContainer> {
  static constexpr std::array cases{
      EnumCase<ExportContainer>{ExportContainer::mp4, "mp4"},
      EnumCase<ExportContainer>{ExportContainer::mov, "mov"},
  };
};

enum class ExportVideoProfile { h264Baseline, h264Main, h264High, hevcMain };

template <>
struct EnumTable<ExportVideoProfile> {
  static constexpr std::array cases{
      EnumCase<ExportVideoProfile>{ExportVideoProfile::h264Baseline, "h264Baseline"},
      EnumCase<ExportVideoProfile>{ExportVideoProfile::h264Main, "h264Main"},
      EnumCase<ExportVideoProfile>{ExportVideoProfile::h264High, "h264High"},
      EnumCase<ExportVideoProfile>{ExportVideoProfile::hevcMain, "hevcMain"},
  };
};

// How one export is made. Field writes store values as they are: no clamping, and the id is not
// derived again when the fields it was derived from change.
//
// A derived id reads "category|name|aspect|WxH|fps|codec|mode" with the raw values of the
// enumerations and the fps written with two decimals, all lower-cased, every blank replaced by
// "-": "builtin|1080p|horizontal16x9|1920x1080|60.00|h264|highquality". It does not depend on
// the process locale.
struct ExportPreset {
  std::string id;
  std::string name = "Custom";  // "1080p" and "4K" for the built-ins
  ExportPresetCategory category = ExportPresetCategory::builtIn;
  ExportAspectPreset aspect = ExportAspectPreset::horizontal16x9;
  ExportResolution resolution;
  double fps = 60;  // frames per second, at least 1 after `make` and after reading JSON
  ExportCodec codec = ExportCodec::h264;
  ExportContainer container = ExportContainer::mp4;
  ExportVideoProfile profile = ExportVideoProfile::h264High;
  ExportBitrateProfile bitrate;
  ExportAudioProfile audio;
  ExportCompatibilityConstraints compatibility;
  ExportSpeedQualityMode mode = ExportSpeedQualityMode::highQuality;
  bool isOptional = false;  // an extra outside the required set (the 4K built-ins)

  // The fields of a preset, with an id that `make` derives when it is absent.
  struct Fields {
    std::optional<std::string> id;
    std::string name = "Custom";
    ExportPresetCategory category = ExportPresetCategory::builtIn;
    ExportAspectPreset aspect = ExportAspectPreset::horizontal16x9;
    ExportResolution resolution;
    double fps = 60;
    ExportCodec codec = ExportCodec::h264;
    ExportContainer container = ExportContainer::mp4;
    ExportVideoProfile profile = ExportVideoProfile::h264High;
    ExportBitrateProfile bitrate;
    ExportAudioProfile audio;
    ExportCompatibilityConstraints compatibility;
    ExportSpeedQualityMode mode = ExportSpeedQualityMode::highQuality;
    bool isOptional = false;
  };

  // Derives the id when none is given (from `fps` as given), then stores `fps` raised to at
  // least 1 (a NaN becomes 1). Every other field is stored as given.
  static ExportPreset make(Fields fields);

  // The required built-in: "1080p", H.264 High at 60 fps in the aspect's 1080p size, with
  // codec and resolution fallbacks allowed.
  static ExportPreset required1080p(ExportAspectPreset aspect, ExportSpeedQualityMode mode);
  // The optional built-in: "4K", HEVC Main at 60 fps in the aspect's 4K size; needs a 4K- and
  // HEVC-capable machine, may fall back to H.264 but not to a smaller size.
  static ExportPreset optional4K(ExportAspectPreset aspect, ExportSpeedQualityMode mode);

  friend bool operator==(const ExportPreset&, const ExportPreset&) = default;

  // Every key may be missing or null and then takes its default; a present key of the wrong
  // type, an unknown enumeration string or a nested object missing a key fails the whole preset.
  // Numbers are taken as written except `fps`, raised to at least 1 after the id is derived.
  static ExportPreset fromJson(const JsonNode& node);
};

// All fourteen keys; "bitrate" leaves out its absent numbers.
void to_json(Json& json, const ExportPreset& preset);

}  // namespace zividadaz

template <>
struct std::hash<zividadaz::ExportPreset> {
  std::size_t operator()(const zividadaz::ExportPreset& p) const noexcept {
    using zividadaz::caseIndex;
    const auto index = [](auto value) { return static_cast<std::uint64_t>(caseIndex(value)); };
    return zividadaz::Hasher()
        .add(std::string_view(p.id))
        .add(std::string_view(p.name))
        .add(index(p.category))
        .add(index(p.aspect))
        .addHashable(p.resolution)
        .add(p.fps)
        .add(index(p.codec))
        .add(index(p.container))
        .add(index(p.profile))
        .addHashable(p.bitrate)
        .addHashable(p.audio)
        .addHashable(p.compatibility)
        .add(index(p.mode))
        .add(p.isOptional)
        .value();
  }
};
