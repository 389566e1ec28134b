#include "app/recorder/X11ScreenGrab.h"

#include <xcb/xcb.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/desktop/XcbHandles.h"

namespace zividadaz::app {

QImage grabRootArea(const Rect2D& rootRect) {
  const desktop::XcbDisplayConnection display = desktop::connectToDisplay(std::nullopt);
  const xcb_screen_t& screen = *display.screen;
  if (screen.root_depth != 24 && screen.root_depth != 32) {
    throw desktop::XcbError("grabRootArea", "root depth " + std::to_string(screen.root_depth) + " is not supported");
  }
  const int x = static_cast<int>(std::lround(rootRect.x));
  const int y = static_cast<int>(std::lround(rootRect.y));
  const int width = std::max(1, static_cast<int>(std::lround(rootRect.width)));
  const int height = std::max(1, static_cast<int>(std::lround(rootRect.height)));
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::black);
  // The part that lies on the root window; X refuses a request reaching beyond it.
  const int left = std::max(x, 0);
  const int top = std::max(y, 0);
  const int right = std::min(x + width, static_cast<int>(screen.width_in_pixels));
  const int bottom = std::min(y + height, static_cast<int>(screen.height_in_pixels));
  if (right <= left || bottom <= top) return image;
  const auto reply = desktop::checkedReply(
      display.connection.get(), &xcb_get_image_reply,
      xcb_get_image(display.connection.get(), XCB_IMAGE_FORMAT_Z_PIXMAP, screen.root, static_cast<std::int16_t>(left),
                    static_cast<std::int16_t>(top), static_cast<std::uint16_t>(right - left),
                    static_cast<std::uint16_t>(bottom - top), ~0U),
      "xcb_get_image");
  const auto* pixels = xcb_get_image_data(reply.get());
  const int rowBytes = xcb_get_image_data_length(reply.get()) / (bottom - top);
  const auto copyBytes = static_cast<std::size_t>(std::min(rowBytes, (right - left) * 4));
  for (int row = 0; row < bottom - top; ++row) {
    std::uint8_t* target = image.scanLine(top - y + row) + static_cast<std::ptrdiff_t>(left - x) * 4;
    std::memcpy(target, pixels + static_cast<std::ptrdiff_t>(row) * rowBytes, copyBytes);
    // A 24-bit server leaves the pad byte as it likes; the image is opaque.
    for (std::size_t byte = 3; byte < copyBytes; byte += 4) target[byte] = 0xFF;
  }
  return image;
}

}  // namespace zividadaz::app
