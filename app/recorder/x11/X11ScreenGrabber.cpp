#include "app/recorder/x11/X11ScreenGrabber.h"

#include <xcb/shm.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>

namespace zividadaz::app {

namespace {

// Copies `width` BGRX pixels from `source` to `target`, opaque (a 24-bit server leaves the pad
// byte as it likes), each colour channel times `scale` / 256 rounded: blue and red in one multiply,
// green in another, without carries between them (a channel times 256 stays within 16 bits).
void copyScaledOpaque(const std::uint32_t* source, std::uint32_t* target, int width, std::uint32_t scale) {
  for (int i = 0; i < width; ++i) {
    const std::uint32_t pixel = source[i];
    const std::uint32_t blueRed = (((pixel & 0x00FF00FFU) * scale + 0x00800080U) >> 8) & 0x00FF00FFU;
    const std::uint32_t green = (((pixel & 0x0000FF00U) * scale + 0x00008000U) >> 8) & 0x0000FF00U;
    target[i] = 0xFF000000U | blueRed | green;
  }
}

// `rows` rows of `width` pixels, `rowBytes` apart, into `image` at (left, top).
void copyRows(QImage& image, int left, int top, const std::uint8_t* pixels, int rows, int rowBytes, int width,
              std::uint32_t scale) {
  for (int row = 0; row < rows; ++row) {
    copyScaledOpaque(reinterpret_cast<const std::uint32_t*>(pixels + static_cast<std::ptrdiff_t>(row) * rowBytes),
                     reinterpret_cast<std::uint32_t*>(image.scanLine(top + row)) + left, width, scale);
  }
}

bool hasSharedMemory(xcb_connection_t* connection) {
  const xcb_query_extension_reply_t* shm = xcb_get_extension_data(connection, &xcb_shm_id);
  return shm != nullptr && shm->present != 0;
}

}  // namespace

X11ScreenGrabber::X11ScreenGrabber() = default;

X11ScreenGrabber::~X11ScreenGrabber() = default;

QImage X11ScreenGrabber::grab(const Rect2D& rootRect, double brightness) {
  const std::lock_guard lock(mutex_);
  try {
    return grabLocked(rootRect, brightness);
  } catch (const std::exception&) {
    // A broken connection takes its segment with it; the next grab starts over.
    if (display_ && xcb_connection_has_error(display_->connection.get()) != 0) {
      segment_.reset();
      display_.reset();
    }
    throw;
  }
}

desktop::XcbShmSegment& X11ScreenGrabber::segmentOf(std::size_t bytes) {
  if (!segment_ || segment_->size() < bytes) {
    segment_.reset();
    segment_ = std::make_unique<desktop::XcbShmSegment>(display_->connection.get(), bytes);
  }
  return *segment_;
}

QImage X11ScreenGrabber::grabLocked(const Rect2D& rootRect, double brightness) {
  if (!display_) {
    display_ = desktop::connectToDisplay(std::nullopt);
    sharedMemory_ = hasSharedMemory(display_->connection.get());
  }
  xcb_connection_t* connection = display_->connection.get();
  const xcb_screen_t& screen = *display_->screen;
  if (screen.root_depth != 24 && screen.root_depth != 32) {
    throw desktop::XcbError("X11ScreenGrabber",
                            "root depth " + std::to_string(screen.root_depth) + " is not supported");
  }
  // Not a number counts as black, like anything below zero.
  const double kept = brightness > 0 ? std::min(brightness, 1.0) : 0.0;
  const auto scale = static_cast<std::uint32_t>(std::lround(kept * 256));
  const int x = static_cast<int>(std::lround(rootRect.x));
  const int y = static_cast<int>(std::lround(rootRect.y));
  const int width = std::max(1, static_cast<int>(std::lround(rootRect.width)));
  const int height = std::max(1, static_cast<int>(std::lround(rootRect.height)));
  // The part that lies on the root window; X refuses a request reaching beyond it.
  const int left = std::max(x, 0);
  const int top = std::max(y, 0);
  const int right = std::min(x + width, static_cast<int>(screen.width_in_pixels));
  const int bottom = std::min(y + height, static_cast<int>(screen.height_in_pixels));
  QImage image(width, height, QImage::Format_RGB32);
  if (left != x || top != y || right != x + width || bottom != y + height) image.fill(Qt::black);
  if (right <= left || bottom <= top) return image;
  const int partWidth = right - left;
  const int partHeight = bottom - top;
  if (sharedMemory_) {
    // The server writes into the kept segment, which spares the socket an 8 MB reply.
    desktop::XcbShmSegment& segment =
        segmentOf(static_cast<std::size_t>(partWidth) * static_cast<std::size_t>(partHeight) * 4);
    desktop::checkedReply(connection, &xcb_shm_get_image_reply,
                          xcb_shm_get_image(connection, screen.root, static_cast<std::int16_t>(left),
                                            static_cast<std::int16_t>(top), static_cast<std::uint16_t>(partWidth),
                                            static_cast<std::uint16_t>(partHeight), ~0U, XCB_IMAGE_FORMAT_Z_PIXMAP,
                                            segment.serverID(), 0),
                          "xcb_shm_get_image");
    copyRows(image, left - x, top - y, segment.data(), partHeight, partWidth * 4, partWidth, scale);
    return image;
  }
  const auto reply = desktop::checkedReply(
      connection, &xcb_get_image_reply,
      xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, screen.root, static_cast<std::int16_t>(left),
                    static_cast<std::int16_t>(top), static_cast<std::uint16_t>(partWidth),
                    static_cast<std::uint16_t>(partHeight), ~0U),
      "xcb_get_image");
  copyRows(image, left - x, top - y, xcb_get_image_data(reply.get()), partHeight,
           xcb_get_image_data_length(reply.get()) / partHeight, partWidth, scale);
  return image;
}

}  // namespace zividadaz::app
