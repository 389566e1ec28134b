#include "app/recorder/x11/X11LiveInputEventMonitor.h"

#include <xcb/xinput.h>

#include <QGuiApplication>
#include <QSocketNotifier>
#include <QWindow>
#include <algorithm>
#include <exception>
#include <utility>
#include <variant>

#include "app/recorder/x11/LiveKeyMapper.h"
#include "app/recorder/x11/X11GlobalPoint.h"
#include "engine/support/values/WallClock.h"

namespace zividadaz::app {
namespace {

bool isWheelButton(std::uint32_t button) { return button >= 4 && button <= 7; }

int sampleButton(std::uint32_t button) {
  if (button == 1) return 0;
  if (button == 3) return 1;
  return 2;
}

// A keyboard grab asked for with a time stamp later than the server's clock is refused without
// taking effect: GrabInvalidTime when the keyboard is free, AlreadyGrabbed (or GrabFrozen) when
// another client holds it. Ten minutes ahead of the event stays later than the server's clock.
constexpr xcb_timestamp_t kProbeLeadMilliseconds = 10 * 60 * 1000;

// The application's windows that Qt shows through X11 (the strip, the teleprompter, the area
// overlay, menus, the tray icon), among them `window`. Every one of them: a tray icon embedded in
// its host's panel is no longer a top-level window in Qt's eyes.
bool isQtWindow(std::uint32_t window) {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return false;
  const QWindowList windows = QGuiApplication::allWindows();
  return std::any_of(windows.begin(), windows.end(), [window](const QWindow* candidate) {
    return candidate->handle() != nullptr && candidate->winId() == window;
  });
}

bool isPress(const LiveInputEventKind& kind) { return std::holds_alternative<LiveInputEventKind::Clicked>(kind.value); }
bool isKey(const LiveInputEventKind& kind) { return std::holds_alternative<LiveInputEventKind::KeyPressed>(kind.value); }

}  // namespace

X11LiveInputEventMonitor::X11LiveInputEventMonitor(std::optional<std::string> displayName, OwnWindowTest isOwnWindow)
    : displayName_(std::move(displayName)),
      isOwnWindow_(std::move(isOwnWindow)),
      log_("ZividadazApp", "X11LiveInputEventMonitor") {
  // Qt's windows are on $DISPLAY; another display's window numbers say nothing of them.
  if (!isOwnWindow_ && !displayName_) isOwnWindow_ = &isQtWindow;
}

X11LiveInputEventMonitor::~X11LiveInputEventMonitor() { stop(); }

void X11LiveInputEventMonitor::start(Handler handler) {
  stop();
  handler_ = std::move(handler);
  connect();
}

void X11LiveInputEventMonitor::stop() {
  ++run_;
  handler_ = nullptr;
  if (notifier_) {
    // The notifier may be the sender of the signal being handled: it goes once that returns.
    notifier_->setEnabled(false);
    notifier_.release()->deleteLater();
  }
  keyboard_.reset();
  ownWindows_.reset();
  display_ = {};
  keysDown_.reset();
  buttonsDown_.reset();
  pending_.clear();
  awaitingMotion_ = 0;
}

void X11LiveInputEventMonitor::connect() {
  try {
    desktop::XcbDisplayConnection display = desktop::connectToDisplay(displayName_);
    xcb_connection_t* connection = display.connection.get();
    const xcb_window_t root = display.screen->root;
    const xcb_query_extension_reply_t* input = xcb_get_extension_data(connection, &xcb_input_id);
    if (input == nullptr || !input->present) throw desktop::XcbError("XInput", "the extension is missing");
    // Raw events reach every client that asks, grabs or not, from XInput 2.1 on.
    const auto version = desktop::checkedReply(connection, &xcb_input_xi_query_version_reply,
                                               xcb_input_xi_query_version(connection, 2, 2),
                                               "xcb_input_xi_query_version");
    if (version->major_version < 2 || (version->major_version == 2 && version->minor_version < 1)) {
      throw desktop::XcbError("XInput", "version 2.1 or later is needed");
    }
    std::optional<XkbKeyboardState> keyboard(std::in_place, connection);
    std::optional<X11OwnWindowLookup> ownWindows;
    if (isOwnWindow_) ownWindows.emplace(connection, root, isOwnWindow_);
    struct {
      xcb_input_event_mask_t head;
      std::uint32_t bits;
    } mask{{XCB_INPUT_DEVICE_ALL_MASTER, 1},
           XCB_INPUT_XI_EVENT_MASK_RAW_KEY_PRESS | XCB_INPUT_XI_EVENT_MASK_RAW_KEY_RELEASE |
               XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_PRESS | XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_RELEASE |
               XCB_INPUT_XI_EVENT_MASK_RAW_MOTION};
    desktop::checkRequest(connection, xcb_input_xi_select_events_checked(connection, root, 1, &mask.head),
                          "xcb_input_xi_select_events");
    primaryDisplayHeight_ = primaryDisplayHeight(connection, *display.screen);
    const auto pointer = desktop::checkedReply(connection, &xcb_query_pointer_reply,
                                               xcb_query_pointer(connection, root), "xcb_query_pointer");
    buttonsDown_.reset();
    if (pointer->mask & XCB_BUTTON_MASK_1) buttonsDown_.set(1);
    if (pointer->mask & XCB_BUTTON_MASK_2) buttonsDown_.set(2);
    if (pointer->mask & XCB_BUTTON_MASK_3) buttonsDown_.set(3);
    inputOpcode_ = input->major_opcode;
    display_ = std::move(display);
    keyboard_ = std::move(keyboard);
    ownWindows_ = std::move(ownWindows);
    notifier_ = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(connection), QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(), [this] { readEvents(); });
    // Events may already wait in the connection's queue, read along with the replies above.
    readEvents();
  } catch (const std::exception& error) {
    keyboard_.reset();
    ownWindows_.reset();
    display_ = {};
    log_.log("start.connect", error);
  }
}

