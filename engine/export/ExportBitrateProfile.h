#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

#include "engine/support/values/EnumTable.h"
#include "engine/support/values/Hasher.h"
#include "engine/support/storage/JsonReader.h"
#include "engine/support/storage/JsonWriter.h"

namespace zividadaz {

// How the transcoder picks the video bitrate: `auto` derives it from size, frame rate, codec and
// mode; the other two ask for `targetMbps`.
enum class ExportBitrateStrategy { auto_, constrainedVBR, constantMbps };

template <>
struct EnumTable<ExportBitrateStrategy> {
  static constexpr std::array cases{
      EnumCase<ExportBitrateStrategy>{ExportBitrateStrategy::auto_, "auto"},
      EnumCase<ExportBitrateStrategy>{ExportBitrateStrategy::constrainedVBR, "constrainedVBR"},
      EnumCase<ExportBitrateStrategy>{ExportBitrateStrategy::constantMbps, "constantMbps"},
  };
};

// Video bitrate in megabits per second; an absent number asks for nothing. `make` clamps each
// given number into its range (without ordering the three against each other); field writes and
// JSON reading store values unchanged.
struct ExportBitrateProfile {
  ExportBitrateStrategy strategy = ExportBitrateStrategy::auto_;
  std::optional<double> targetMbps = std::nullopt;
  std::optional<double> minimumMbps = std::nullopt;
  std::optional<double> maximumMbps = std::nullopt;

  // Target into 1...150, minimum into 0.5...120, maximum into 1...200. A NaN cannot be clamped
  // and would later fail to convert to a bit rate, so it becomes absent.
  static ExportBitrateProfile make(ExportBitrateProfile fields);

  friend bool operator==(const ExportBitrateProfile&, const ExportBitrateProfile&) = default;

  // "strategy" required; "targetMbps", "minimumMbps", "maximumMbps" may be missing or null.
  static ExportBitrateProfile fromJson(const JsonNode& node);
};

// Leaves out each absent number.
void to_json(Json& json, const ExportBitrateProfile& profile);

}  // namespace zividadaz

template <>
struct std::hash<zividadaz::ExportBitrateProfile> {
  std::size_t operator()(const zividadaz::ExportBitrateProfile& p) const noexcept {
    zividadaz::Hasher hasher;
    hasher.add(static_cast<std::uint64_t>(zividadaz::caseIndex(p.strategy)));
    for (const auto& number : {p.targetMbps, p.minimumMbps, p.maximumMbps}) {
      hasher.add(number.has_value());
      if (number) hasher.add(*number);
    }
    return hasher.value();
  }
};
