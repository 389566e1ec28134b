// The input monitor on an X server of the test's own (Xvfb 1512 × 982, US keyboard), driven through
// XTest.
#include "app/recorder/x11/X11LiveInputEventMonitor.h"

#include <gtest/gtest.h>
#include <xkbcommon/xkbcommon-keysyms.h>

#include <QPoint>
#include <QTest>
#include <cstdlib>
#include <variant>
#include <vector>

#include "engine/desktop/XcbHandles.h"

#include "engine/support/values/WallClock.h"
#include "tests/support/PrivateXServer.h"
#include "tests/support/ProcessRunner.h"
#include "tests/support/XTestInput.h"

namespace zividadaz::app {
namespace x11_live_input_event_monitor_test {

using zividadaz::testing::PrivateXServer;
using zividadaz::testing::XTestInput;
using Kind = LiveInputEventKind;
using KeyPressed = LiveInputEventKind::KeyPressed;

struct Fixture {
  PrivateXServer server{1512, 982};
  XTestInput input{server.displayName()};
  X11LiveInputEventMonitor monitor{server.displayName()};
  std::vector<LiveInputEventSample> samples;

  Fixture() {
    input.moveTo(700, 500);
    monitor.start(recorder());
  }
  LiveInputEventMonitoring::Handler recorder() {
    return [this](const LiveInputEventSample& sample) { samples.push_back(sample); };
  }
  // Waits until `count` samples have come, then a moment longer for any extra one.
  bool received(std::size_t count) {
    const bool arrived = QTest::qWaitFor([&] { return samples.size() >= count; }, 3000);
    QTest::qWait(50);
    return arrived && samples.size() == count;
  }
  std::vector<Kind> kinds() const {
    std::vector<Kind> result;
    for (const LiveInputEventSample& sample : samples) result.push_back(sample.kind);
    return result;
  }
};

TEST(X11LiveInputEventMonitorTest, MovesAreInGlobalPointsAtTheWallClock) {
  Fixture fixture;
  ASSERT_TRUE(fixture.server.running());
  const double before = currentWallClockSeconds();
  fixture.input.moveTo(10, 20);
  ASSERT_TRUE(fixture.received(1));
  EXPECT_EQ(fixture.samples[0].kind, Kind{Kind::Moved{}});
  EXPECT_EQ(fixture.samples[0].location, (Vec2{10, 962}));
  EXPECT_GE(fixture.samples[0].timestamp, before);
  EXPECT_LE(fixture.samples[0].timestamp, currentWallClockSeconds());
}

TEST(X11LiveInputEventMonitorTest, ButtonsMapToLeftRightOtherAndHeldMovesDrag) {
  Fixture fixture;
  ASSERT_TRUE(fixture.server.running());
  for (const int button : {1, 3, 2, 8, 9}) fixture.input.click(button);
  // The wheel and releases yield nothing.
  for (const int button : {4, 5, 6, 7}) fixture.input.click(button);
  ASSERT_TRUE(fixture.received(5));
  EXPECT_EQ(fixture.kinds(), (std::vector<Kind>{Kind{Kind::Clicked{0}}, Kind{Kind::Clicked{1}}, Kind{Kind::Clicked{2}},
                                                Kind{Kind::Clicked{2}}, Kind{Kind::Clicked{2}}}));

  fixture.samples.clear();
  fixture.input.pressButton(1);
  fixture.input.moveTo(720, 500);
  fixture.input.releaseButton(1);
  fixture.input.moveTo(740, 500);
  fixture.input.pressButton(8);
  fixture.input.moveTo(760, 500);
  fixture.input.releaseButton(8);
  ASSERT_TRUE(fixture.received(5));
  EXPECT_EQ(fixture.kinds(), (std::vector<Kind>{Kind{Kind::Clicked{0}}, Kind{Kind::Dragged{}}, Kind{Kind::Moved{}},
                                                Kind{Kind::Clicked{2}}, Kind{Kind::Dragged{}}}));
}

TEST(X11LiveInputEventMonitorTest, KeysMapThroughTheLayout) {
  Fixture fixture;
  ASSERT_TRUE(fixture.server.running());
  constexpr auto kPrintable = KeyEventContentKind::printable;
  constexpr auto kSpecial = KeyEventContentKind::special;
  struct Case {
    std::uint32_t keysym;
    std::vector<std::uint32_t> held;
    KeyPressed expected;
  };
  const std::vector<Case> cases = {
      {XKB_KEY_a, {}, {"a", {}, kPrintable, false}},
      {XKB_KEY_a, {XKB_KEY_Shift_L}, {"A", {}, kPrintable, false}},
      {XKB_KEY_c, {XKB_KEY_Control_L}, {"C", {KeyModifier::control}, kPrintable, false}},
      {XKB_KEY_z, {XKB_KEY_Super_L, XKB_KEY_Shift_L}, {"Z", {KeyModifier::shift, KeyModifier::command}, kPrintable, false}},
      {XKB_KEY_k,
       {XKB_KEY_Control_L, XKB_KEY_Alt_L, XKB_KEY_Super_L},
       {"K", {KeyModifier::control, KeyModifier::option, KeyModifier::command}, kPrintable, false}},
      {XKB_KEY_e, {XKB_KEY_Alt_L}, {"E", {KeyModifier::option}, kPrintable, false}},
      {XKB_KEY_space, {}, {" ", {}, kPrintable, false}},
      {XKB_KEY_space, {XKB_KEY_Super_L}, {"Space", {KeyModifier::command}, kSpecial, false}},
      {XKB_KEY_BackSpace, {}, {"Delete", {}, kSpecial, false}},
      {XKB_KEY_Delete, {}, {"Forward Delete", {}, kSpecial, false}},
      {XKB_KEY_Escape, {}, {"Esc", {}, kSpecial, false}},
      {XKB_KEY_Prior, {}, {"Page Up", {}, kSpecial, false}},
  };
  std::vector<Kind> expected;
  for (const Case& row : cases) {
    fixture.input.typeKey(row.keysym, row.held);
    expected.push_back(Kind{row.expected});
  }
  ASSERT_TRUE(fixture.received(cases.size()));
  EXPECT_EQ(fixture.kinds(), expected);

  // A press of a key already down is a repeat.
  fixture.samples.clear();
  fixture.input.pressKey(XKB_KEY_a);
  fixture.input.pressKey(XKB_KEY_a);
  fixture.input.releaseKey(XKB_KEY_a);
  ASSERT_TRUE(fixture.received(2));
  EXPECT_EQ(fixture.kinds(), (std::vector<Kind>{Kind{KeyPressed{"a", {}, kPrintable, false}},
                                                Kind{KeyPressed{"a", {}, kPrintable, true}}}));
}

TEST(X11LiveInputEventMonitorTest, KeysAreDroppedWhileAnotherClientGrabsTheKeyboard) {
  Fixture fixture;
  ASSERT_TRUE(fixture.server.running());
  const int grabber = zividadaz::testing::startProcessAwaitingOutput({ZIVIDADAZ_KEYBOARD_GRABBER, fixture.server.displayName()});
  ASSERT_GT(grabber, 0);
  fixture.input.typeKey(XKB_KEY_p);
  fixture.input.typeKey(XKB_KEY_w, {XKB_KEY_Shift_L});
  fixture.input.click(1);
  ASSERT_TRUE(fixture.received(1));
  EXPECT_EQ(fixture.samples[0].kind, Kind{Kind::Clicked{0}});

  zividadaz::testing::killAndReap(grabber);
  // The grabber's connection closes with it; a round trip makes sure the server has seen that.
  fixture.input.sync();
  fixture.input.typeKey(XKB_KEY_q, {XKB_KEY_Shift_L});
  ASSERT_TRUE(fixture.received(2));
  EXPECT_EQ(fixture.samples[1].kind, (Kind{KeyPressed{"Q", {}, KeyEventContentKind::printable, false}}));
}

TEST(X11LiveInputEventMonitorTest, RestartReplacesTheHandlerAndStopEndsTheSamples) {
  Fixture fixture;
  ASSERT_TRUE(fixture.server.running());
  std::vector<LiveInputEventSample> second;
  fixture.monitor.start([&](const LiveInputEventSample& sample) { second.push_back(sample); });
  fixture.input.click(1);
  ASSERT_TRUE(QTest::qWaitFor([&] { return second.size() == 1; }, 3000));
  QTest::qWait(50);
  EXPECT_TRUE(fixture.samples.empty());
  EXPECT_EQ(second.size(), 1u);

  fixture.monitor.stop();
  fixture.monitor.stop();
  fixture.input.click(1);
  fixture.input.typeKey(XKB_KEY_a);
  QTest::qWait(200);
  EXPECT_EQ(second.size(), 1u);
  EXPECT_TRUE(fixture.samples.empty());
}

TEST(X11LiveInputEventMonitorTest, AHandlerMayStopTheMonitor) {
  Fixture fixture;
  ASSERT_TRUE(fixture.server.running());
  int calls = 0;
  fixture.monitor.start([&](const LiveInputEventSample&) {
    ++calls;
    fixture.monitor.stop();
  });
  for (int i = 0; i < 5; ++i) fixture.input.click(1);
  QTest::qWait(200);
  EXPECT_EQ(calls, 1);
}

// A client window of "ours" inside a frame (a plate between them, WM_STATE on the client), as a
// window manager reparents it; a window of another application beside it; a panel of another
// application with an icon of ours embedded in it, as a tray host holds a tray icon. All mapped on
// the test's own server.
struct TwoWindows {
  explicit TwoWindows(const std::string& displayName) : display(desktop::connectToDisplay(displayName)) {
    xcb_connection_t* connection = display.connection.get();
    const xcb_window_t root = display.screen->root;
    const auto make = [&](xcb_window_t parent, int x, int y, int width, int height) {
      const xcb_window_t window = xcb_generate_id(connection);
      xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, parent, static_cast<std::int16_t>(x),
                        static_cast<std::int16_t>(y), static_cast<std::uint16_t>(width),
                        static_cast<std::uint16_t>(height), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                        display.screen->root_visual, 0, nullptr);
      xcb_map_window(connection, window);
      return window;
    };
    frame = make(root, 100, 100, 300, 200);
    const xcb_window_t plate = make(frame, 0, 20, 300, 180);
    ours = make(plate, 0, 0, 300, 180);
    const xcb_atom_t wmState = desktop::internAtom(connection, "WM_STATE");
    const std::uint32_t normalState[2] = {1, XCB_NONE};
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, ours, wmState, wmState, 32, 2, normalState);
    theirs = make(root, 600, 100, 300, 200);
    const xcb_window_t panel = make(root, 1100, 0, 400, 40);
    const xcb_window_t socket = make(panel, 300, 0, 100, 40);
    trayIcon = make(socket, 10, 5, 30, 30);
    sync();
  }
  void focus(xcb_window_t window) {
    xcb_set_input_focus(display.connection.get(), XCB_INPUT_FOCUS_POINTER_ROOT, window, XCB_CURRENT_TIME);
    sync();
  }
  void sync() { free(xcb_get_input_focus_reply(display.connection.get(), xcb_get_input_focus(display.connection.get()), nullptr)); }