void X11LiveInputEventMonitor::readEvents() {
  xcb_connection_t* connection = display_.connection.get();
  if (connection == nullptr) return;
  // Replies waited for while reading read further events into the queue without waking the
  // notifier, so the loop runs until the queue is empty. Events read together are handled
  // together: one look at the pointer places them all, so a backlog costs one round trip.
  // After the first pass only the queue is read: what reaches the socket later wakes the notifier.
  bool readSocket = true;
  for (;;) {
    while (desktop::XcbReplyPtr<xcb_generic_event_t> event{readSocket ? xcb_poll_for_event(connection)
                                                                      : xcb_poll_for_queued_event(connection)}) {
      handle(*event);
    }
    if (pending_.empty()) break;
    if (!emitPending()) return;
    readSocket = false;
  }
  if (xcb_connection_has_error(connection)) {
    log_.log("readEvents", "the X connection is broken");
    notifier_->setEnabled(false);
  }
}

void X11LiveInputEventMonitor::handle(const xcb_generic_event_t& event) {
  const std::uint8_t type = event.response_type & 0x7f;
  if (type == XCB_GE_GENERIC) {
    const auto& generic = reinterpret_cast<const xcb_ge_generic_event_t&>(event);
    if (generic.extension == inputOpcode_) handleInput(generic);
    return;
  }
  if (keyboard_) {
    try {
      keyboard_->follow(event);
    } catch (const std::exception& error) {
      log_.log("readEvents.keymap", error);
    }
  }
}

void X11LiveInputEventMonitor::handleInput(const xcb_ge_generic_event_t& event) {
  switch (event.event_type) {
    case XCB_INPUT_RAW_BUTTON_PRESS: {
      const auto& press = reinterpret_cast<const xcb_input_raw_button_press_event_t&>(event);
      countPointerEvent(press.time, false);
      if (isWheelButton(press.detail) || press.detail >= buttonsDown_.size()) return;
      buttonsDown_.set(press.detail);
      pending_.emplace_back().kind.value.emplace<LiveInputEventKind::Clicked>(LiveInputEventKind::Clicked{sampleButton(press.detail)});
      return;
    }
    case XCB_INPUT_RAW_BUTTON_RELEASE: {
      const auto& release = reinterpret_cast<const xcb_input_raw_button_release_event_t&>(event);
      countPointerEvent(release.time, false);
      if (release.detail < buttonsDown_.size()) buttonsDown_.reset(release.detail);
      return;
    }
    case XCB_INPUT_RAW_MOTION: {
      const auto& motion = reinterpret_cast<const xcb_input_raw_motion_event_t&>(event);
      // Scrolling moves only the scroll valuators; the pointer moves with valuator 0 or 1.
      if (motion.valuators_len == 0) return;
      // Scrolling too is a motion in the server's history of the pointer.
      countPointerEvent(motion.time, true);
      const std::uint32_t* valuators = xcb_input_raw_button_press_valuator_mask(&motion);
      if ((valuators[0] & 0x3u) == 0) return;
      if (buttonsDown_.any()) {
        pending_.emplace_back().kind.value.emplace<LiveInputEventKind::Dragged>();
      } else {
        pending_.emplace_back().kind.value.emplace<LiveInputEventKind::Moved>();
      }
      return;
    }
    case XCB_INPUT_RAW_KEY_PRESS: {
      const auto& press = reinterpret_cast<const xcb_input_raw_key_press_event_t&>(event);
      if (!keyboard_ || press.detail >= keysDown_.size()) return;
      const bool isRepeat = keysDown_.test(press.detail);
      keysDown_.set(press.detail);
      const LiveKeyStroke stroke = keyboard_->press(press.detail, isRepeat);
      std::optional<LiveInputEventKind::KeyPressed> key = LiveKeyMapper::map(stroke);
      if (!key || keyboardGrabbedByAnotherClient(press.time)) return;
      pending_.emplace_back().kind.value.emplace<LiveInputEventKind::KeyPressed>(std::move(*key));
      return;
    }
    case XCB_INPUT_RAW_KEY_RELEASE: {
      const auto& release = reinterpret_cast<const xcb_input_raw_key_release_event_t&>(event);
      if (!keyboard_ || release.detail >= keysDown_.size()) return;
      keysDown_.reset(release.detail);
      keyboard_->release(release.detail);
      return;
    }
    default:
      return;
  }
}

