#include "app/recorder/x11/X11OwnWindowLookup.h"

#include <utility>
#include <vector>

namespace zividadaz::app {
namespace {

// How deep the stack of windows at a point is searched: a frame, a panel, its tray and the icon.
constexpr int kMaximumWindowDepth = 16;
// How far below a frame its client is looked for (a frame holds it in a plate or two), and how
// many windows at most: a frame has a handful.
constexpr int kMaximumFrameDepth = 3;
constexpr std::size_t kMaximumFrameWindows = 64;

}  // namespace

X11OwnWindowLookup::X11OwnWindowLookup(xcb_connection_t* connection, xcb_window_t root, OwnWindowTest isOwnWindow)
    : connection_(connection),
      root_(root),
      isOwnWindow_(std::move(isOwnWindow)),
      wmState_(desktop::internAtom(connection, "WM_STATE")) {}

bool X11OwnWindowLookup::ownsPress(const std::optional<PointerEvent>& nextMotion, RootPoint pointerNow) {
  std::optional<RootPoint> point;
  if (nextMotion) point = pointerBefore(*nextMotion);
  return ownsWindowAt(point.value_or(pointerNow));
}

bool X11OwnWindowLookup::ownsKey(const std::optional<PointerEvent>& nextMotion, RootPoint pointerNow) {
  const desktop::XcbReplyPtr<xcb_get_input_focus_reply_t> focus(
      xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
  if (!focus || focus->focus == XCB_NONE) return false;
  if (focus->focus == XCB_INPUT_FOCUS_POINTER_ROOT || focus->focus == root_) return ownsPress(nextMotion, pointerNow);
  return isOursOrFramesOurs(focus->focus);
}

std::optional<X11OwnWindowLookup::RootPoint> X11OwnWindowLookup::pointerBefore(const PointerEvent& motion) {
  const desktop::XcbReplyPtr<xcb_get_motion_events_reply_t> history(xcb_get_motion_events_reply(
      connection_, xcb_get_motion_events(connection_, root_, motion.time, motion.time), nullptr));
  if (!history || motion.rank >= xcb_get_motion_events_events_length(history.get())) return std::nullopt;
  const xcb_timecoord_t& entry = xcb_get_motion_events_events(history.get())[motion.rank];
  return RootPoint{entry.x, entry.y};
}

bool X11OwnWindowLookup::ownsWindowAt(RootPoint point) {
  xcb_window_t parent = root_;
  for (int depth = 0; depth < kMaximumWindowDepth; ++depth) {
    const desktop::XcbReplyPtr<xcb_translate_coordinates_reply_t> inside(xcb_translate_coordinates_reply(
        connection_, xcb_translate_coordinates(connection_, root_, parent, point.x, point.y), nullptr));
    if (!inside || !inside->same_screen || inside->child == XCB_NONE) return false;
    const xcb_window_t child = inside->child;
    // A top-level window is a frame when a manager runs: its decorations are its client's.
    if (depth == 0 ? isOursOrFramesOurs(child) : isOwnWindow_(child)) return true;
    parent = child;
  }
  return false;
}

bool X11OwnWindowLookup::isOursOrFramesOurs(xcb_window_t window) {
  if (isOwnWindow_(window)) return true;
  const xcb_window_t client = clientOf(window);
  return client != XCB_NONE && client != window && isOwnWindow_(client);
}

xcb_window_t X11OwnWindowLookup::clientOf(xcb_window_t frame) {
  if (hasWmState(askWmState(frame))) return frame;
  // Level by level, as a frame's client sits nearer than anything the client holds.
  std::vector<xcb_window_t> level{frame};
  std::size_t seen = 1;
  for (int depth = 0; depth < kMaximumFrameDepth && !level.empty(); ++depth) {
    std::vector<xcb_window_t> children;
    for (const xcb_window_t window : level) {
      const desktop::XcbReplyPtr<xcb_query_tree_reply_t> tree(
          xcb_query_tree_reply(connection_, xcb_query_tree(connection_, window), nullptr));
      if (!tree) continue;
      const xcb_window_t* begin = xcb_query_tree_children(tree.get());
      children.insert(children.end(), begin, begin + xcb_query_tree_children_length(tree.get()));
    }
    // Asked all at once: one round trip for the level.
    std::vector<xcb_get_property_cookie_t> states;
    states.reserve(children.size());
    for (const xcb_window_t child : children) states.push_back(askWmState(child));
    xcb_window_t client = XCB_NONE;
    for (std::size_t i = 0; i < children.size(); ++i) {
      if (hasWmState(states[i]) && client == XCB_NONE) client = children[i];
    }
    if (client != XCB_NONE) return client;
    seen += children.size();
    if (seen > kMaximumFrameWindows) break;
    level = std::move(children);
  }
  return XCB_NONE;
}

xcb_get_property_cookie_t X11OwnWindowLookup::askWmState(xcb_window_t window) {
  return xcb_get_property(connection_, 0, window, wmState_, XCB_GET_PROPERTY_TYPE_ANY, 0, 0);
}

bool X11OwnWindowLookup::hasWmState(xcb_get_property_cookie_t asked) {
  const desktop::XcbReplyPtr<xcb_get_property_reply_t> state(xcb_get_property_reply(connection_, asked, nullptr));
  return state && state->type != XCB_NONE;
}

}  // namespace zividadaz::app
