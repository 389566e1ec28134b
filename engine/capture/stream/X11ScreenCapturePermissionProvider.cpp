#include "engine/capture/stream/X11ScreenCapturePermissionProvider.h"

#include <cstdlib>
#include <string_view>
#include <utility>

#include "engine/desktop/XcbHandles.h"

namespace zividadaz {
namespace {

bool isSet(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

// Throws what keeps the screen from being grabbed.
void probeRootGrab(const std::optional<std::string>& displayName) {
  if (!displayName && !isSet("DISPLAY")) {
    if (isSet("WAYLAND_DISPLAY")) {
      throw desktop::XcbError("X11 display", "this is a Wayland session without X11 access; screen recording needs "
                                             "an X11 session (or Xwayland with DISPLAY set)");
    }
    throw desktop::XcbError("X11 display", "DISPLAY is not set");
  }
  const desktop::XcbDisplayConnection display = desktop::connectToDisplay(displayName);
  xcb_connection_t* connection = display.connection.get();
  desktop::checkedReply(connection, &xcb_get_image_reply,
                        xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, display.screen->root, 0, 0, 1, 1, ~0u),
                        "xcb_get_image");
}

}  // namespace

X11ScreenCapturePermissionProvider::X11ScreenCapturePermissionProvider(std::optional<std::string> displayName)
    : displayName_(std::move(displayName)), log_(kitFailureLog("X11ScreenCapturePermissionProvider")) {}

bool X11ScreenCapturePermissionProvider::hasAccess() {
  try {
    probeRootGrab(displayName_);
    return true;
  } catch (const std::exception& error) {
    log_.log("hasAccess.probe", error);
    return false;
  }
}

bool X11ScreenCapturePermissionProvider::requestAccessIfNeeded() {
  // There is no system request to make: one look answers.
  return hasAccess();
}

}  // namespace zividadaz
