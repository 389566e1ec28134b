#include "tests/support/X11PointerInput.h"

#include <poll.h>
#include <xcb/xinput.h>
#include <xcb/xtest.h>

#include <stdexcept>

#include "engine/support/values/WallClock.h"

namespace zividadaz::testing {
namespace {

void roundTrip(xcb_connection_t* connection) {
  const desktop::XcbReplyPtr<xcb_get_input_focus_reply_t> sync(
      xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

}  // namespace

void xtestClick(int x, int y, int button) {
  const desktop::XcbDisplayConnection display = desktop::connectToDisplay(std::nullopt);
  xcb_connection_t* connection = display.connection.get();
  const xcb_window_t root = display.screen->root;
  const auto detail = static_cast<std::uint8_t>(button);
  xcb_test_fake_input(connection, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root, static_cast<std::int16_t>(x),
                      static_cast<std::int16_t>(y), 0);
  xcb_test_fake_input(connection, XCB_BUTTON_PRESS, detail, XCB_CURRENT_TIME, root, 0, 0, 0);
  xcb_test_fake_input(connection, XCB_BUTTON_RELEASE, detail, XCB_CURRENT_TIME, root, 0, 0, 0);
  roundTrip(connection);
}

X11ClickListener::X11ClickListener(Callback callback)
    : display_(desktop::connectToDisplay(std::nullopt)), callback_(std::move(callback)) {
  xcb_connection_t* connection = display_.connection.get();
  const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection, &xcb_input_id);
  if (extension == nullptr || !extension->present) throw std::runtime_error("XInput is missing on the test desktop");
  inputOpcode_ = extension->major_opcode;
  const desktop::XcbReplyPtr<xcb_input_xi_query_version_reply_t> version(xcb_input_xi_query_version_reply(
      connection, xcb_input_xi_query_version(connection, 2, 2), nullptr));
  if (!version || version->major_version < 2) throw std::runtime_error("XInput 2 is missing on the test desktop");
  struct {
    xcb_input_event_mask_t head;
    std::uint32_t bits;
  } mask{{XCB_INPUT_DEVICE_ALL_MASTER, 1}, XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_PRESS};
  xcb_input_xi_select_events(connection, display_.screen->root, 1, &mask.head);
  roundTrip(connection);
  thread_ = std::jthread([this](std::stop_token stop) { run(stop); });
}

X11ClickListener::~X11ClickListener() {
  thread_.request_stop();
  if (thread_.joinable()) thread_.join();
}

void X11ClickListener::run(const std::stop_token& stop) {
  xcb_connection_t* connection = display_.connection.get();
  pollfd readable{xcb_get_file_descriptor(connection), POLLIN, 0};
  while (!stop.stop_requested() && !xcb_connection_has_error(connection)) {
    desktop::XcbReplyPtr<xcb_generic_event_t> event(xcb_poll_for_event(connection));
    if (!event) {
      poll(&readable, 1, 20);
      continue;
    }
    if ((event->response_type & 0x7f) != XCB_GE_GENERIC) continue;
    const auto* generic = reinterpret_cast<const xcb_ge_generic_event_t*>(event.get());
    if (generic->extension != inputOpcode_ || generic->event_type != XCB_INPUT_RAW_BUTTON_PRESS) continue;
    const double time = currentWallClockSeconds();
    const auto* press = reinterpret_cast<const xcb_input_raw_button_press_event_t*>(event.get());
    const desktop::XcbReplyPtr<xcb_query_pointer_reply_t> pointer(xcb_query_pointer_reply(
        connection, xcb_query_pointer(connection, display_.screen->root), nullptr));
    if (pointer) callback_(time, pointer->root_x, pointer->root_y, static_cast<int>(press->detail));
  }
}

}  // namespace zividadaz::testing
