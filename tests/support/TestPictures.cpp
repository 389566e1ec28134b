#include "tests/support/TestPictures.h"

#include <algorithm>
#include <cstdlib>

#include <cairo.h>
#include <zlib.h>

#include "engine/graphics/CairoHandles.h"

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

graphics::PixelRect areaWhere(graphics::ConstBgraView view,
                              const std::function<bool(std::uint32_t pixel, int x, int y)>& selected) {
  int left = view.width, top = view.height, right = -1, bottom = -1;
  for (int y = 0; y < view.height; ++y) {
    for (int x = 0; x < view.width; ++x) {
      if (!selected(pixelAt(view, x, y), x, y)) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  return right < 0 ? graphics::PixelRect{} : graphics::PixelRect{left, top, right - left + 1, bottom - top + 1};
}

std::vector<std::uint8_t> solidColourPng(int width, int height, double red, double green, double blue) {
  const graphics::CairoSurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
  const graphics::CairoContextPtr context(cairo_create(surface.get()));
  cairo_set_source_rgb(context.get(), red, green, blue);
  cairo_paint(context.get());
  std::vector<std::uint8_t> bytes;
  cairo_surface_write_to_png_stream(
      surface.get(),
      [](void* closure, const unsigned char* data, unsigned int length) {
        auto* out = static_cast<std::vector<std::uint8_t>*>(closure);
        out->insert(out->end(), data, data + length);
        return CAIRO_STATUS_SUCCESS;
      },
      &bytes);
  return bytes;
}

std::vector<std::uint8_t> restatedPng(std::vector<std::uint8_t> png, std::uint32_t width, std::uint32_t height) {
  // The IHDR chunk: its length at 8, type at 12, width and height at 16 and 20, checksum at 29.
  const auto put = [&png](std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) png[at + i] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
  };
  put(16, width);
  put(20, height);
  put(29, static_cast<std::uint32_t>(crc32(0, png.data() + 12, 17)));
  return png;
}

std::vector<std::uint8_t> pngStatingSize(std::uint32_t width, std::uint32_t height) {
  return restatedPng(solidColourPng(1, 1, 0, 0, 0), width, height);
}

}  // namespace zividadaz::testing
