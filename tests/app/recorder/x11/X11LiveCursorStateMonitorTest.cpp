// The cursor monitor on an X server of the test's own (Xvfb 1512 × 982), moved through XTest.
#include "app/recorder/x11/X11LiveCursorStateMonitor.h"

#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <QTest>
#include <vector>

#include "engine/support/values/WallClock.h"
#include "tests/support/PrivateXServer.h"
#include "tests/support/XTestInput.h"

namespace zividadaz::app {
namespace x11_live_cursor_state_monitor_test {

using zividadaz::testing::PrivateXServer;
using zividadaz::testing::XTestInput;

// A window showing the cursor font's `glyph` as its cursor, mapped at `frame`.
class CursorWindow {
 public:
  CursorWindow(XTestInput& input, int x, int y, int size, std::uint16_t glyph) : connection_(input.connection()) {
    const xcb_font_t font = xcb_generate_id(connection_);
    xcb_open_font(connection_, font, 6, "cursor");
    const xcb_cursor_t cursor = xcb_generate_id(connection_);
    xcb_create_glyph_cursor(connection_, cursor, font, font, glyph, glyph + 1, 0, 0, 0, 0xffff, 0xffff, 0xffff);
    window_ = xcb_generate_id(connection_);
    const std::uint32_t values[] = {0x336699, cursor};
    xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window_, input.root(), static_cast<std::int16_t>(x),
                      static_cast<std::int16_t>(y), static_cast<std::uint16_t>(size),
                      static_cast<std::uint16_t>(size), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT,
                      XCB_CW_BACK_PIXEL | XCB_CW_CURSOR, values);
    xcb_map_window(connection_, window_);
    xcb_free_cursor(connection_, cursor);
    xcb_close_font(connection_, font);
    input.sync();
  }
  ~CursorWindow() {
    xcb_destroy_window(connection_, window_);
    xcb_flush(connection_);
  }

 private:
  xcb_connection_t* connection_;
  xcb_window_t window_ = XCB_NONE;
};

struct Fixture {
  PrivateXServer server{1512, 982};
  XTestInput input{server.displayName()};
  X11LiveCursorStateMonitor monitor{std::chrono::milliseconds(100), server.displayName()};
  std::vector<LiveCursorStateSample> samples;

