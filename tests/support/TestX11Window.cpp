#include "tests/support/TestX11Window.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace zividadaz::testing {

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
  const std::uint32_t pid = static_cast<std::uint32_t>(getpid());
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window_, desktop::internAtom(connection, "_NET_WM_PID"),
                      XCB_ATOM_CARDINAL, 32, 1, &pid);
  desktop::checkRequest(connection, xcb_map_window_checked(connection, window_), "xcb_map_window");
  setClientListEntry(true);
}

TestX11Window::~TestX11Window() { destroy(); }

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