void X11LiveInputEventMonitor::countPointerEvent(xcb_timestamp_t time, bool isMotion) {
  lastPointerEvent_ =
      X11OwnWindowLookup::PointerEvent{time, time == lastPointerEvent_.time ? lastPointerEvent_.rank + 1 : 0};
  if (!isMotion) return;
  for (std::size_t index = awaitingMotion_; index < pending_.size(); ++index) {
    if (isPress(pending_[index].kind) || isKey(pending_[index].kind)) pending_[index].nextMotion = lastPointerEvent_;
  }
  awaitingMotion_ = pending_.size();
}

bool X11LiveInputEventMonitor::keyboardGrabbedByAnotherClient(xcb_timestamp_t eventTime) {
  xcb_connection_t* connection = display_.connection.get();
  const desktop::XcbReplyPtr<xcb_grab_keyboard_reply_t> reply(xcb_grab_keyboard_reply(
      connection,
      xcb_grab_keyboard(connection, 0, display_.screen->root, eventTime + kProbeLeadMilliseconds,
                        XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC),
      nullptr));
  if (!reply) return true;  // Unknown: keep the key to ourselves.
  if (reply->status == XCB_GRAB_STATUS_SUCCESS) {
    // Only when the event is ten minutes old: give the keyboard straight back.
    xcb_ungrab_keyboard(connection, XCB_CURRENT_TIME);
    xcb_flush(connection);
    return false;
  }
  return reply->status == XCB_GRAB_STATUS_ALREADY_GRABBED || reply->status == XCB_GRAB_STATUS_FROZEN;
}

bool X11LiveInputEventMonitor::emitPending() {
  // The handler may stop or restart the monitor: the batch is taken out first, and its storage
  // goes back only to the run it came from.
  std::vector<Pending> batch;
  batch.swap(pending_);
  awaitingMotion_ = 0;
  const std::uint64_t run = run_;
  xcb_connection_t* connection = display_.connection.get();
  const desktop::XcbReplyPtr<xcb_query_pointer_reply_t> pointer(
      xcb_query_pointer_reply(connection, xcb_query_pointer(connection, display_.screen->root), nullptr));
  if (pointer && handler_) {
    // One look at the pointer places the batch; whose window a press or a key went to is decided
    // as things stood at its own time.
    const X11OwnWindowLookup::RootPoint pointerNow{pointer->root_x, pointer->root_y};
    LiveInputEventSample sample{currentWallClockSeconds(),
                                globalPointFromRoot(pointer->root_x, pointer->root_y, primaryDisplayHeight_),
                                LiveInputEventKind{}};
    for (Pending& event : batch) {
      if (ownWindows_ && isPress(event.kind) && ownWindows_->ownsPress(event.nextMotion, pointerNow)) continue;
      if (ownWindows_ && isKey(event.kind) && ownWindows_->ownsKey(event.nextMotion, pointerNow)) continue;
      sample.kind = std::move(event.kind);
      handler_(sample);
      if (run != run_ || !handler_) return false;
    }
  }
  batch.clear();
  pending_.swap(batch);
  awaitingMotion_ = 0;
  return true;
}

}  // namespace zividadaz::app
