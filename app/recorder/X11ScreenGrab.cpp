#include "app/recorder/X11ScreenGrab.h"

#include <xcb/shm.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "engine/desktop/XcbHandles.h"

namespace zividadaz::app {

namespace {

// Copies `rows` rows of BGRX pixels, `rowBytes` apart, into `image` at (left, top), making them
// opaque (a 24-bit server leaves the pad byte as it likes).
void copyOpaque(QImage& image, int left, int top, const std::uint8_t* pixels, int rows, int rowBytes, int width) {
  const auto copyBytes = static_cast<std::size_t>(std::min(rowBytes, width * 4));
  for (int row = 0; row < rows; ++row) {
    std::uint8_t* target = image.scanLine(top + row) + static_cast<std::ptrdiff_t>(left) * 4;
    std::memcpy(target, pixels + static_cast<std::ptrdiff_t>(row) * rowBytes, copyBytes);
    for (std::size_t byte = 3; byte < copyBytes; byte += 4) target[byte] = 0xFF;
  }
}

// Sets the pad byte of every pixel, in place.
void makeOpaque(std::uint8_t* pixels, std::size_t count) {
  auto* words = reinterpret_cast<std::uint32_t*>(pixels);
  for (std::size_t i = 0; i < count; ++i) words[i] |= 0xFF000000U;
}

bool hasSharedMemory(xcb_connection_t* connection) {
  const xcb_query_extension_reply_t* shm = xcb_get_extension_data(connection, &xcb_shm_id);
  return shm != nullptr && shm->present != 0;
}

// The server's pixels of (x, y, width, height) in a new shared-memory segment, which spares the
// socket an 8 MB reply; detached from the server once filled, so any thread may release it.
std::unique_ptr<desktop::XcbShmSegment> grabIntoSegment(xcb_connection_t* connection, xcb_window_t root, int x, int y,
                                                        int width, int height) {
  const std::size_t bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
  auto segment = std::make_unique<desktop::XcbShmSegment>(connection, bytes);
  desktop::checkedReply(connection, &xcb_shm_get_image_reply,
                        xcb_shm_get_image(connection, root, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y),
                                          static_cast<std::uint16_t>(width), static_cast<std::uint16_t>(height), ~0U,
                                          XCB_IMAGE_FORMAT_Z_PIXMAP, segment->serverID(), 0),
                        "xcb_shm_get_image");
  segment->detachFromServer();
  return segment;
}

}  // namespace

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
  // The part that lies on the root window; X refuses a request reaching beyond it.
  const int left = std::max(x, 0);
  const int top = std::max(y, 0);
  const int right = std::min(x + width, static_cast<int>(screen.width_in_pixels));
  const int bottom = std::min(y + height, static_cast<int>(screen.height_in_pixels));
  const bool shared = hasSharedMemory(display.connection.get());
  if (shared && left == x && top == y && right == x + width && bottom == y + height) {
    // All of it is on the screen (the usual case): the image is the segment itself, no copy.
    std::unique_ptr<desktop::XcbShmSegment> segment =
        grabIntoSegment(display.connection.get(), screen.root, x, y, width, height);
    makeOpaque(segment->data(), static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    desktop::XcbShmSegment* owned = segment.release();
    return QImage(
        owned->data(), width, height, width * 4, QImage::Format_RGB32,
        [](void* segment) { delete static_cast<desktop::XcbShmSegment*>(segment); }, owned);
  }
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::black);
  if (right <= left || bottom <= top) return image;
  if (shared) {
    const std::unique_ptr<desktop::XcbShmSegment> segment =
        grabIntoSegment(display.connection.get(), screen.root, left, top, right - left, bottom - top);
    copyOpaque(image, left - x, top - y, segment->data(), bottom - top, (right - left) * 4, right - left);
    return image;
  }
  const auto reply = desktop::checkedReply(
      display.connection.get(), &xcb_get_image_reply,
      xcb_get_image(display.connection.get(), XCB_IMAGE_FORMAT_Z_PIXMAP, screen.root, static_cast<std::int16_t>(left),
                    static_cast<std::int16_t>(top), static_cast<std::uint16_t>(right - left),
                    static_cast<std::uint16_t>(bottom - top), ~0U),
      "xcb_get_image");
  copyOpaque(image, left - x, top - y, xcb_get_image_data(reply.get()), bottom - top,
             xcb_get_image_data_length(reply.get()) / (bottom - top), right - left);
  return image;
}

}  // namespace zividadaz::app
