#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/graphics/AxisMap.h"
#include "engine/graphics/BgraView.h"
#include "engine/graphics/LoopKind.h"

namespace zividadaz::graphics {

// One axis of a resample: where each target pixel comes from, and the source interval beyond
// which the edge pixels repeat (a crop's picture clamped to its extent, so bands next to it show
// its edge instead of fading or showing what was cropped away).
struct ResampleAxis {
  AxisMap map;  // target position -> source position; the scale must be above 0
  double clampMin = -std::numeric_limits<double>::infinity();
  double clampMax = std::numeric_limits<double>::infinity();
};

// The filter of one axis, built once per frame (or per export for a fixed map): for each target
// pixel the first source pixel and `taps` weights in 1/16384 that sum to 16384. Upscaling (and
// 1:1) interpolates linearly between the two nearest pixels; downscaling averages the source
// pixels each target pixel covers (area taps), so fine text does not shimmer.
struct TapTable {
  static constexpr int kOne = 1 << 14;

  int taps = 0;  // even, so the vectorised loop reads pixels in pairs
  std::vector<std::int32_t> first;
  std::vector<std::int16_t> weights;  // taps per target pixel
  std::vector<std::int32_t> pairs;    // the weights again, two to a 32-bit lane as the vector loops read them
  int lowestSource = 0;               // source pixels any tap reads
  int highestSource = 0;
  bool unit = false;  // a plain copy: one weight of 1 per pixel, consecutive sources
  int unitStart = 0;  // when `unit`, the source of the first target pixel

  // Target pixels [targetBegin, targetBegin + targetCount) over `sourceLength` source pixels.
  // Reuses the vectors' capacity.
  void build(const ResampleAxis& axis, int sourceLength, int targetBegin, int targetCount);
};

// What one thread keeps between frames so a resample allocates only while it warms up.
struct ResampleScratch {
  TapTable x;
  TapTable y;
  std::vector<std::uint8_t> rows;  // the horizontally resampled source rows
};

// Writes the pixels `region` of `target` from `source` through the two axes (row order on both
// sides). Nothing outside `region` is touched; an empty region or source does nothing.
void resample(ConstBgraView source, BgraView target, PixelRect region, const ResampleAxis& x, const ResampleAxis& y,
              ResampleScratch& scratch, LoopKind loop = LoopKind::vectorised);

// The same with both filters built beforehand (`x` over `source.width` for the region's columns,
// `y` over `source.height` for its rows), for a map that repeats frame after frame. Tables built
// for another size or region are refused: nothing is drawn. `rows` is the caller's scratch.
void resample(ConstBgraView source, BgraView target, PixelRect region, const TapTable& x, const TapTable& y,
              std::vector<std::uint8_t>& rows, LoopKind loop = LoopKind::vectorised);

}  // namespace zividadaz::graphics