  desktop::XcbDisplayConnection display;
  xcb_window_t frame = XCB_NONE;
  xcb_window_t ours = XCB_NONE;
  xcb_window_t theirs = XCB_NONE;
  xcb_window_t trayIcon = XCB_NONE;

  bool isOurs(std::uint32_t window) const { return window == ours || window == trayIcon; }
};

TEST(X11LiveInputEventMonitorTest, PressesAndKeysOnTheApplicationsOwnWindowsYieldNothing) {
  PrivateXServer server{1512, 982};
  ASSERT_TRUE(server.running());
  TwoWindows windows(server.displayName());
  XTestInput input{server.displayName()};
  input.moveTo(700, 500);
  X11LiveInputEventMonitor monitor(server.displayName(),
                                   [&](std::uint32_t window) { return windows.isOurs(window); });
  std::vector<LiveInputEventSample> samples;
  monitor.start([&](const LiveInputEventSample& sample) {
    if (!std::holds_alternative<Kind::Moved>(sample.kind.value)) samples.push_back(sample);
  });

  struct Case {
    const char* name;
    QPoint pointer;
    xcb_window_t focus;
    std::vector<Kind> expected;
  };
  const Kind click{Kind::Clicked{0}};
  const Kind key{KeyPressed{"k", {}, KeyEventContentKind::printable, false}};
  const std::vector<Case> cases = {
      {"over ours, focus ours", {200, 200}, windows.ours, {}},
      // The title bar of a frame around a window of ours is part of that window for the user.
      {"over the frame's bar, focus theirs", {200, 110}, windows.theirs, {key}},
      {"over the frame's bar, focus ours", {200, 110}, windows.ours, {}},
      {"over our icon in their panel, focus theirs", {1420, 20}, windows.theirs, {key}},
      {"over their panel beside our icon, focus theirs", {1200, 20}, windows.theirs, {click, key}},
      {"over theirs, focus ours", {700, 200}, windows.ours, {click}},
      {"over ours, focus theirs", {200, 200}, windows.theirs, {key}},
      // The focus follows the pointer.
      {"over ours, focus pointer root", {200, 200}, XCB_INPUT_FOCUS_POINTER_ROOT, {}},
      {"over the desktop, focus pointer root", {1000, 700}, XCB_INPUT_FOCUS_POINTER_ROOT, {click, key}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    samples.clear();
    windows.focus(c.focus);
    input.moveTo(c.pointer.x(), c.pointer.y());
    input.click(1);
    input.typeKey(XKB_KEY_k);
    // Read before the pointer moves on: one look at the pointer places a batch of events.
    QTest::qWait(150);
    // A click elsewhere marks the end of what this case gives.
    input.moveTo(1400, 900);
    input.click(3);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !samples.empty() && samples.back().kind == Kind{Kind::Clicked{1}}; },
                                3000));
    samples.pop_back();
    std::vector<Kind> kinds;
    for (const LiveInputEventSample& sample : samples) kinds.push_back(sample.kind);
    EXPECT_EQ(kinds, c.expected);
  }
}

