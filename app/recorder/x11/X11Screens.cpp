#include "app/recorder/x11/X11Screens.h"

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdint>

#include "engine/desktop/XcbHandles.h"

namespace zividadaz::app {

namespace {

// The overlap of two rectangles; an empty rectangle when they do not meet.
Rect2D intersection(const Rect2D& a, const Rect2D& b) {
  const double x = std::max(a.minX(), b.minX());
  const double y = std::max(a.minY(), b.minY());
  const double right = std::min(a.maxX(), b.maxX());
  const double bottom = std::min(a.maxY(), b.maxY());
  if (right <= x || bottom <= y) return Rect2D{};
  return Rect2D{x, y, right - x, bottom - y};
}

}  // namespace

std::optional<Rect2D> queryWorkArea(xcb_connection_t* connection, const xcb_screen_t& screen) {
  const xcb_atom_t atom = desktop::internAtom(connection, "_NET_WORKAREA");
  xcb_generic_error_t* error = nullptr;
  const desktop::XcbReplyPtr<xcb_get_property_reply_t> reply(xcb_get_property_reply(
      connection, xcb_get_property(connection, 0, screen.root, atom, XCB_ATOM_CARDINAL, 0, 4), &error));
  const desktop::XcbReplyPtr<xcb_generic_error_t> ownedError(error);
  if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) < 16) return std::nullopt;
  const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
  return Rect2D{static_cast<double>(static_cast<std::int32_t>(values[0])),
                static_cast<double>(static_cast<std::int32_t>(values[1])), static_cast<double>(values[2]),
                static_cast<double>(values[3])};
}

X11Screens::X11Screens(const std::vector<desktop::XcbDisplay>& displays, std::optional<Rect2D> workAreaInRoot) {
  if (displays.empty()) return;
  const auto primary = std::find_if(displays.begin(), displays.end(), [](const auto& d) { return d.primary; });
  const auto chosen = primary != displays.end() ? primary : displays.begin();
  primaryInRoot_ = chosen->frame;
  for (auto it = displays.begin(); it != displays.end(); ++it) {
    const desktop::XcbDisplay& display = *it;
    Rect2D available = display.frame;
    if (workAreaInRoot) {
      const Rect2D overlap = intersection(display.frame, *workAreaInRoot);
      if (overlap.width > 0 && overlap.height > 0) available = overlap;
    }
    screens_.push_back(X11Screen{std::to_string(display.displayID), globalFromRoot(display.frame),
                                 globalFromRoot(available), it == chosen});
  }
  // The primary leads, as the capture engine lists it.
  std::stable_partition(screens_.begin(), screens_.end(), [](const X11Screen& s) { return s.primary; });
}

X11Screens X11Screens::query() {
  const desktop::XcbDisplayConnection display = desktop::connectToDisplay(std::nullopt);
  const desktop::XcbShareableContent content =
      desktop::queryShareableContent(display.connection.get(), *display.screen);
  return X11Screens(content.displays, queryWorkArea(display.connection.get(), *display.screen));
}

X11Screens X11Screens::queryOrEmpty() noexcept {
  try {
    return query();
  } catch (...) {
    // Offscreen or on Wayland there is nothing to place windows against.
    return X11Screens();
  }
}

const X11Screen* X11Screens::screenFor(const std::string& displayID) const {
  for (const X11Screen& screen : screens_) {
    if (screen.displayID == displayID) return &screen;
  }
  return nullptr;
}

const X11Screen* X11Screens::screenContaining(Vec2 point) const {
  for (const X11Screen& screen : screens_) {
    const Rect2D& f = screen.frame;
    if (point.x >= f.minX() && point.x < f.maxX() && point.y >= f.minY() && point.y < f.maxY()) return &screen;
  }
  return nullptr;
}

std::optional<double> X11Screens::mainDisplayHeight() const {
  if (screens_.empty()) return std::nullopt;
  return screens_.front().frame.height;
}

Rect2D X11Screens::globalFromRoot(const Rect2D& rect) const {
  return Rect2D{rect.x - primaryInRoot_.x, primaryInRoot_.maxY() - rect.y - rect.height, rect.width, rect.height};
}

Rect2D X11Screens::rootFromGlobal(const Rect2D& rect) const {
  return Rect2D{rect.x + primaryInRoot_.x, primaryInRoot_.maxY() - rect.y - rect.height, rect.width, rect.height};
}

}  // namespace zividadaz::app
