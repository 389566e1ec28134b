#pragma once

#include <cstdint>

#include "engine/graphics/BgraView.h"
#include "engine/graphics/LoopKind.h"

namespace zividadaz::graphics {

// Row loops over premultiplied BGRA (4 bytes a pixel) in 16-bit arithmetic, each x / 255 rounded
// to nearest. `count` is in pixels. Each has a vectorised and a scalar twin giving the same bytes.

// `pixels` over `under`, in place: p + u * (255 - alpha(p)) / 255. Opaque pixels are left as
// they are without reading `under`.
void overRow(std::uint8_t* pixels, const std::uint8_t* under, int count, LoopKind loop = LoopKind::vectorised);

// `pixels` seen through `coverage` (one byte a pixel, 255 = fully inside) over `under`, in place.
void coverageOverRow(std::uint8_t* pixels, const std::uint8_t* coverage, const std::uint8_t* under, int count,
                     LoopKind loop = LoopKind::vectorised);

// Every channel times `factor256` / 256, rounded (an opacity in steps of 1/256).
void scaleRow(std::uint8_t* pixels, int count, std::uint16_t factor256, LoopKind loop = LoopKind::vectorised);

// The same, then `lift` added to every channel (at most 255): an opaque colour laid over at
// 1 - factor256 / 256 in one pass, `lift` being that colour's share.
void scaleAndLiftRow(std::uint8_t* pixels, int count, std::uint16_t factor256, std::uint8_t lift,
                     LoopKind loop = LoopKind::vectorised);

// sums[i] += pixels[i] * weight, per channel. Sums of at most 256 whole layers fit.
void accumulateRow(std::uint16_t* sums, const std::uint8_t* pixels, int count, std::uint16_t weight,
                   LoopKind loop = LoopKind::vectorised);

// pixels[i] = sums[i] / divisor, rounded; `divisor` from 2 to 128 (a sum of equal values gives that
// value exactly).
void averageRow(const std::uint16_t* sums, std::uint8_t* pixels, int count, int divisor,
                LoopKind loop = LoopKind::vectorised);

// Every channel of every pixel times `opacity` (clamped into 0...1; NaN counts as 0). At 0.999
// or more the image is left exactly as it is.
void applyingOpacity(BgraView image, double opacity, LoopKind loop = LoopKind::vectorised);

}  // namespace zividadaz::graphics
