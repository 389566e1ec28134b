#include "engine/desktop/XcbScreenGrabber.h"

#include <xcb/composite.h>
#include <xcb/shm.h>
#include <xcb/xfixes.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace zividadaz::desktop {
namespace {

void requireExtension(xcb_connection_t* connection, xcb_extension_t* extension, const char* name) {
  const xcb_query_extension_reply_t* data = xcb_get_extension_data(connection, extension);
  if (data == nullptr || data->present == 0) throw XcbError(name, "the X server lacks this extension");
}

std::size_t imageBytes(double width, double height) {
  return static_cast<std::size_t>(std::max(1.0, width)) * static_cast<std::size_t>(std::max(1.0, height)) * 4;
}

}  // namespace

std::unique_ptr<XcbScreenGrabber> XcbScreenGrabber::forArea(const std::optional<std::string>& displayName,
                                                            Rect2D area) {
  XcbDisplayConnection display = connectToDisplay(displayName);
  const double screenWidth = display.screen->width_in_pixels;
  const double screenHeight = display.screen->height_in_pixels;
  const double x = std::clamp(std::floor(area.x), 0.0, screenWidth - 1);
  const double y = std::clamp(std::floor(area.y), 0.0, screenHeight - 1);
  const Rect2D clipped{x, y, std::clamp(std::ceil(area.width), 1.0, screenWidth - x),
                       std::clamp(std::ceil(area.height), 1.0, screenHeight - y)};
  return std::unique_ptr<XcbScreenGrabber>(new XcbScreenGrabber(std::move(display), clipped, std::nullopt));
}

std::unique_ptr<XcbScreenGrabber> XcbScreenGrabber::forWindow(const std::optional<std::string>& displayName,
                                                              std::uint32_t windowID) {
  XcbDisplayConnection display = connectToDisplay(displayName);
  xcb_connection_t* connection = display.connection.get();
  requireExtension(connection, &xcb_composite_id, "Composite");
  checkedReply(connection, &xcb_composite_query_version_reply, xcb_composite_query_version(connection, 0, 4),
               "xcb_composite_query_version");
  // Structure events tell of a resize, a move and a close before the next grab.
  const std::uint32_t events = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
  checkRequest(connection, xcb_change_window_attributes_checked(connection, windowID, XCB_CW_EVENT_MASK, &events),
               "xcb_change_window_attributes");
  const auto geometry = checkedReply(connection, &xcb_get_geometry_reply, xcb_get_geometry(connection, windowID),
                                     "xcb_get_geometry");
  const auto origin = checkedReply(connection, &xcb_translate_coordinates_reply,
                                   xcb_translate_coordinates(connection, windowID, display.screen->root, 0, 0),
                                   "xcb_translate_coordinates");
  // Automatic redirection keeps the window on screen as before while its content also goes to a
  // pixmap of its own; the server undoes it when this connection closes.
  checkRequest(connection, xcb_composite_redirect_window_checked(connection, windowID, XCB_COMPOSITE_REDIRECT_AUTOMATIC),
               "xcb_composite_redirect_window");
  const Rect2D frame{static_cast<double>(origin->dst_x), static_cast<double>(origin->dst_y),
                     static_cast<double>(geometry->width), static_cast<double>(geometry->height)};
  auto grabber = std::unique_ptr<XcbScreenGrabber>(new XcbScreenGrabber(std::move(display), frame, windowID));
  grabber->nameWindowPixmap();
  return grabber;
}

XcbScreenGrabber::XcbScreenGrabber(XcbDisplayConnection display, Rect2D frame, std::optional<xcb_window_t> window)
    : display_(std::move(display)), frame_(frame), window_(window) {
  xcb_connection_t* connection = display_.connection.get();
  requireExtension(connection, &xcb_shm_id, "MIT-SHM");
  requireExtension(connection, &xcb_xfixes_id, "XFIXES");
  checkedReply(connection, &xcb_xfixes_query_version_reply, xcb_xfixes_query_version(connection, 4, 0),
               "xcb_xfixes_query_version");
  // An area never changes size; a window starts with room for the whole screen.
  ensureSegments(imageBytes(window ? std::max<double>(frame.width, display_.screen->width_in_pixels) : frame.width,
                            window ? std::max<double>(frame.height, display_.screen->height_in_pixels) : frame.height));
}

XcbScreenGrabber::~XcbScreenGrabber() {
  forgetCursorRequest();
  if (pixmap_ != XCB_NONE) xcb_free_pixmap(display_.connection.get(), pixmap_);
  // Pictures still held keep their memory; the server lets go of it now, while it can be told.
  if (segments_) segments_->detachFromServer();
}

void XcbScreenGrabber::ensureSegments(std::size_t bytes) {
  if (segments_ && segments_->segmentBytes() >= bytes) return;
  if (segments_) segments_->detachFromServer();
  segments_ = XcbShmRing::create(display_.connection.get(), bytes);
  warmSegments();
}