  LiveCursorStateMonitoring::Handler recorder() {
    return [this](const LiveCursorStateSample& sample) { samples.push_back(sample); };
  }
};

TEST(X11LiveCursorStateMonitorTest, HandsOnOneSampleAtOnceThenOnlyChanges) {
  Fixture fixture;
  ASSERT_TRUE(fixture.server.running());
  fixture.input.moveTo(10, 20);
  const double before = currentWallClockSeconds();
  fixture.monitor.start(fixture.recorder());
  ASSERT_EQ(fixture.samples.size(), 1u);
  const LiveCursorStateSample first = fixture.samples.front();
  EXPECT_EQ(first.location, (Vec2{10, 962}));
  EXPECT_TRUE(first.visible);
  EXPECT_GE(first.timestamp, before);
  EXPECT_LE(first.timestamp, currentWallClockSeconds());
  EXPECT_EQ(first.appearance.identifier.size(), 64u);
  EXPECT_TRUE(first.appearance.isFinite());

  // A resting pointer: twenty polls, nothing new; nor when asked at once.
  QTest::qWait(2000);
  fixture.monitor.sampleNow();
  EXPECT_EQ(fixture.samples.size(), 1u);

  fixture.input.moveTo(300, 400);
  fixture.monitor.sampleNow();
  ASSERT_EQ(fixture.samples.size(), 2u);
  EXPECT_EQ(fixture.samples.back().location, (Vec2{300, 582}));
  EXPECT_EQ(fixture.samples.back().appearance, first.appearance);

  // A restarted run hands on its first sample even though nothing changed.
  fixture.monitor.stop();
  fixture.monitor.start(fixture.recorder());
  ASSERT_EQ(fixture.samples.size(), 3u);
  EXPECT_EQ(fixture.samples.back().location, (Vec2{300, 582}));
}

TEST(X11LiveCursorStateMonitorTest, PollFindsMovesAndANewCursorShape) {
  Fixture fixture;
  ASSERT_TRUE(fixture.server.running());
  fixture.input.moveTo(50, 50);
  fixture.monitor.start(fixture.recorder());
  ASSERT_EQ(fixture.samples.size(), 1u);

  fixture.input.moveTo(60, 50);
  ASSERT_TRUE(QTest::qWaitFor([&] { return fixture.samples.size() == 2; }, 2000));
  EXPECT_EQ(fixture.samples.back().location, (Vec2{60, 932}));

  // A window with the cursor font's hand (glyph 58) appears under the resting pointer.
  CursorWindow window(fixture.input, 0, 0, 200, 58);
  ASSERT_TRUE(QTest::qWaitFor([&] { return fixture.samples.size() == 3; }, 2000));
  const CursorAppearance& hand = fixture.samples.back().appearance;
  EXPECT_EQ(fixture.samples.back().location, (Vec2{60, 932}));
  EXPECT_NE(hand.identifier, fixture.samples.front().appearance.identifier);
  EXPECT_NE(hand.pngData, fixture.samples.front().appearance.pngData);
  QTest::qWait(400);
  EXPECT_EQ(fixture.samples.size(), 3u);

  // Back on the root: the first look again, with its first identifier.
  fixture.input.moveTo(600, 50);
  ASSERT_TRUE(QTest::qWaitFor([&] { return fixture.samples.size() == 4; }, 2000));
  EXPECT_EQ(fixture.samples.back().appearance, fixture.samples.front().appearance);
}

TEST(X11LiveCursorStateMonitorTest, StoppedMonitorSamplesNothing) {
  Fixture fixture;
  ASSERT_TRUE(fixture.server.running());
  fixture.monitor.sampleNow();
  fixture.monitor.stop();
  EXPECT_TRUE(fixture.samples.empty());

  fixture.monitor.start(fixture.recorder());
  fixture.monitor.stop();
  fixture.input.moveTo(700, 700);
  fixture.monitor.sampleNow();
  QTest::qWait(300);
  EXPECT_EQ(fixture.samples.size(), 1u);

  // A second start replaces the first handler.
  std::vector<LiveCursorStateSample> earlier;
  fixture.monitor.start([&](const LiveCursorStateSample& sample) { earlier.push_back(sample); });
  fixture.monitor.start(fixture.recorder());
  fixture.input.moveTo(701, 700);
  fixture.monitor.sampleNow();
  EXPECT_EQ(earlier.size(), 1u);
  EXPECT_EQ(fixture.samples.size(), 3u);
}

TEST(X11LiveCursorStateMonitorTest, AHandlerMayStopTheMonitorFromAPoll) {
  Fixture fixture;
  ASSERT_TRUE(fixture.server.running());
  int calls = 0;
  fixture.monitor.start([&](const LiveCursorStateSample&) {
    if (++calls == 2) fixture.monitor.stop();
  });
  fixture.input.moveTo(20, 20);
  ASSERT_TRUE(QTest::qWaitFor([&] { return calls == 2; }, 2000));
  fixture.input.moveTo(40, 20);
  QTest::qWait(400);
  EXPECT_EQ(calls, 2);
}

TEST(X11LiveCursorStateMonitorTest, UnreachableDisplayGivesNoSampleAndNoCrash) {
  X11LiveCursorStateMonitor monitor(std::chrono::milliseconds(10), std::string(":9999"));
  int samples = 0;
  monitor.start([&](const LiveCursorStateSample&) { ++samples; });
  monitor.sampleNow();
  QTest::qWait(50);
  monitor.stop();
  EXPECT_EQ(samples, 0);
}

}  // namespace x11_live_cursor_state_monitor_test
}  // namespace zividadaz::app
