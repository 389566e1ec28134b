#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <vector>

#include "engine/support/values/EnumTable.h"
#include "engine/support/storage/JsonReader.h"
#include "engine/support/storage/JsonWriter.h"

namespace zividadaz {

// How many renderings of a frame the motion blur averages. `export` is a C++ keyword.
enum class MotionBlurQualityMode { preview, export_ };

template <>
struct EnumTable<MotionBlurQualityMode> {
  using E = MotionBlurQualityMode;
  static constexpr std::array cases{EnumCase<E>{E::preview, "preview"}, EnumCase<E>{E::export_, "export"}};
};

// 4 for preview, 16 for export.
constexpr int sampleCount(MotionBlurQualityMode mode) { return mode == MotionBlurQualityMode::preview ? 4 : 16; }

// The sampling of one frame's motion blur: `sampleCount` renderings at the frame time plus each
// of `temporalOffsets`. `make` clamps; aggregate construction, field writes and the JSON reader
// store values unchanged.
struct MotionBlurPlan {
  double intensity = 0;                 // [0, 0.65]
  int sampleCount = 1;                  // at least 1
  std::vector<double> temporalOffsets;  // seconds from the frame time, ascending when planned

  // Intensity at or below 0 becomes 0, above 0.65 becomes 0.65; a count below 1 becomes 1; the
  // offsets are stored as given, whatever their number.
  static MotionBlurPlan make(MotionBlurPlan fields);

  friend bool operator==(const MotionBlurPlan&, const MotionBlurPlan&) = default;

  // {"intensity", "sampleCount", "temporalOffsets"}: all required, read without clamping.
  static MotionBlurPlan fromJson(const JsonNode& node);
};

void to_json(Json& json, const MotionBlurPlan& plan);

}  // namespace zividadaz

template <>
struct std::hash<zividadaz::MotionBlurPlan> {
  std::size_t operator()(const zividadaz::MotionBlurPlan& plan) const noexcept;
};
