// Holds an active keyboard grab on an X display, as a password prompt or a screen locker does,
// until it is killed. Argument: the display name. Prints "grabbed" once the grab is held.

#include <unistd.h>
#include <xcb/xcb.h>

#include <cstdio>
#include <exception>

#include "engine/desktop/XcbHandles.h"

int main(int argc, char** argv) {
  using namespace zividadaz;
  if (argc != 2) {
    std::fputs("usage: keyboard-grabber DISPLAY\n", stderr);
    return 2;
  }
  try {
    const desktop::XcbDisplayConnection display = desktop::connectToDisplay(std::string(argv[1]));
    xcb_connection_t* connection = display.connection.get();
    const auto grab = desktop::checkedReply(
        connection, &xcb_grab_keyboard_reply,
        xcb_grab_keyboard(connection, 0, display.screen->root, XCB_CURRENT_TIME, XCB_GRAB_MODE_ASYNC,
                          XCB_GRAB_MODE_ASYNC),
        "xcb_grab_keyboard");
    if (grab->status != XCB_GRAB_STATUS_SUCCESS) {
      std::fprintf(stderr, "the keyboard grab was refused (%d)\n", grab->status);
      return 1;
    }
    std::puts("grabbed");
    std::fflush(stdout);
    for (;;) pause();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
}
