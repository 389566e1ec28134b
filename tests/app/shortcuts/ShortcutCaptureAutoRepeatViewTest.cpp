// A reserved combination held down while a command waits for its keys, as the X server repeats
// it: the keys are pressed through XTest on the test desktop's X server and held past its repeat
// delay, so the application sees the server's own auto-repeat (a release and a press with one
// timestamp each, the release not always flagged as a repeat by the time it arrives). Needs the
// X server (the Xvfb run of this target); named *ViewTest so that run picks it up.
#include <gtest/gtest.h>

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QShortcut>
#include <QTest>
#include <QWindow>

#include <X11/keysym.h>
#include <xcb/xcb.h>

#include <chrono>
#include <memory>

#include "app/shortcuts/MemoryShortcutConfigurationStore.h"
#include "app/shortcuts/ShortcutCapture.h"
#include "app/shortcuts/ShortcutManager.h"
#include "engine/desktop/XcbHandles.h"
#include "tests/support/XTestInput.h"

namespace zividadaz::app {
namespace shortcut_capture_auto_repeat_view_test {

using ::zividadaz::testing::XTestInput;

// Counts the key presses of one X key code that reach the application from the server, before
// Qt makes key events of them: the proof that the server repeated the held key.
class ServerKeyPresses : public QAbstractNativeEventFilter {
 public:
  explicit ServerKeyPresses(xcb_keycode_t code) : code_(code) {
    QCoreApplication::instance()->installNativeEventFilter(this);
  }
  ~ServerKeyPresses() override { QCoreApplication::instance()->removeNativeEventFilter(this); }
  ServerKeyPresses(const ServerKeyPresses&) = delete;
  ServerKeyPresses& operator=(const ServerKeyPresses&) = delete;

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) == XCB_KEY_PRESS &&
        reinterpret_cast<const xcb_key_press_event_t*>(event)->detail == code_) {
      ++count;
    }
    return false;
  }

  int count = 0;

 private:
  xcb_keycode_t code_;
};

// A window that counts the key presses reaching it, modifier keys apart.
class CountingWindow : public QWindow {
 public:
  int keyPresses = 0;

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    if (event->key() != Qt::Key_Control) ++keyPresses;
    QWindow::keyPressEvent(event);
  }
};

xcb_keycode_t keycodeOf(xcb_connection_t* connection, xcb_keysym_t keysym) {
  const xcb_setup_t* setup = xcb_get_setup(connection);
  const auto count = static_cast<std::uint8_t>(setup->max_keycode - setup->min_keycode + 1);
  const auto mapping = desktop::checkedReply(connection, &xcb_get_keyboard_mapping_reply,
                                             xcb_get_keyboard_mapping(connection, setup->min_keycode, count),
                                             "xcb_get_keyboard_mapping");
  const xcb_keysym_t* keysyms = xcb_get_keyboard_mapping_keysyms(mapping.get());
  for (int index = 0; index < count; ++index) {
    if (keysyms[index * mapping->keysyms_per_keycode] == keysym) {
      return static_cast<xcb_keycode_t>(setup->min_keycode + index);
    }
  }
  return 0;
}

// Holds Ctrl+Q for `held`, turning the event loop meanwhile, then lets go of Q and Ctrl.
void holdControlQ(XTestInput& input, std::chrono::milliseconds held) {
  input.pressKey(XK_Control_L);
  input.pressKey(XK_q);
  QTest::qWait(static_cast<int>(held.count()));
  input.releaseKey(XK_q);
  input.releaseKey(XK_Control_L);
  // Whatever the server sent before the release is handled before the test looks.
  QTest::qWait(100);
}

TEST(ShortcutCaptureAutoRepeatViewTest, HoldingControlQPastTheRepeatDelayNeitherQuitsNorReachesTheWindow) {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs the test desktop's X server";
  XTestInput input{std::nullopt};
  // Xvfb repeats held keys unless told otherwise; make sure of it (the delay stays the server's).
  const std::uint32_t repeatOn = XCB_AUTO_REPEAT_MODE_ON;
  xcb_change_keyboard_control(input.connection(), XCB_KB_AUTO_REPEAT_MODE, &repeatOn);
  input.sync();
  const xcb_keycode_t q = keycodeOf(input.connection(), XK_q);
  ASSERT_NE(q, 0);

  CountingWindow window;
  window.resize(240, 120);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  window.requestActivate();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  QShortcut quit(QKeySequence(Qt::CTRL | Qt::Key_Q), &window);
  quit.setContext(Qt::ApplicationShortcut);
  int quits = 0;
  QObject::connect(&quit, &QShortcut::activated, [&quits] { ++quits; });

  // Without a capture a tap quits: the setup reaches the shortcut.
  input.typeKey(XK_q, {XK_Control_L});
  ASSERT_TRUE(QTest::qWaitFor([&] { return quits == 1; }, 2000));

  ShortcutManager manager(std::make_unique<MemoryShortcutConfigurationStore>());
  ShortcutCapture capture;
  capture.setManager(&manager);
  // Several holds: whether the server's press has arrived when its release is read varies.
  for (int hold = 0; hold < 4; ++hold) {
    SCOPED_TRACE(hold);
    capture.toggle(QStringLiteral("undo"));
    ASSERT_EQ(capture.capturingAction(), QStringLiteral("undo"));
    ServerKeyPresses presses(q);
    holdControlQ(input, std::chrono::milliseconds(1400));
    ASSERT_GT(presses.count, 3) << "the server did not repeat the held key";
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(window.keyPresses, 0);
    EXPECT_EQ(manager.statusMessage(), QStringLiteral("Ctrl+Q is reserved for Quit."));
    EXPECT_TRUE(capture.capturingAction().isEmpty());
  }

  // Once the keys are up, the next tap quits again.
  input.typeKey(XK_q, {XK_Control_L});
  EXPECT_TRUE(QTest::qWaitFor([&] { return quits == 2; }, 2000));
}

}  // namespace shortcut_capture_auto_repeat_view_test
}  // namespace zividadaz::app