// Events read late, in one batch after the pointer has moved on, are judged where the pointer
// was when each happened.
TEST(X11LiveInputEventMonitorTest, APressIsJudgedWhereThePointerWasAtItsTime) {
  PrivateXServer server{1512, 982};
  ASSERT_TRUE(server.running());
  TwoWindows windows(server.displayName());
  XTestInput input{server.displayName()};
  X11LiveInputEventMonitor monitor(server.displayName(),
                                   [&](std::uint32_t window) { return windows.isOurs(window); });
  std::vector<Kind> clicks;
  monitor.start([&](const LiveInputEventSample& sample) {
    if (std::holds_alternative<Kind::Clicked>(sample.kind.value)) clicks.push_back(sample.kind);
  });
  // No event is read until the test waits: the three moves and presses make one batch.
  input.moveTo(200, 200);
  input.click(1);
  input.moveTo(700, 200);
  input.click(3);
  input.moveTo(200, 200);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !clicks.empty(); }, 3000));
  QTest::qWait(50);
  EXPECT_EQ(clicks, (std::vector<Kind>{Kind{Kind::Clicked{1}}}));
}

TEST(X11LiveInputEventMonitorTest, UnreachableDisplayGivesNothingAndNoCrash) {
  X11LiveInputEventMonitor monitor(std::string(":9999"));
  int samples = 0;
  monitor.start([&](const LiveInputEventSample&) { ++samples; });
  QTest::qWait(50);
  monitor.stop();
  EXPECT_EQ(samples, 0);
}

}  // namespace x11_live_input_event_monitor_test
}  // namespace zividadaz::app
