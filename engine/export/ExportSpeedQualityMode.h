#pragma once

#include <array>

#include "engine/planning/MotionBlurPlan.h"
#include "engine/support/values/EnumTable.h"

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

// The renderer's motion-blur quality for a mode: `fastPreview` blurs as the preview does.
constexpr MotionBlurQualityMode blurMode(ExportSpeedQualityMode mode) {
  return mode == ExportSpeedQualityMode::fastPreview ? MotionBlurQualityMode::preview : MotionBlurQualityMode::export_;
}

}  // namespace zividadaz
