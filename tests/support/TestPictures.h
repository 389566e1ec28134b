#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

#include "engine/graphics/BgraView.h"
#include "engine/media/VideoFrame.h"

namespace zividadaz::testing {

// An opaque frame whose every pixel tells where it is: blue = x mod 256, green = y mod 256, red =
// the high bits of x (low nibble) and y (high nibble).
media::VideoFrame positionPatternFrame(int width, int height);

// Opaque noise, the same for the same seed.
media::VideoFrame noiseFrame(int width, int height, std::uint32_t seed);

// A PNG file's bytes: an opaque picture of one colour (components 0...1).
std::vector<std::uint8_t> solidColourPng(int width, int height, double red, double green, double blue);

// `png` with its header (and the header's checksum) changed to state `width` x `height` pixels;
// its image data stays as it was.
std::vector<std::uint8_t> restatedPng(std::vector<std::uint8_t> png, std::uint32_t width, std::uint32_t height);

// A PNG whose header (with a checksum that holds) states `width` x `height` pixels over the data
// of a 1 x 1 picture: a small file crafted to make a decoder allocate the size it states.
std::vector<std::uint8_t> pngStatingSize(std::uint32_t width, std::uint32_t height);

// A frame of one premultiplied BGRA value.
media::VideoFrame uniformFrame(int width, int height, std::uint32_t bgra);

inline graphics::BgraView viewOf(media::VideoFrame& frame) {
  return {frame.data(), frame.width(), frame.height(), frame.stride()};
}

// The pixel at (x, y), bytes B, G, R, A from the lowest.
inline std::uint32_t pixelAt(graphics::ConstBgraView view, int x, int y) {
  std::uint32_t value;
  std::memcpy(&value, view.row(y) + 4 * x, 4);
  return value;
}

// What `positionPatternFrame` holds at (x, y).
constexpr std::uint32_t positionPixel(int x, int y) {
  const auto ux = static_cast<std::uint32_t>(x);
  const auto uy = static_cast<std::uint32_t>(y);
  return (ux & 0xFF) | ((uy & 0xFF) << 8) | ((((ux >> 8) & 0xF) | (((uy >> 8) & 0xF) << 4)) << 16) | 0xFF000000u;
}

// The largest difference of one channel between two pictures of one size.
int largestChannelDifference(graphics::ConstBgraView a, graphics::ConstBgraView b);

// The bounding box of the pixels (x, y) of `view` for which `selected(pixel, x, y)` holds (rows
// from the top; empty when none).
graphics::PixelRect areaWhere(graphics::ConstBgraView view,
                              const std::function<bool(std::uint32_t pixel, int x, int y)>& selected);

}  // namespace zividadaz::testing
