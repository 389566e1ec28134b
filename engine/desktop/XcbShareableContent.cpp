#include "engine/desktop/XcbShareableContent.h"

#include <xcb/randr.h>

#include <algorithm>
#include <cstring>
#include <string_view>

#include "engine/desktop/XcbHandles.h"

namespace zividadaz::desktop {
namespace {

XcbDisplay wholeScreen(const xcb_screen_t& screen) {
  return XcbDisplay{screen.root, Rect2D{0, 0, static_cast<double>(screen.width_in_pixels),
                                        static_cast<double>(screen.height_in_pixels)},
                    screen.width_in_pixels, screen.height_in_pixels, true};
}

std::vector<XcbDisplay> listDisplays(xcb_connection_t* connection, const xcb_screen_t& screen) {
  const xcb_query_extension_reply_t* randr = xcb_get_extension_data(connection, &xcb_randr_id);
  if (randr == nullptr || randr->present == 0) return {wholeScreen(screen)};
  const auto version = checkedReply(connection, &xcb_randr_query_version_reply,
                                    xcb_randr_query_version(connection, 1, 5), "xcb_randr_query_version");
  if (version->major_version < 1 || (version->major_version == 1 && version->minor_version < 5)) {
    return {wholeScreen(screen)};
  }
  const auto monitors = checkedReply(connection, &xcb_randr_get_monitors_reply,
                                     xcb_randr_get_monitors(connection, screen.root, 1), "xcb_randr_get_monitors");
  std::vector<XcbDisplay> displays;
  for (auto it = xcb_randr_get_monitors_monitors_iterator(monitors.get()); it.rem > 0;
       xcb_randr_monitor_info_next(&it)) {
    const xcb_randr_monitor_info_t& monitor = *it.data;
    const xcb_randr_output_t* outputs = xcb_randr_monitor_info_outputs(it.data);
    XcbDisplay display;
    display.displayID = monitor.nOutput > 0 ? outputs[0] : monitor.name;
    display.frame = Rect2D{static_cast<double>(monitor.x), static_cast<double>(monitor.y),
                           static_cast<double>(monitor.width), static_cast<double>(monitor.height)};
    display.pixelsWide = monitor.width;
    display.pixelsHigh = monitor.height;
    display.primary = monitor.primary != 0;
    displays.push_back(display);
  }
  if (displays.empty()) return {wholeScreen(screen)};
  // RandR may name no primary monitor; the first one then stays first.
  std::stable_partition(displays.begin(), displays.end(), [](const XcbDisplay& d) { return d.primary; });
  return displays;
}

template <class T>
std::vector<T> propertyValues(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property,
                              xcb_atom_t type) {
  xcb_generic_error_t* error = nullptr;
  const XcbReplyPtr<xcb_get_property_reply_t> reply(xcb_get_property_reply(
      connection, xcb_get_property(connection, 0, window, property, type, 0, 1 << 16), &error));
  const XcbReplyPtr<xcb_generic_error_t> ownedError(error);
  // A window that vanished while being read simply has no such property.
  if (!reply || reply->format != sizeof(T) * 8) return {};
  const auto* values = static_cast<const T*>(xcb_get_property_value(reply.get()));
  return std::vector<T>(values, values + xcb_get_property_value_length(reply.get()) / static_cast<int>(sizeof(T)));
}

std::optional<std::string> windowClass(xcb_connection_t* connection, xcb_window_t window) {
  const std::vector<char> text = propertyValues<char>(connection, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING);
  // "instance\0class\0"
  const std::string_view all(text.data(), text.size());
  const std::size_t split = all.find('\0');
  if (split == std::string_view::npos) return std::nullopt;
  std::string_view rest = all.substr(split + 1);
  if (const std::size_t end = rest.find('\0'); end != std::string_view::npos) rest = rest.substr(0, end);
  return std::string(rest);
}

std::optional<XcbWindow> describeWindow(xcb_connection_t* connection, const xcb_screen_t& screen, xcb_window_t window,
                                        xcb_atom_t pidAtom) {
  xcb_generic_error_t* error = nullptr;
  const XcbReplyPtr<xcb_get_window_attributes_reply_t> attributes(
      xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window), &error));
  XcbReplyPtr<xcb_generic_error_t> ownedError(error);
  if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE) return std::nullopt;
  const XcbReplyPtr<xcb_get_geometry_reply_t> geometry(
      xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), &error));
  ownedError.reset(error);
  if (!geometry) return std::nullopt;
  const XcbReplyPtr<xcb_translate_coordinates_reply_t> origin(xcb_translate_coordinates_reply(
      connection, xcb_translate_coordinates(connection, window, screen.root, 0, 0), &error));
  ownedError.reset(error);
  if (!origin) return std::nullopt;
  XcbWindow result;
  result.windowID = window;
  result.frame = Rect2D{static_cast<double>(origin->dst_x), static_cast<double>(origin->dst_y),
                        static_cast<double>(geometry->width), static_cast<double>(geometry->height)};
  result.applicationID = windowClass(connection, window);
  if (const auto pid = propertyValues<std::uint32_t>(connection, window, pidAtom, XCB_ATOM_CARDINAL); !pid.empty()) {
    result.processID = static_cast<std::int32_t>(pid.front());
  }
  return result;
}

}  // namespace

XcbShareableContent queryShareableContent(xcb_connection_t* connection, const xcb_screen_t& screen) {
  XcbShareableContent content;
  content.displays = listDisplays(connection, screen);
  const xcb_atom_t clientList = internAtom(connection, "_NET_CLIENT_LIST");
  const xcb_atom_t pidAtom = internAtom(connection, "_NET_WM_PID");
  for (const std::uint32_t window :
       propertyValues<std::uint32_t>(connection, screen.root, clientList, XCB_ATOM_WINDOW)) {
    if (auto described = describeWindow(connection, screen, window, pidAtom)) content.windows.push_back(*described);
  }
  if (xcb_connection_has_error(connection) != 0) throw XcbError("queryShareableContent", "the X connection is broken");
  return content;
}

XcbShareableContent queryShareableContent(const std::optional<std::string>& displayName) {
  const XcbDisplayConnection display = connectToDisplay(displayName);
  return queryShareableContent(display.connection.get(), *display.screen);
}

}  // namespace zividadaz::desktop
