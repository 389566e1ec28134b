#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/ExportCapabilitySnapshot.h"
#include "engine/export/ExportPreset.h"
#include "engine/support/values/Hasher.h"

namespace zividadaz {

// The preset as asked, the preset to export with, one warning per adaptation in rule order, and
// the reason the export must not run, if any.
struct ExportPresetValidationResult {
  ExportPreset inputPreset;
  ExportPreset resolvedPreset;
  std::vector<std::string> warnings;
  std::optional<std::string> blockedReason;

  bool isAllowed() const noexcept { return !blockedReason.has_value(); }

  friend bool operator==(const ExportPresetValidationResult&, const ExportPresetValidationResult&) = default;
};

// Adapts a copy of a preset to what the machine can do. Pure: no I/O, no logging, never throws.
// The rules run in this order, and a blocking rule ends the check with what was adapted so far:
//   1. frame rate into 1...120;
//   2. 4K on a machine below the 4K gate: the aspect's 1080p size when the preset allows a
//      resolution fallback, otherwise blocked;
//   3. HEVC on a machine without it: H.264 when the preset allows a codec fallback, otherwise
//      blocked;
//   4. a profile that does not belong to the codec becomes the codec's usual one;
//   5. a "mov" container becomes "mp4";
//   6. a non-automatic bitrate without a usable target becomes automatic.
class ExportPresetValidator {
 public:
  ExportPresetValidationResult validate(const ExportPreset& preset, const ExportCapabilitySnapshot& capability) const;
};

}  // namespace zividadaz

template <>
struct std::hash<zividadaz::ExportPresetValidationResult> {
  std::size_t operator()(const zividadaz::ExportPresetValidationResult& r) const noexcept {
    zividadaz::Hasher hasher;
    hasher.addHashable(r.inputPreset).addHashable(r.resolvedPreset);
    hasher.add(static_cast<std::uint64_t>(r.warnings.size()));
    for (const auto& warning : r.warnings) hasher.add(std::string_view(warning));
    hasher.add(r.blockedReason.has_value());
    if (r.blockedReason) hasher.add(std::string_view(*r.blockedReason));
    return hasher.value();
  }
};
