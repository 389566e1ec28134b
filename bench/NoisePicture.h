#pragma once

#include <cstdint>
#include <cstring>

#include "engine/media/VideoFrame.h"

namespace zividadaz::bench {

// Opaque pixels of a fixed pseudo-random sequence, so no drawing or encoding step can take a
// short cut on plain areas. `rowOf(y)` gives a row's first byte of 4-byte BGRA pixels.
template <class RowOf>
void fillWithNoise(int width, int height, std::uint32_t seed, RowOf rowOf) {
  std::uint32_t state = seed;
  for (int y = 0; y < height; ++y) {
    std::uint8_t* row = rowOf(y);
    for (int x = 0; x < width; ++x) {
      state = state * 1664525u + 1013904223u;
      const std::uint32_t value = state | 0xFF000000u;
      std::memcpy(row + 4 * x, &value, 4);
    }
  }
}

inline media::VideoFrame noiseFrame(int width, int height, std::uint32_t seed = 12345) {
  media::VideoFrame frame = media::VideoFrame::allocate(width, height);
  fillWithNoise(width, height, seed, [&](int y) { return frame.row(y); });
  return frame;
}

}  // namespace zividadaz::bench
