#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "engine/desktop/XcbHandles.h"

namespace zividadaz::app {

// Tells whether a press or a key went to one of the application's own windows, as things stood
// at the event's time, not when it is handled: a batch read late would otherwise be judged where
// the pointer has moved on to. The X server remembers the pointer's motions (the core motion
// history), each with where the master pointer stood just before it; the first motion after the
// press so tells where the press was. Without a motion since, the pointer is still there; without
// the history (forgotten, or another server's ways), it is judged where it is now.
//
// A window of ours is found wherever it sits: on top, in a window manager's frame (whose title
// bar and borders belong to the framed client, the one with WM_STATE beneath it) or embedded in
// another application's window, as a tray host reparents a tray icon.
//
// Borrows the connection; one thread.
class X11OwnWindowLookup {
 public:
  using OwnWindowTest = std::function<bool(std::uint32_t window)>;

  struct RootPoint {
    std::int16_t x = 0;
    std::int16_t y = 0;
  };
  // A pointer event (a motion, a button's press or release) by its server time and how many
  // pointer events of that same millisecond came before it: the server's history of the pointer
  // holds one entry for each.
  struct PointerEvent {
    xcb_timestamp_t time = 0;
    int rank = 0;
  };

  X11OwnWindowLookup(xcb_connection_t* connection, xcb_window_t root, OwnWindowTest isOwnWindow);

  // `nextMotion`: the first motion after the event, none while there was none; `pointerNow`:
  // where the pointer is as the event is handled.
  bool ownsPress(const std::optional<PointerEvent>& nextMotion, RootPoint pointerNow);
  // Whether the window with the keyboard focus is ours (with the focus following the pointer, the
  // one under it at the key's time).
  bool ownsKey(const std::optional<PointerEvent>& nextMotion, RootPoint pointerNow);

 private:
  // Where the pointer stood just before `motion`; none when the server has forgotten.
  std::optional<RootPoint> pointerBefore(const PointerEvent& motion);
  bool ownsWindowAt(RootPoint point);
  // The window itself, or the client a frame holds.
  bool isOursOrFramesOurs(xcb_window_t window);
  xcb_window_t clientOf(xcb_window_t frame);
  xcb_get_property_cookie_t askWmState(xcb_window_t window);
  bool hasWmState(xcb_get_property_cookie_t asked);

  xcb_connection_t* connection_;
  xcb_window_t root_;
  OwnWindowTest isOwnWindow_;
  xcb_atom_t wmState_ = XCB_NONE;
};

}  // namespace zividadaz::app
