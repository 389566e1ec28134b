// The input monitor on a desktop as users have it: a real window manager (openbox) frames a
// window of ours and a real tray host (trayer) embeds an icon of ours, on the test's own X server,
// driven through XTest.
#include <fcntl.h>
#include <spawn.h>
#include <xcb/xcb.h>

#include <gtest/gtest.h>

#include <QTest>
#include <cstring>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "app/recorder/x11/X11LiveInputEventMonitor.h"
#include "engine/desktop/XcbHandles.h"
#include "tests/support/PrivateXServer.h"
#include "tests/support/ProcessRunner.h"
#include "tests/support/XTestInput.h"

extern char** environ;

namespace zividadaz::app {
namespace x11_live_input_event_monitor_desktop_test {

using zividadaz::testing::PrivateXServer;
using zividadaz::testing::XTestInput;
using Kind = LiveInputEventKind;

// A desktop program on the test's display, ended with the test.
class DesktopProgram {
 public:
  DesktopProgram(std::vector<std::string> arguments, const std::string& displayName) {
    std::vector<std::string> environment;
    for (char** variable = environ; *variable != nullptr; ++variable) {
      if (std::strncmp(*variable, "DISPLAY=", 8) != 0) environment.emplace_back(*variable);
    }
    environment.push_back("DISPLAY=" + displayName);
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& variable : environment) envp.push_back(variable.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    if (::posix_spawnp(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
  }
  ~DesktopProgram() {
    if (pid_ > 0) zividadaz::testing::terminateAndReap(pid_);
  }
  DesktopProgram(const DesktopProgram&) = delete;
  DesktopProgram& operator=(const DesktopProgram&) = delete;

  bool started() const { return pid_ > 0; }

 private:
  pid_t pid_ = -1;
};

// Our windows as the application's would stand: a framed top-level window and a tray icon.
struct Desktop {
  explicit Desktop(const std::string& displayName)
      : display(desktop::connectToDisplay(displayName)),
        connection(display.connection.get()),
        root(display.screen->root) {}

  xcb_atom_t atom(const char* name) const { return desktop::internAtom(connection, name); }

  bool hasProperty(xcb_window_t window, xcb_atom_t property) const {
    const desktop::XcbReplyPtr<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 0), nullptr));
    return reply && reply->type != XCB_NONE;
  }
  xcb_window_t selectionOwner(const char* selection) const {
    const desktop::XcbReplyPtr<xcb_get_selection_owner_reply_t> reply(
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, atom(selection)), nullptr));
    return reply ? reply->owner : XCB_NONE;
  }
  xcb_window_t parentOf(xcb_window_t window) const {
    const desktop::XcbReplyPtr<xcb_query_tree_reply_t> tree(
        xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr));
    return tree ? tree->parent : XCB_NONE;
  }
  bool viewable(xcb_window_t window) const {
    const desktop::XcbReplyPtr<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window), nullptr));
    return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
  }
  // Where the window's point (x, y) is on the root window.
  QPoint onRoot(xcb_window_t window, int x, int y) const {
    const desktop::XcbReplyPtr<xcb_translate_coordinates_reply_t> reply(xcb_translate_coordinates_reply(
        connection,
        xcb_translate_coordinates(connection, window, root, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)),
        nullptr));
    return reply ? QPoint(reply->dst_x, reply->dst_y) : QPoint();
  }
  // The middle of the window as the tray host has sized it (a plain window without size hints, it
  // may be a sliver).
  QPoint centreOnRoot(xcb_window_t window) const {
    const desktop::XcbReplyPtr<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr));
    return geometry ? onRoot(window, geometry->width / 2, geometry->height / 2) : QPoint();
  }
  std::vector<std::uint32_t> cardinals(xcb_window_t window, const char* property) const {
    const desktop::XcbReplyPtr<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, atom(property), XCB_ATOM_CARDINAL, 0, 16), nullptr));
    if (!reply || reply->format != 32) return {};
    const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    return std::vector<std::uint32_t>(values, values + xcb_get_property_value_length(reply.get()) / 4);
  }

  xcb_window_t makeWindow(int width, int height) const {
    const xcb_window_t window = xcb_generate_id(connection);
    const std::uint32_t background = display.screen->white_pixel;
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, root, 300, 300, static_cast<std::uint16_t>(width),
                      static_cast<std::uint16_t>(height), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, display.screen->root_visual,
                      XCB_CW_BACK_PIXEL, &background);
    return window;
  }
  // A framed window of ours, as a manager maps it.
  xcb_window_t openManagedWindow() const {
    const xcb_window_t window = makeWindow(400, 300);
    const char title[] = "Teleprompter";
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                        sizeof(title) - 1, title);
    xcb_map_window(connection, window);
    xcb_flush(connection);
    return window;
  }
  // Another application's window the manager leaves alone (override-redirect), at (900, 800).
  xcb_window_t openUnmanagedWindow() const {
    const xcb_window_t window = xcb_generate_id(connection);
    const std::uint32_t values[2] = {display.screen->black_pixel, 1};
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, root, 900, 800, 200, 100, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, display.screen->root_visual,
                      XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT, values);
    xcb_map_window(connection, window);
    xcb_flush(connection);
    return window;
  }
  // An icon of ours, docked as the system-tray protocol asks (XEmbed).
  xcb_window_t dockTrayIcon() const {
    const xcb_window_t icon = makeWindow(22, 22);
    const std::uint32_t xembedInfo[2] = {0, 1};  // version 0, mapped
    const xcb_atom_t xembed = atom("_XEMBED_INFO");
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, icon, xembed, xembed, 32, 2, xembedInfo);
    xcb_client_message_event_t dock{};
    dock.response_type = XCB_CLIENT_MESSAGE;
    dock.format = 32;
    dock.window = selectionOwner("_NET_SYSTEM_TRAY_S0");
    dock.type = atom("_NET_SYSTEM_TRAY_OPCODE");
    dock.data.data32[0] = XCB_CURRENT_TIME;
    dock.data.data32[1] = 0;  // SYSTEM_TRAY_REQUEST_DOCK
    dock.data.data32[2] = icon;
    xcb_send_event(connection, 0, dock.window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&dock));
    xcb_flush(connection);
    return icon;
  }

  desktop::XcbDisplayConnection display;
  xcb_connection_t* connection;
  xcb_window_t root;
};

