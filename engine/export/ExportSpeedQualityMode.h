#pragma once

#include <array>

#include "engine/support/EnumTable.h"

namespace zividadaz {

// Whether an export favours speed or quality; it picks the bitrate of the built-in presets and
// the renderer's motion-blur quality.
enum class ExportSpeedQualityMode { fastPreview, highQuality };

template <>
struct EnumTable<ExportSpeedQualityMode> {
  static constexpr std::array cases{
      EnumCase<ExportSpeedQualityMode>{ExportSpeedQualityMode::fastPreview, "fastPreview"},
      EnumCase<ExportSpeedQualityMode>{ExportSpeedQualityMode::highQuality, "highQuality"},
  };
};

}  // namespace zividadaz
