#pragma once

#include <xcb/xcb.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/support/values/Rect2D.h"

namespace zividadaz::desktop {

// One monitor as RandR reports it. Its frame is in root-window pixels (origin at the top left of
// the screen, y down); one point is one pixel on X11.
struct XcbDisplay {
  // The first RandR output of the monitor (the monitor's name atom when it has none).
  std::uint32_t displayID = 0;
  Rect2D frame{};
  int pixelsWide = 0;
  int pixelsHigh = 0;
  bool primary = false;

  friend bool operator==(const XcbDisplay&, const XcbDisplay&) = default;
};

// One top-level window of the window manager's client list that is on screen.
struct XcbWindow {
  std::uint32_t windowID = 0;
  // Where its content lies, in root-window pixels.
  Rect2D frame{};
  // The class part of WM_CLASS, when set.
  std::optional<std::string> applicationID{};
  // _NET_WM_PID, when set.
  std::optional<std::int32_t> processID{};

  friend bool operator==(const XcbWindow&, const XcbWindow&) = default;
};

// What can be captured right now.
struct XcbShareableContent {
  // The primary monitor first (the "main" display), then the others in RandR's order.
  std::vector<XcbDisplay> displays;
  // In _NET_CLIENT_LIST's order; unmapped windows are left out.
  std::vector<XcbWindow> windows;

  friend bool operator==(const XcbShareableContent&, const XcbShareableContent&) = default;
};

// Asks the X server on `connection` (screen `screen`) for its monitors and windows. Throws
// `XcbError` when the server fails; a screen without RandR monitors is one display, the screen.
XcbShareableContent queryShareableContent(xcb_connection_t* connection, const xcb_screen_t& screen);

// The same for the display `displayName` names (nullopt: $DISPLAY), on a connection of its own.
XcbShareableContent queryShareableContent(const std::optional<std::string>& displayName);

}  // namespace zividadaz::desktop
