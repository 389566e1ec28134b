#pragma once

#include <bitset>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/recorder/capture/LiveInputEventMonitoring.h"
#include "app/recorder/x11/X11OwnWindowLookup.h"
#include "app/recorder/x11/XkbKeyboardState.h"
#include "engine/desktop/XcbHandles.h"
#include "engine/support/errors/RecoverableFailure.h"

class QSocketNotifier;

namespace zividadaz::app {

// Watches every master pointer and keyboard of an X display through XInput2 raw events on the
// root window, which reach it whichever application has the focus, and hands each press, move and
// drag to the handler; it only observes. Buttons 1 → 0, 3 → 1, 2 and 8 upwards → 2; the wheel
// (4 to 7) and releases yield nothing; a move with a button held is `dragged`. Keys are read with
// xkbcommon and mapped by `LiveKeyMapper`; a press of a key already down is a repeat.
//
// X11 lets any client read the keyboard, so the monitor keeps its own hands off what the user
// types into a secured prompt: a key press is dropped while another client holds an active
// keyboard grab, as password dialogs and screen lockers do. Password fields that grab nothing
// cannot be told apart on X11.
//
// Input on the application's own windows is not the recording's: a press on one of them (on its
// window manager's frame too, or embedded in another application as the tray icon is) and a key
// pressed while one of them has the focus yield nothing, as `X11OwnWindowLookup` finds at the
// event's time. So the click or key that stops a take (on the control strip, in the tray's menu
// or on its icon, a shortcut in a window of ours) never lands in it.
//
// Each run has a connection of its own, opened by `start` and read through the main thread's event
// loop; when the display cannot be reached the run yields nothing (one line on standard error).
// Main thread only.
class X11LiveInputEventMonitor final : public LiveInputEventMonitoring {
 public:
  // Whether the X window `window` of the watched display is one of the application's own.
  using OwnWindowTest = X11OwnWindowLookup::OwnWindowTest;

  // `displayName`: nullopt watches the display $DISPLAY names; `isOwnWindow`: empty takes the
  // application's Qt windows when Qt shows them on that same display (xcb), else none.
  explicit X11LiveInputEventMonitor(std::optional<std::string> displayName = std::nullopt,
                                    OwnWindowTest isOwnWindow = {});
  X11LiveInputEventMonitor(const X11LiveInputEventMonitor&) = delete;
  X11LiveInputEventMonitor& operator=(const X11LiveInputEventMonitor&) = delete;
  ~X11LiveInputEventMonitor() override;

  void start(Handler handler) override;
  void stop() override;

 private:
  void connect();
  void readEvents();
  // Turns an event into a pending sample kind, or keeps the key and button state.
  void handle(const xcb_generic_event_t& event);
  void handleInput(const xcb_ge_generic_event_t& event);
  // Hands the pending kinds on, placed where the pointer is now; false when the handler ended or
  // replaced this run.
  bool emitPending();
  bool keyboardGrabbedByAnotherClient(xcb_timestamp_t eventTime);

  // A kind read but not yet handed on, with the server time of its event.
  struct Pending {
    LiveInputEventKind kind;
    // For a press or a key: the first pointer motion read after it, which tells where it was.
    std::optional<X11OwnWindowLookup::PointerEvent> nextMotion;
  };
  // Counts a pointer event (a motion, a button's press or release) of the server's time `time`;
  // a motion tells where the presses and keys read before it were.
  void countPointerEvent(xcb_timestamp_t time, bool isMotion);

  std::optional<std::string> displayName_;
  OwnWindowTest isOwnWindow_;
  Handler handler_;
  // Counts runs, so a handler that stops or restarts the monitor ends the reading of the old one.
  std::uint64_t run_ = 0;

  desktop::XcbDisplayConnection display_;
  std::optional<XkbKeyboardState> keyboard_;
  // Borrows `display_`'s connection: reset before it.
  std::optional<X11OwnWindowLookup> ownWindows_;
  std::unique_ptr<QSocketNotifier> notifier_;
  std::uint8_t inputOpcode_ = 0;
  double primaryDisplayHeight_ = 0;
  std::bitset<256> keysDown_;
  // Buttons held, without the wheel's.
  std::bitset<256> buttonsDown_;
  // Kinds read but not yet handed on; its storage is reused from one batch to the next.
  std::vector<Pending> pending_;
  // The last pointer event read, and the first pending kind read since the last motion.
  X11OwnWindowLookup::PointerEvent lastPointerEvent_;
  std::size_t awaitingMotion_ = 0;
  RecoverableFailureLog log_;
};

}  // namespace zividadaz::app
