#pragma once

#include <xcb/xcb.h>

#include "engine/support/values/Vec2.h"

namespace zividadaz::app {

// The recorder's global screen points (origin at the bottom-left corner of the primary display,
// y up) against X11 root-window coordinates (origin at the top left of the screen, y down). One
// point is one pixel on X11 and x is the same in both; y flips against the primary display's
// height, as the capture engine's mapping expects.
inline Vec2 globalPointFromRoot(double rootX, double rootY, double primaryDisplayHeight) noexcept {
  return Vec2{rootX, primaryDisplayHeight - rootY};
}

inline Vec2 rootPointFromGlobal(Vec2 point, double primaryDisplayHeight) noexcept {
  return Vec2{point.x, primaryDisplayHeight - point.y};
}

// The height of the main display (RandR's primary monitor, else its first, else the whole
// screen) in pixels, asked of the server on `connection`. Throws `desktop::XcbError`.
double primaryDisplayHeight(xcb_connection_t* connection, const xcb_screen_t& screen);

}  // namespace zividadaz::app
