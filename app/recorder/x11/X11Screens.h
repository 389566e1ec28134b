#pragma once

#include <xcb/xcb.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/desktop/XcbShareableContent.h"
#include "engine/support/values/Rect2D.h"
#include "engine/support/values/Vec2.h"

namespace zividadaz::app {

// One RandR monitor as the recorder's windows see it. Frames are in global screen points: origin
// at the bottom-left corner of the primary display, y upwards (one point is one pixel on X11).
struct X11Screen {
  // The capture engine's display number in decimal ("display:<n>" options carry it).
  std::string displayID;
  Rect2D frame;
  // The frame less the panels the window manager reserves (_NET_WORKAREA); the frame without one.
  Rect2D availableFrame;
  bool primary = false;

  friend bool operator==(const X11Screen&, const X11Screen&) = default;
};

// The monitors of the X server at one moment, primary first, with the conversion between X11 root
// coordinates (origin at the top left of the root window, y down) and global points. Shared by
// the source catalog, the area overlay, the teleprompter and the control strip. A plain value.
class X11Screens {
 public:
  X11Screens() = default;
  // `displays` as the capture engine lists them (primary first); `workAreaInRoot` is the desktop's
  // work area in root coordinates, when the window manager publishes one.
  explicit X11Screens(const std::vector<desktop::XcbDisplay>& displays,
                      std::optional<Rect2D> workAreaInRoot = std::nullopt);

  // Asks the X server ($DISPLAY) for its monitors and work area. Throws `XcbError` without one.
  static X11Screens query();
  // The same, with no screens when no X server answers: windows are then left where Qt puts them.
  static X11Screens queryOrEmpty() noexcept;

  const std::vector<X11Screen>& screens() const { return screens_; }
  // The screen whose display number is exactly `displayID`.
  const X11Screen* screenFor(const std::string& displayID) const;
  // The first screen whose frame holds `point` (the top and right edges excluded).
  const X11Screen* screenContaining(Vec2 point) const;
  // The primary's height in points; none without screens.
  std::optional<double> mainDisplayHeight() const;

  // A rectangle of the root window in global points, and back.
  Rect2D globalFromRoot(const Rect2D& rect) const;
  Rect2D rootFromGlobal(const Rect2D& rect) const;
  // The primary's top-left corner in root coordinates.
  Vec2 primaryTopLeftInRoot() const { return Vec2{primaryInRoot_.x, primaryInRoot_.y}; }

 private:
  std::vector<X11Screen> screens_;
  // The primary's frame in root coordinates: where the global origin lies.
  Rect2D primaryInRoot_{};
};

// The first rectangle of the root's _NET_WORKAREA (one per virtual desktop; they agree in
// practice), in root coordinates; none when the window manager publishes none.
std::optional<Rect2D> queryWorkArea(xcb_connection_t* connection, const xcb_screen_t& screen);

}  // namespace zividadaz::app