void XcbScreenGrabber::warmSegments() {
  // The server's first write into a segment pays a page fault per page on its side; one grab of
  // the root into each segment now, in a single round trip, keeps that out of the recording. An
  // area's segments hold its rectangle; a window's hold at least the screen.
  xcb_connection_t* connection = display_.connection.get();
  const int screenWidth = display_.screen->width_in_pixels;
  const int screenHeight = display_.screen->height_in_pixels;
  const Rect2D warmed = window_ ? Rect2D{0, 0, static_cast<double>(screenWidth), static_cast<double>(screenHeight)}
                                : frame_;
  if (imageBytes(warmed.width, warmed.height) > segments_->segmentBytes()) return;
  std::array<XcbShmLoan, XcbShmRing::kSegments> loans;
  std::array<xcb_shm_get_image_cookie_t, XcbShmRing::kSegments> grabs{};
  for (std::size_t index = 0; index < loans.size(); ++index) {
    loans[index] = segments_->lend();
    grabs[index] = xcb_shm_get_image(connection, display_.screen->root, static_cast<std::int16_t>(warmed.x),
                                     static_cast<std::int16_t>(warmed.y), static_cast<std::uint16_t>(warmed.width),
                                     static_cast<std::uint16_t>(warmed.height), ~0u, XCB_IMAGE_FORMAT_Z_PIXMAP,
                                     loans[index].serverID(), 0);
  }
  for (const xcb_shm_get_image_cookie_t grab : grabs) {
    checkedReply(connection, &xcb_shm_get_image_reply, grab, "xcb_shm_get_image");
  }
}

void XcbScreenGrabber::forgetCursorRequest() noexcept {
  if (cursorRequest_) xcb_discard_reply(display_.connection.get(), cursorRequest_->sequence);
  cursorRequest_.reset();
}

void XcbScreenGrabber::nameWindowPixmap() {
  xcb_connection_t* connection = display_.connection.get();
  if (pixmap_ != XCB_NONE) xcb_free_pixmap(connection, pixmap_);
  pixmap_ = xcb_generate_id(connection);
  checkRequest(connection, xcb_composite_name_window_pixmap_checked(connection, *window_, pixmap_),
               "xcb_composite_name_window_pixmap");
  ensureSegments(imageBytes(frame_.width, frame_.height));
  resized_ = false;
}

void XcbScreenGrabber::takeWindowEvents() {
  xcb_connection_t* connection = display_.connection.get();
  while (const XcbReplyPtr<xcb_generic_event_t> event{xcb_poll_for_event(connection)}) {
    switch (event->response_type & 0x7f) {
      case XCB_CONFIGURE_NOTIFY: {
        const auto* configure = reinterpret_cast<const xcb_configure_notify_event_t*>(event.get());
        if (configure->window != *window_) break;
        if (configure->width != frame_.width || configure->height != frame_.height) resized_ = true;
        frame_.width = configure->width;
        frame_.height = configure->height;
        // The event's position is relative to the parent, which a window manager may have put in
        // between; ask for the root position (one round trip, only when the window changed).
        const XcbReplyPtr<xcb_translate_coordinates_reply_t> origin(xcb_translate_coordinates_reply(
            connection, xcb_translate_coordinates(connection, *window_, display_.screen->root, 0, 0), nullptr));
        if (origin) {
          frame_.x = origin->dst_x;
          frame_.y = origin->dst_y;
        }
        break;
      }
      case XCB_UNMAP_NOTIFY:
      case XCB_DESTROY_NOTIFY: windowGone_ = true; break;
      default: break;
    }
  }
}

std::optional<XcbGrabbedImage> XcbScreenGrabber::grab(XcbCursorGrab cursor) {
  xcb_connection_t* connection = display_.connection.get();
  forgetCursorRequest();
  xcb_drawable_t drawable = display_.screen->root;
  int x = static_cast<int>(frame_.x);
  int y = static_cast<int>(frame_.y);
  if (window_) {
    takeWindowEvents();
    if (windowGone_) throw XcbError("grab", "the captured window was closed");
    if (resized_) nameWindowPixmap();
    drawable = pixmap_;
    x = 0;
    y = 0;
  }
  XcbShmLoan segment = segments_->lend();
  if (!segment) return std::nullopt;
  const auto width = static_cast<std::uint16_t>(frame_.width);
  const auto height = static_cast<std::uint16_t>(frame_.height);
  const xcb_shm_get_image_cookie_t image =
      xcb_shm_get_image(connection, drawable, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), width,
                        height, ~0u, XCB_IMAGE_FORMAT_Z_PIXMAP, segment.serverID(), 0);
  if (cursor == XcbCursorGrab::take) cursorRequest_ = xcb_xfixes_get_cursor_image(connection);
  const auto reply = checkedReply(connection, &xcb_shm_get_image_reply, image, "xcb_shm_get_image");
  if (window_) {
    // Events the server sent before this reply are read by now: a window closed before the grab
    // is not passed off as its last picture.
    takeWindowEvents();
    if (windowGone_) throw XcbError("grab", "the captured window was closed");
  }
  if (reply->depth != 24 && reply->depth != 32) {
    throw XcbError("xcb_shm_get_image", "unsupported depth " + std::to_string(reply->depth));
  }
  std::uint8_t* pixels = segment.data();
  return XcbGrabbedImage{pixels, width * 4, width, height, std::move(segment)};
}

const XcbCursorImage* XcbScreenGrabber::cursor() {
  xcb_connection_t* connection = display_.connection.get();
  const xcb_xfixes_get_cursor_image_cookie_t request =
      cursorRequest_ ? *cursorRequest_ : xcb_xfixes_get_cursor_image(connection);
  cursorRequest_.reset();
  const XcbReplyPtr<xcb_xfixes_get_cursor_image_reply_t> reply(
      xcb_xfixes_get_cursor_image_reply(connection, request, nullptr));
  if (!reply || reply->width == 0 || reply->height == 0) return nullptr;
  const std::uint32_t* pixels = xcb_xfixes_get_cursor_image_cursor_image(reply.get());
  cursor_.width = reply->width;
  cursor_.height = reply->height;
  cursor_.x = reply->x - reply->xhot;
  cursor_.y = reply->y - reply->yhot;
  // Keeps its capacity, so a pointer that keeps its size costs no allocation.
  cursor_.pixels.assign(pixels, pixels + static_cast<std::size_t>(reply->width) * reply->height);
  return &cursor_;
}

}  // namespace zividadaz::desktop
