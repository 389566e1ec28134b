#include "app/recorder/x11/X11WindowHints.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>
#include <QWindow>
#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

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

std::optional<FrameExtents> frameExtents(QWindow& window) {
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (x11 == nullptr || x11->connection() == nullptr || window.handle() == nullptr) return std::nullopt;
  xcb_connection_t* connection = x11->connection();
  const auto id = static_cast<xcb_window_t>(window.winId());
  const xcb_atom_t atom = desktop::internAtom(connection, "_NET_FRAME_EXTENTS");
  xcb_generic_error_t* error = nullptr;
  const desktop::XcbReplyPtr<xcb_get_property_reply_t> reply(xcb_get_property_reply(
      connection, xcb_get_property(connection, 0, id, atom, XCB_ATOM_CARDINAL, 0, 4), &error));
  const desktop::XcbReplyPtr<xcb_generic_error_t> ownedError(error);
  if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) < 16) return std::nullopt;
  // Left, right, top, bottom, in pixels; the recorder's points are pixels on X11.
  const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
  return FrameExtents{static_cast<double>(values[0]), static_cast<double>(values[1]), static_cast<double>(values[2]),
                      static_cast<double>(values[3])};
}

namespace {

// The screen number $DISPLAY names (":0.1" is screen 1); 0 without one.
int defaultScreenNumber() {
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr) return 0;
  const std::string name(display);
  const std::size_t colon = name.rfind(':');
  const std::size_t dot = name.find('.', colon == std::string::npos ? 0 : colon);
  if (dot == std::string::npos) return 0;
  return std::atoi(name.c_str() + dot + 1);
}

}  // namespace

bool compositingManagerRuns() {
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (x11 == nullptr || x11->connection() == nullptr) return false;
  xcb_connection_t* connection = x11->connection();
  const std::string selection = "_NET_WM_CM_S" + std::to_string(defaultScreenNumber());
  const xcb_atom_t atom = desktop::internAtom(connection, selection.c_str());
  xcb_generic_error_t* error = nullptr;
  const desktop::XcbReplyPtr<xcb_get_selection_owner_reply_t> reply(
      xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, atom), &error));
  const desktop::XcbReplyPtr<xcb_generic_error_t> ownedError(error);
  return reply && reply->owner != XCB_NONE;
}

QRegion roundedWindowMask(QSize size, int radius) {
  const int width = size.width();
  const int height = size.height();
  if (width <= 0 || height <= 0) return QRegion();
  const int r = std::clamp(radius, 0, std::min(width, height) / 2);
  QRegion mask(0, r, width, height - 2 * r);
  // Row by row from the top of the corners: how far the arc stands in at the row's middle.
  int bandStart = 0;
  int bandInset = -1;
  const auto addBand = [&](int endRow) {
    if (bandInset < 0 || endRow <= bandStart) return;
    const int bandWidth = width - 2 * bandInset;
    const int rows = endRow - bandStart;
    mask += QRegion(bandInset, bandStart, bandWidth, rows);
    mask += QRegion(bandInset, height - endRow, bandWidth, rows);
  };
  for (int row = 0; row < r; ++row) {
    const double dy = r - (row + 0.5);
    const int inset = static_cast<int>(std::lround(r - std::sqrt(static_cast<double>(r) * r - dy * dy)));
    if (inset == bandInset) continue;
    addBand(row);
    bandStart = row;
    bandInset = inset;
  }
  addBand(r);
  return mask;
}

void shapeRoundedUnlessComposited(QWindow& window, double cornerRadius) {
  if (qGuiApp->nativeInterface<QNativeInterface::QX11Application>() == nullptr || compositingManagerRuns()) return;
  // In the window's own points: Qt scales the mask for the X server.
  window.setMask(roundedWindowMask(window.size(), static_cast<int>(std::lround(cornerRadius))));
}

}  // namespace zividadaz::app
