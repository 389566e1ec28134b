#pragma once

#include <QImage>

#include <memory>
#include <mutex>
#include <optional>

#include "engine/desktop/XcbHandles.h"
#include "engine/support/values/Rect2D.h"

namespace zividadaz::app {

// Reads what the X server ($DISPLAY) shows, straight from the root window (no compositor
// needed), over one connection and one shared-memory segment kept from grab to grab: a grab
// after the first opens no connection and maps no new 8 MB. Any thread; grabs run one at a time.
class X11ScreenGrabber {
 public:
  X11ScreenGrabber();
  ~X11ScreenGrabber();
  X11ScreenGrabber(const X11ScreenGrabber&) = delete;
  X11ScreenGrabber& operator=(const X11ScreenGrabber&) = delete;

  // The picture in `rootRect` (root coordinates, rounded to whole pixels) as an opaque image of
  // its own, every colour channel scaled by `brightness` (clamped to 0...1: 1 keeps the picture,
  // 0.7 dims it as black at 30 % over it would) in the same pass that copies it. Parts outside the screen are
  // black. Throws `XcbError` without an X server, on a broken connection (the next grab connects
  // again) or for a root depth other than 24 or 32.
  QImage grab(const Rect2D& rootRect, double brightness = 1.0);

 private:
  QImage grabLocked(const Rect2D& rootRect, double brightness);
  // The kept segment, made anew when smaller than `bytes`.
  desktop::XcbShmSegment& segmentOf(std::size_t bytes);

  std::mutex mutex_;
  std::optional<desktop::XcbDisplayConnection> display_;
  bool sharedMemory_ = false;
  // Attached to the server over `display_`, so declared after it: it goes first.
  std::unique_ptr<desktop::XcbShmSegment> segment_;
};

}  // namespace zividadaz::app
