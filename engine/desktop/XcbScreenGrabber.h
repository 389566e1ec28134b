#pragma once

#include <xcb/xcb.h>
#include <xcb/xfixes.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/desktop/XcbHandles.h"
#include "engine/desktop/XcbShmRing.h"
#include "engine/support/values/Rect2D.h"

namespace zividadaz::desktop {

// A grabbed picture: BGRX rows top to bottom, `width` × 4 bytes apart, in a shared-memory
// segment lent to it, valid (and writable) while `segment` is held. The fourth byte of each pixel
// is undefined.
struct XcbGrabbedImage {
  std::uint8_t* pixels = nullptr;
  int stride = 0;
  int width = 0;
  int height = 0;
  XcbShmLoan segment;
};

// Whether a grab also asks for the pointer's picture, in the same round trip.
enum class XcbCursorGrab { skip, take };

// The pointer's picture: premultiplied ARGB words, its top left at (x, y) in root pixels.
struct XcbCursorImage {
  std::vector<std::uint32_t> pixels;
  int width = 0;
  int height = 0;
  int x = 0;
  int y = 0;
};

// Grabs one part of an X11 screen over MIT-SHM, on a connection of its own: a rectangle of the
// root window, or one window's own content through Composite (so windows above it do not show).
// A window's pixmap is named again whenever the window changes size, and the grab follows its
// new size. Each grab (with the cursor, if asked) is one round trip into one of a ring of
// `XcbShmRing::kSegments` segments, so up to that many pictures may be held at once; the grabber is used by one thread at a
// time.
class XcbScreenGrabber {
 public:
  // A rectangle of the root window in root pixels, clipped to the screen.
  static std::unique_ptr<XcbScreenGrabber> forArea(const std::optional<std::string>& displayName, Rect2D area);
  static std::unique_ptr<XcbScreenGrabber> forWindow(const std::optional<std::string>& displayName,
                                                     std::uint32_t windowID);
  XcbScreenGrabber(const XcbScreenGrabber&) = delete;
  XcbScreenGrabber& operator=(const XcbScreenGrabber&) = delete;
  ~XcbScreenGrabber();

  // Throws `XcbError` when the connection breaks or the window is gone (closed or unmapped).
  // Nullopt, with nothing asked of the server, while all four segments are held.
  std::optional<XcbGrabbedImage> grab(XcbCursorGrab cursor = XcbCursorGrab::skip);
  // The pointer's picture (as of the last grab that took it, else now), valid until the next
  // call; null when XFixes cannot say.
  const XcbCursorImage* cursor();
  // Where the grabbed part lies now, in root pixels.
  Rect2D frame() const noexcept { return frame_; }

 private:
  XcbScreenGrabber(XcbDisplayConnection display, Rect2D frame, std::optional<xcb_window_t> window);
  void nameWindowPixmap();
  void ensureSegments(std::size_t bytes);
  void warmSegments();
  void forgetCursorRequest() noexcept;
  void takeWindowEvents();

  XcbDisplayConnection display_;
  Rect2D frame_;
  std::optional<xcb_window_t> window_;
  xcb_pixmap_t pixmap_ = XCB_NONE;
  bool windowGone_ = false;
  bool resized_ = false;
  std::shared_ptr<XcbShmRing> segments_;
  std::optional<xcb_xfixes_get_cursor_image_cookie_t> cursorRequest_;
  XcbCursorImage cursor_;
};

}  // namespace zividadaz::desktop
