#include "tests/support/TestX11Window.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

namespace zividadaz::testing {

namespace {

// WM_NORMAL_HINTS (ICCCM 4.1.2.3): the position and size are the user's, and the position is the
// window's own, not its frame's (static gravity), which managers honour rather than placing it.
void setPlacementHints(xcb_connection_t* connection, xcb_window_t window, const Rect2D& frame) {
  constexpr std::uint32_t kUserPosition = 1;
  constexpr std::uint32_t kUserSize = 2;
  constexpr std::uint32_t kWindowGravity = 512;
  constexpr std::uint32_t kStaticGravity = 10;
  std::uint32_t hints[18] = {};
  hints[0] = kUserPosition | kUserSize | kWindowGravity;
  hints[1] = static_cast<std::uint32_t>(static_cast<std::int32_t>(frame.x));
  hints[2] = static_cast<std::uint32_t>(static_cast<std::int32_t>(frame.y));
  hints[3] = static_cast<std::uint32_t>(frame.width);
  hints[4] = static_cast<std::uint32_t>(frame.height);
  hints[17] = kStaticGravity;
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS,
                      32, 18, hints);
}

}  // namespace

TestX11Window::TestX11Window(Rect2D frame, std::uint32_t rgb, const std::string& windowClass)
    : display_(desktop::connectToDisplay(std::nullopt)) {
  xcb_connection_t* connection = display_.connection.get();
  window_ = xcb_generate_id(connection);
  const std::uint32_t values[] = {rgb, 0};
  desktop::checkRequest(
      connection,
      xcb_create_window_checked(connection, XCB_COPY_FROM_PARENT, window_, display_.screen->root,
                                static_cast<std::int16_t>(frame.x), static_cast<std::int16_t>(frame.y),
                                static_cast<std::uint16_t>(frame.width), static_cast<std::uint16_t>(frame.height), 0,
                                XCB_WINDOW_CLASS_INPUT_OUTPUT, display_.screen->root_visual,
                                XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT, values),
      "xcb_create_window");
  const std::string wmClass = "zividadaz-test" + std::string(1, '\0') + windowClass + std::string(1, '\0');
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window_, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8,
                      static_cast<std::uint32_t>(wmClass.size()), wmClass.data());
  setPlacementHints(connection, window_, frame);
  const std::uint32_t pid = static_cast<std::uint32_t>(getpid());
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window_, desktop::internAtom(connection, "_NET_WM_PID"),
                      XCB_ATOM_CARDINAL, 32, 1, &pid);
  desktop::checkRequest(connection, xcb_map_window_checked(connection, window_), "xcb_map_window");
  setClientListEntry(true);
}

TestX11Window::~TestX11Window() { destroy(); }

Rect2D TestX11Window::placedFrame() const {
  xcb_connection_t* connection = display_.connection.get();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  for (;;) {
    const desktop::XcbReplyPtr<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window_), nullptr));
    const bool shows = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    if (shows || std::chrono::steady_clock::now() > deadline) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  const desktop::XcbReplyPtr<xcb_get_geometry_reply_t> geometry(
      xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window_), nullptr));
  const desktop::XcbReplyPtr<xcb_translate_coordinates_reply_t> origin(xcb_translate_coordinates_reply(
      connection, xcb_translate_coordinates(connection, window_, display_.screen->root, 0, 0), nullptr));
  if (!geometry || !origin) return Rect2D{};
  return Rect2D{static_cast<double>(origin->dst_x), static_cast<double>(origin->dst_y),
                static_cast<double>(geometry->width), static_cast<double>(geometry->height)};
}

void TestX11Window::setClientListEntry(bool present) {
  xcb_connection_t* connection = display_.connection.get();
  const xcb_atom_t clientList = desktop::internAtom(connection, "_NET_CLIENT_LIST");
  const xcb_window_t root = display_.screen->root;
  // Other tests edit the list at the same time: hold the server while reading and writing it.
  xcb_grab_server(connection);
  const desktop::XcbReplyPtr<xcb_get_property_reply_t> reply(xcb_get_property_reply(
      connection, xcb_get_property(connection, 0, root, clientList, XCB_ATOM_WINDOW, 0, 1 << 16), nullptr));
  std::vector<std::uint32_t> windows;
  if (reply && reply->format == 32) {
    const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    windows.assign(values, values + xcb_get_property_value_length(reply.get()) / 4);
  }
  std::erase(windows, window_);
  if (present) windows.push_back(window_);
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, root, clientList, XCB_ATOM_WINDOW, 32,
                      static_cast<std::uint32_t>(windows.size()), windows.data());
  xcb_ungrab_server(connection);
  // One round trip, so the list is written before the caller goes on.
  const desktop::XcbReplyPtr<xcb_get_input_focus_reply_t> sync(
      xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

void TestX11Window::moveTo(int x, int y) {
  const std::uint32_t values[] = {static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y)};
  desktop::checkRequest(display_.connection.get(),
                        xcb_configure_window_checked(display_.connection.get(), window_,
                                                     XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, values),
                        "xcb_configure_window");
}

void TestX11Window::setColour(std::uint32_t rgb) {
  xcb_connection_t* connection = display_.connection.get();
  xcb_change_window_attributes(connection, window_, XCB_CW_BACK_PIXEL, &rgb);
  desktop::checkRequest(connection, xcb_clear_area_checked(connection, 0, window_, 0, 0, 0, 0), "xcb_clear_area");
}

void TestX11Window::resize(int width, int height) {
  const std::uint32_t values[] = {static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height)};
  desktop::checkRequest(display_.connection.get(),
                        xcb_configure_window_checked(display_.connection.get(), window_,
                                                     XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, values),
                        "xcb_configure_window");
}

void TestX11Window::unmap() {
  desktop::checkRequest(display_.connection.get(), xcb_unmap_window_checked(display_.connection.get(), window_),
                        "xcb_unmap_window");
}

void TestX11Window::destroy() {
  if (window_ == XCB_NONE) return;
  setClientListEntry(false);
  xcb_connection_t* connection = display_.connection.get();
  xcb_destroy_window(connection, window_);
  const desktop::XcbReplyPtr<xcb_get_input_focus_reply_t> sync(
      xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
  window_ = XCB_NONE;
}

}  // namespace zividadaz::testing