TEST(X11LiveInputEventMonitorDesktopTest, PressesOnOurFrameAndOurTrayIconYieldNothing) {
  PrivateXServer server{1512, 982};
  ASSERT_TRUE(server.running());
  Desktop desktop(server.displayName());
  DesktopProgram manager({"openbox", "--sm-disable"}, server.displayName());
  ASSERT_TRUE(manager.started());
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return desktop.hasProperty(desktop.root, desktop.atom("_NET_SUPPORTING_WM_CHECK")); }, 20000))
      << "openbox did not start";
  DesktopProgram tray({"trayer", "--edge", "top", "--align", "left", "--widthtype", "pixel", "--width", "120"},
                      server.displayName());
  ASSERT_TRUE(tray.started());
  ASSERT_TRUE(QTest::qWaitFor([&] { return desktop.selectionOwner("_NET_SYSTEM_TRAY_S0") != XCB_NONE; }, 20000))
      << "trayer did not start";

  const xcb_window_t theirs = desktop.openUnmanagedWindow();
  const xcb_window_t window = desktop.openManagedWindow();
  const xcb_atom_t wmState = desktop.atom("WM_STATE");
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        return desktop.hasProperty(window, wmState) && desktop.cardinals(window, "_NET_FRAME_EXTENTS").size() == 4 &&
               desktop.viewable(window);
      },
      60000))
      << "openbox did not frame the window";
  const xcb_window_t icon = desktop.dockTrayIcon();
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return desktop.parentOf(icon) != desktop.root && desktop.viewable(icon); }, 20000))
      << "trayer did not embed the icon";
  // What the manager and the host have placed settles before the presses.
  QTest::qWait(1000);

  XTestInput input{server.displayName()};
  X11LiveInputEventMonitor monitor(server.displayName(),
                                   [&](std::uint32_t candidate) { return candidate == window || candidate == icon; });
  std::vector<Kind> clicks;
  monitor.start([&](const LiveInputEventSample& sample) {
    if (std::holds_alternative<Kind::Clicked>(sample.kind.value)) clicks.push_back(sample.kind);
  });

  const std::uint32_t titleBarHeight = desktop.cardinals(window, "_NET_FRAME_EXTENTS")[2];
  ASSERT_GT(titleBarHeight, 4u);
  // Each place is read just before its press: the tray host lays its panel out as it likes.
  struct Case {
    const char* name;
    std::function<QPoint()> point;
    bool recorded;
  };
  const Case cases[] = {
      {"our window's title bar",
       [&] { return desktop.onRoot(window, 200, -static_cast<int>(titleBarHeight) / 2); }, false},
      {"our window", [&] { return desktop.onRoot(window, 200, 150); }, false},
      {"our tray icon", [&] { return desktop.centreOnRoot(icon); }, false},
      {"the desktop", [] { return QPoint(100, 900); }, true},
      {"their window", [&] { return desktop.onRoot(theirs, 50, 50); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clicks.clear();
    const QPoint point = c.point();
    SCOPED_TRACE(std::to_string(point.x()) + ", " + std::to_string(point.y()));
    input.moveTo(point.x(), point.y());
    input.click(1);
    QTest::qWait(150);
    // A right click in their window (the desktop's would open the manager's menu) marks the end
    // of what this case gives.
    input.moveTo(1000, 850);
    input.click(3);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !clicks.empty() && clicks.back() == Kind{Kind::Clicked{1}}; }, 3000));
    clicks.pop_back();
    EXPECT_EQ(clicks.size(), c.recorded ? 1u : 0u);
  }
}

}  // namespace x11_live_input_event_monitor_desktop_test
}  // namespace zividadaz::app
