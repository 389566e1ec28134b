#include "app/recorder/X11WindowHints.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>
#include <QWindow>
#include <xcb/xcb.h>

#include <array>
#include <cstdint>

#include "engine/desktop/XcbHandles.h"

namespace zividadaz::app {

void markStickyUtilityWindow(QWindow& window) {
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (x11 == nullptr || x11->connection() == nullptr) return;
  xcb_connection_t* connection = x11->connection();
  const auto id = static_cast<xcb_window_t>(window.winId());
  const std::array<xcb_atom_t, 3> states{desktop::internAtom(connection, "_NET_WM_STATE_STICKY"),
                                         desktop::internAtom(connection, "_NET_WM_STATE_SKIP_TASKBAR"),
                                         desktop::internAtom(connection, "_NET_WM_STATE_SKIP_PAGER")};
  // Qt keeps the states it does not manage itself when it maps the window.
  xcb_change_property(connection, XCB_PROP_MODE_APPEND, id, desktop::internAtom(connection, "_NET_WM_STATE"),
                      XCB_ATOM_ATOM, 32, states.size(), states.data());
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, desktop::internAtom(connection, "_NET_WM_DESKTOP"),
                      XCB_ATOM_CARDINAL, 32, 1, &kAllDesktops);
  xcb_flush(connection);
}

}  // namespace zividadaz::app
