#include "tests/support/TestPictures.h"

#include <algorithm>
#include <cstdlib>

namespace zividadaz::testing {

media::VideoFrame positionPatternFrame(int width, int height) {
  media::VideoFrame frame = media::VideoFrame::allocate(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const std::uint32_t value = positionPixel(x, y);
      std::memcpy(frame.row(y) + 4 * x, &value, 4);
    }
  }
  return frame;
}

media::VideoFrame noiseFrame(int width, int height, std::uint32_t seed) {
  media::VideoFrame frame = media::VideoFrame::allocate(width, height);
  std::uint32_t state = seed * 2654435761u + 1;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      state ^= state << 13;
      state ^= state >> 17;
      state ^= state << 5;
      const std::uint32_t value = state | 0xFF000000u;
      std::memcpy(frame.row(y) + 4 * x, &value, 4);
    }
  }
  return frame;
}

media::VideoFrame uniformFrame(int width, int height, std::uint32_t bgra) {
  media::VideoFrame frame = media::VideoFrame::allocate(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) std::memcpy(frame.row(y) + 4 * x, &bgra, 4);
  }
  return frame;
}

int largestChannelDifference(graphics::ConstBgraView a, graphics::ConstBgraView b) {
  int largest = 0;
  for (int y = 0; y < std::min(a.height, b.height); ++y) {
    for (int x = 0; x < 4 * std::min(a.width, b.width); ++x) {
      largest = std::max(largest, std::abs(a.row(y)[x] - b.row(y)[x]));
    }
  }
  return largest;
}

}  // namespace zividadaz::testing
