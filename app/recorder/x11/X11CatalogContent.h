#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/desktop/XcbShareableContent.h"

namespace zividadaz::app {

// One window of the client list with what the source catalog needs beyond the capture engine's
// facts: its title and whether the user sees it on this desktop.
struct X11CatalogWindow {
  desktop::XcbWindow window;
  // _NET_WM_NAME, else WM_NAME; none when neither is set.
  std::optional<std::string> title;
  // Viewable, not hidden (_NET_WM_STATE_HIDDEN) and on the current desktop or on all of them.
  bool onScreen = true;
  // _NET_WM_WINDOW_TYPE says DESKTOP or DOCK: the backdrop and panels of the desktop itself.
  bool isDesktopOrDock = false;

  friend bool operator==(const X11CatalogWindow&, const X11CatalogWindow&) = default;
};

struct X11CatalogContent {
  // Primary first, as the capture engine lists them.
  std::vector<desktop::XcbDisplay> displays;
  std::vector<X11CatalogWindow> windows;
  // _NET_WORKAREA, in root coordinates.
  std::optional<Rect2D> workArea;

  friend bool operator==(const X11CatalogContent&, const X11CatalogContent&) = default;
};

// Asks the X server ($DISPLAY) on a connection of its own. Blocks; throws `XcbError`.
X11CatalogContent queryCatalogContent();

}  // namespace zividadaz::app
