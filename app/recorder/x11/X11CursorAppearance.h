#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/project/CursorStateEvent.h"

namespace zividadaz::app {

// A cursor image as XFixes hands it over: premultiplied ARGB, one 32-bit word per pixel in the
// client's byte order, row by row from the top; the hot spot counts from the top-left corner.
struct X11CursorImage {
  int width = 0;
  int height = 0;
  int xhot = 0;
  int yhot = 0;
  std::span<const std::uint32_t> argb;
};

// The appearance of `image` at scale 1: the image as PNG, its size in pixels, the hot spot with y
// counted from the bottom edge (h − yhot, 0 when negative; x as given, even outside the image) and
// `cursorAppearanceIdentifier` of its pixels. Nothing when the image is empty or its pixels are
// short.
std::optional<CursorAppearance> cursorAppearanceOf(const X11CursorImage& image);

// SHA-256 of the ARGB bytes followed by "|<width>x<height>|<hotSpotX>|<hotSpotY>", as 64
// lower-case hexadecimal digits: the same image at the same size and hot spot always gets the
// same identifier.
std::string cursorAppearanceIdentifier(std::span<const std::uint8_t> argbBytes, int width, int height, int hotSpotX,
                                       int hotSpotY);

}  // namespace zividadaz::app
