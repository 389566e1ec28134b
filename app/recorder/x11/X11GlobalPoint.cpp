#include "app/recorder/x11/X11GlobalPoint.h"

#include "engine/desktop/XcbShareableContent.h"

namespace zividadaz::app {

double primaryDisplayHeight(xcb_connection_t* connection, const xcb_screen_t& screen) {
  const desktop::XcbShareableContent content = desktop::queryShareableContent(connection, screen);
  if (content.displays.empty()) return screen.height_in_pixels;
  return content.displays.front().frame.height;
}

}  // namespace zividadaz::app
