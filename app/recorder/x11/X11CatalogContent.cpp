#include "app/recorder/x11/X11CatalogContent.h"

#include <xcb/xcb.h>

#include <algorithm>

#include "app/recorder/x11/X11Screens.h"
#include "app/recorder/x11/X11WindowHints.h"
#include "engine/desktop/XcbHandles.h"

namespace zividadaz::app {

namespace {

struct CatalogAtoms {
  explicit CatalogAtoms(xcb_connection_t* connection)
      : netWmName(desktop::internAtom(connection, "_NET_WM_NAME")),
        utf8String(desktop::internAtom(connection, "UTF8_STRING")),
        netWmState(desktop::internAtom(connection, "_NET_WM_STATE")),
        hidden(desktop::internAtom(connection, "_NET_WM_STATE_HIDDEN")),
        netWmDesktop(desktop::internAtom(connection, "_NET_WM_DESKTOP")),
        currentDesktop(desktop::internAtom(connection, "_NET_CURRENT_DESKTOP")),
        windowType(desktop::internAtom(connection, "_NET_WM_WINDOW_TYPE")),
        typeDesktop(desktop::internAtom(connection, "_NET_WM_WINDOW_TYPE_DESKTOP")),
        typeDock(desktop::internAtom(connection, "_NET_WM_WINDOW_TYPE_DOCK")) {}

  xcb_atom_t netWmName, utf8String, netWmState, hidden, netWmDesktop, currentDesktop, windowType, typeDesktop,
      typeDock;
};

// The values of a property; none when unset, of another format or the window vanished.
template <class T>
std::optional<std::vector<T>> windowProperty(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t name,
                                       xcb_atom_t type) {
  xcb_generic_error_t* error = nullptr;
  const desktop::XcbReplyPtr<xcb_get_property_reply_t> reply(xcb_get_property_reply(
      connection, xcb_get_property(connection, 0, window, name, type, 0, 1 << 14), &error));
  const desktop::XcbReplyPtr<xcb_generic_error_t> ownedError(error);
  if (!reply || reply->type == XCB_NONE || reply->format != sizeof(T) * 8) return std::nullopt;
  const auto* values = static_cast<const T*>(xcb_get_property_value(reply.get()));
  return std::vector<T>(values, values + xcb_get_property_value_length(reply.get()) / static_cast<int>(sizeof(T)));
}

std::optional<std::string> windowTitle(xcb_connection_t* connection, xcb_window_t window, const CatalogAtoms& atoms) {
  auto text = windowProperty<char>(connection, window, atoms.netWmName, atoms.utf8String);
  if (!text) text = windowProperty<char>(connection, window, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY);
  if (!text) return std::nullopt;
  return std::string(text->begin(), text->end());
}

bool containsAtom(const std::optional<std::vector<std::uint32_t>>& values, xcb_atom_t atom) {
  return values && std::find(values->begin(), values->end(), atom) != values->end();
}

}  // namespace

X11CatalogContent queryCatalogContent() {
  const desktop::XcbDisplayConnection display = desktop::connectToDisplay(std::nullopt);
  xcb_connection_t* connection = display.connection.get();
  const xcb_window_t root = display.screen->root;
  const desktop::XcbShareableContent shareable = desktop::queryShareableContent(connection, *display.screen);
  const CatalogAtoms atoms(connection);

  X11CatalogContent content;
  content.displays = shareable.displays;
  content.workArea = queryWorkArea(connection, *display.screen);
  const auto current = windowProperty<std::uint32_t>(connection, root, atoms.currentDesktop, XCB_ATOM_CARDINAL);
  for (const desktop::XcbWindow& window : shareable.windows) {
    X11CatalogWindow listed;
    listed.window = window;
    listed.title = windowTitle(connection, window.windowID, atoms);
    const auto states = windowProperty<std::uint32_t>(connection, window.windowID, atoms.netWmState, XCB_ATOM_ATOM);
    const auto desktopNumber =
        windowProperty<std::uint32_t>(connection, window.windowID, atoms.netWmDesktop, XCB_ATOM_CARDINAL);
    const bool thisDesktop = !desktopNumber || desktopNumber->empty() || !current || current->empty() ||
                             desktopNumber->front() == kAllDesktops || desktopNumber->front() == current->front();
    listed.onScreen = !containsAtom(states, atoms.hidden) && thisDesktop;
    const auto types = windowProperty<std::uint32_t>(connection, window.windowID, atoms.windowType, XCB_ATOM_ATOM);
    listed.isDesktopOrDock = containsAtom(types, atoms.typeDesktop) || containsAtom(types, atoms.typeDock);
    content.windows.push_back(std::move(listed));
  }
  return content;
}

}  // namespace zividadaz::app
