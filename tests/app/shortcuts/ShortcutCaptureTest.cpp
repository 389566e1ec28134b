// Rebinding from the keyboard: what each key press does while a command waits (fed as synthetic
// key events), and that the capture holds back the application's shortcuts only while it waits.
#include "app/shortcuts/ShortcutCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <QCoreApplication>

#include <QKeyEvent>
#include <QShortcut>
#include <QTest>
#include <QWindow>

#include "app/shortcuts/MemoryShortcutConfigurationStore.h"
#include "tests/app/shortcuts/FailingShortcutStore.h"
#include "tests/app/shortcuts/ShortcutTestValues.h"

namespace zividadaz::app {
namespace shortcut_capture_test {

using A = ShortcutAction;

QKeyEvent press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  return QKeyEvent(QEvent::KeyPress, key, modifiers);
}

class ShortcutCaptureTest : public ::testing::Test {
 protected:
  ShortcutManager manager_{std::make_unique<MemoryShortcutConfigurationStore>()};
};

TEST_F(ShortcutCaptureTest, EachKeyPressWhileACommandWaits) {
  struct Case {
    const char* name;
    A capturing;
    int key;
    Qt::KeyboardModifiers modifiers;
    QString message;
    bool stillCapturing;
    ShortcutBinding binding;  // the captured command's binding afterwards
  };
  const QString noModifier = QStringLiteral(
      "Use at least one modifier for custom shortcuts. Space is the only unmodified shortcut allowed.");
  const QString cancelled = QStringLiteral("Shortcut rebinding cancelled.");
  const Case cases[] = {
      {"Esc", A::undo, Qt::Key_Escape, Qt::NoModifier, cancelled, false, bound("z", {M::command})},
      {"Shift+Esc", A::undo, Qt::Key_Escape, Qt::ShiftModifier, cancelled, false, bound("z", {M::command})},
      {"Ctrl+Alt+Esc", A::undo, Qt::Key_Escape, Qt::ControlModifier | Qt::AltModifier, cancelled, false,
       bound("z", {M::command})},
      {"K alone", A::undo, Qt::Key_K, Qt::NoModifier, noModifier, false, bound("z", {M::command})},
      {"Return alone", A::undo, Qt::Key_Return, Qt::NoModifier, noModifier, false, bound("z", {M::command})},
      {"Space alone", A::playPausePreview, Qt::Key_Space, Qt::NoModifier,
       QStringLiteral("Updated Play / Pause Preview to Space."), false, bound("space")},
      {"Shift+K", A::undo, Qt::Key_K, Qt::ShiftModifier, QStringLiteral("Updated Undo to Shift+K."), false,
       bound("k", {M::shift})},
      {"own binding again", A::undo, Qt::Key_Z, Qt::ControlModifier, QStringLiteral("Updated Undo to Ctrl+Z."), false,
       bound("z", {M::command})},
      {"Ctrl alone", A::undo, Qt::Key_Control, Qt::ControlModifier, QString(), true, bound("z", {M::command})},
      {"a dead key", A::undo, Qt::Key_Dead_Acute, Qt::NoModifier, QString(), true, bound("z", {M::command})},
      {"Ctrl+Q", A::undo, Qt::Key_Q, Qt::ControlModifier, QStringLiteral("Ctrl+Q is reserved for Quit."), false,
       bound("z", {M::command})},
      {"Ctrl+,", A::undo, Qt::Key_Comma, Qt::ControlModifier, QStringLiteral("Ctrl+, is reserved for Settings."),
       false, bound("z", {M::command})},
      {"Ctrl+W", A::redo, Qt::Key_W, Qt::ControlModifier, QStringLiteral("Ctrl+W is reserved for Close Window."),
       false, bound("z", {M::command, M::shift})},
      {"Ctrl+H", A::redo, Qt::Key_H, Qt::ControlModifier, QStringLiteral("Ctrl+H is reserved for Hide Zividadaz."),
       false, bound("z", {M::command, M::shift})},
      {"Ctrl+M", A::redo, Qt::Key_M, Qt::ControlModifier,
       QStringLiteral("Ctrl+M is reserved for Minimize Window."), false, bound("z", {M::command, M::shift})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShortcutManager manager(std::make_unique<MemoryShortcutConfigurationStore>());
    ShortcutCapture capture;
    capture.setManager(&manager);
    const std::string_view name = rawValue(c.capturing);
    capture.toggle(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
    ASSERT_FALSE(capture.capturingAction().isEmpty());
    EXPECT_TRUE(capture.handleCapture(press(c.key, c.modifiers)));
    EXPECT_EQ(manager.statusMessage(), c.message);
    EXPECT_EQ(!capture.capturingAction().isEmpty(), c.stillCapturing);
    EXPECT_EQ(capture.isFiltering(), c.stillCapturing);
    EXPECT_EQ(manager.configuration().binding(c.capturing), c.binding);
  }
}

TEST_F(ShortcutCaptureTest, TakingAnotherCommandsBindingSwapsTheTwo) {
  ShortcutCapture capture;
  capture.setManager(&manager_);
  capture.toggle(QStringLiteral("redo"));
  EXPECT_TRUE(capture.handleCapture(press(Qt::Key_Z, Qt::ControlModifier)));
  EXPECT_EQ(manager_.statusMessage(), QStringLiteral("Swapped Redo with Undo."));
  EXPECT_EQ(manager_.configuration().binding(A::redo), bound("z", {M::command}));
  EXPECT_EQ(manager_.configuration().binding(A::undo), bound("z", {M::command, M::shift}));
  EXPECT_TRUE(capture.capturingAction().isEmpty());
}

TEST_F(ShortcutCaptureTest, AFailedSaveSaysSoAndKeepsTheBindingForThisRun) {
  ShortcutManager failing(std::make_unique<FailingShortcutStore>());
  ShortcutCapture capture;
  capture.setManager(&failing);
  for (const int key : {Qt::Key_K, Qt::Key_Z}) {  // a free binding, then a swap
    SCOPED_TRACE(key);
    capture.toggle(QStringLiteral("redo"));
    EXPECT_TRUE(capture.handleCapture(press(key, Qt::ControlModifier)));
    EXPECT_EQ(failing.statusMessage(), QStringLiteral("Failed to save keyboard shortcuts."));
    EXPECT_TRUE(capture.capturingAction().isEmpty());
  }
  EXPECT_EQ(failing.configuration().binding(A::redo), bound("z", {M::command}));
  EXPECT_EQ(failing.configuration().binding(A::undo), bound("k", {M::command}));
}

TEST_F(ShortcutCaptureTest, ClickingRowsMovesOrEndsTheCaptureAndClearsTheMessage) {
  ShortcutCapture capture;
  capture.setManager(&manager_);
  EXPECT_FALSE(capture.handleCapture(press(Qt::Key_K, Qt::ControlModifier)));  // nothing waits

  manager_.setStatusMessage(QStringLiteral("Reset to the default shortcut set."));
  capture.toggle(QStringLiteral("undo"));
  EXPECT_EQ(capture.capturingAction(), QStringLiteral("undo"));
  EXPECT_TRUE(manager_.statusMessage().isEmpty());
  EXPECT_TRUE(capture.isFiltering());

  capture.toggle(QStringLiteral("redo"));
  EXPECT_EQ(capture.capturingAction(), QStringLiteral("redo"));

  manager_.setStatusMessage(QStringLiteral("Shortcut rebinding cancelled."));
  capture.toggle(QStringLiteral("redo"));
  EXPECT_TRUE(capture.capturingAction().isEmpty());
  EXPECT_TRUE(manager_.statusMessage().isEmpty());
  EXPECT_FALSE(capture.isFiltering());

  capture.toggle(QStringLiteral("noSuchCommand"));
  EXPECT_TRUE(capture.capturingAction().isEmpty());
}

TEST_F(ShortcutCaptureTest, ResetKeepsTheCommandWaiting) {
  ShortcutCapture capture;
  capture.setManager(&manager_);
  manager_.updateBinding(bound("k", {M::command}), A::undo);
  capture.toggle(QStringLiteral("undo"));
  capture.resetToDefaults();
  EXPECT_EQ(manager_.statusMessage(), QStringLiteral("Reset to the default shortcut set."));
  EXPECT_EQ(manager_.configuration(), ShortcutConfiguration::defaultConfiguration());
  EXPECT_EQ(capture.capturingAction(), QStringLiteral("undo"));
  EXPECT_TRUE(capture.handleCapture(press(Qt::Key_J, Qt::ControlModifier)));
  EXPECT_EQ(manager_.statusMessage(), QStringLiteral("Updated Undo to Ctrl+J."));
}

TEST_F(ShortcutCaptureTest, HidingTheSectionEndsTheCapture) {
  ShortcutCapture capture;
  capture.setManager(&manager_);
  capture.toggle(QStringLiteral("undo"));
  capture.setShown(false);
  EXPECT_TRUE(capture.capturingAction().isEmpty());
  EXPECT_FALSE(capture.isFiltering());
  EXPECT_TRUE(manager_.statusMessage().isEmpty());
  capture.setShown(true);
  EXPECT_TRUE(capture.capturingAction().isEmpty());
  EXPECT_FALSE(capture.isFiltering());
}

TEST_F(ShortcutCaptureTest, AManagerThatGoesAwayEndsTheCapture) {
  auto shortLived = std::make_unique<ShortcutManager>(std::make_unique<MemoryShortcutConfigurationStore>());
  ShortcutCapture capture;
  capture.setManager(shortLived.get());
  capture.toggle(QStringLiteral("undo"));
  ASSERT_TRUE(capture.isFiltering());
  shortLived.reset();
  EXPECT_EQ(capture.manager(), nullptr);
  EXPECT_TRUE(capture.capturingAction().isEmpty());
  // Else every shortcut override of the application would still be taken.
  EXPECT_FALSE(capture.isFiltering());
}

// A window that counts the key presses reaching it, modifier keys apart (the test's key clicks
// press them on their own first).
class CountingWindow : public QWindow {
 public:
  int keyPresses = 0;
  int modifierPresses = 0;

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    const bool modifier = event->key() == Qt::Key_Control || event->key() == Qt::Key_Shift ||
                          event->key() == Qt::Key_Alt || event->key() == Qt::Key_Meta;
    ++(modifier ? modifierPresses : keyPresses);
    QWindow::keyPressEvent(event);
  }
};

// A shown window with Ctrl+Q as an application shortcut that counts its firings.
struct QuitWindow {
  QuitWindow() {
    window.resize(200, 100);
    window.show();
    QObject::connect(&quit, &QShortcut::activated, [this] { ++quits; });
    quit.setContext(Qt::ApplicationShortcut);
  }
  bool exposed() { return QTest::qWaitForWindowExposed(&window); }

  CountingWindow window;
  QShortcut quit{QKeySequence(Qt::CTRL | Qt::Key_Q), &window};
  int quits = 0;
};

TEST_F(ShortcutCaptureTest, WhileACommandWaitsNoShortcutFiresAndNoKeyPressGetsThrough) {
  QuitWindow shown;
  ASSERT_TRUE(shown.exposed());
  CountingWindow& window = shown.window;
  const int& quits = shown.quits;

  // Without a capture the shortcut works: the setup is sound.
  QTest::keyClick(&window, Qt::Key_Q, Qt::ControlModifier);
  ASSERT_EQ(quits, 1);
  QTest::keyClick(&window, Qt::Key_A);
  ASSERT_EQ(window.keyPresses, 1);

  ShortcutCapture capture;
  capture.setManager(&manager_);
  capture.toggle(QStringLiteral("undo"));
  const int modifiersBefore = window.modifierPresses;
  QTest::keyClick(&window, Qt::Key_Control, Qt::ControlModifier);
  QTest::keyClick(&window, Qt::Key_Q, Qt::ControlModifier);
  EXPECT_EQ(quits, 1);
  EXPECT_EQ(window.keyPresses, 1);
  EXPECT_EQ(window.modifierPresses, modifiersBefore);
  EXPECT_EQ(manager_.statusMessage(), QStringLiteral("Ctrl+Q is reserved for Quit."));
  EXPECT_TRUE(capture.capturingAction().isEmpty());

  // The capture over, the application's keys work again.
  QTest::keyClick(&window, Qt::Key_Q, Qt::ControlModifier);
  EXPECT_EQ(quits, 2);
}

// Holding a reserved combination: the first press ends the capture, the auto-repeats that follow
// while the key is held (a release and a press each, as X11 sends them) must not quit or reach
// the window; once the key is released and pressed again, the shortcut works again.
TEST_F(ShortcutCaptureTest, AHeldCombinationRepeatsIntoNothingUntilPressedAgain) {
  QuitWindow shown;
  ASSERT_TRUE(shown.exposed());
  CountingWindow& window = shown.window;
  const int& quits = shown.quits;

  for (const int key : {Qt::Key_Q, Qt::Key_Escape}) {
    SCOPED_TRACE(key);
    ShortcutCapture capture;
    capture.setManager(&manager_);
    capture.toggle(QStringLiteral("undo"));
    qt_handleKeyEvent(&window, QEvent::KeyPress, key, Qt::ControlModifier);
    ASSERT_TRUE(capture.capturingAction().isEmpty());
    for (int repeat = 0; repeat < 3; ++repeat) {
      qt_handleKeyEvent(&window, QEvent::KeyRelease, key, Qt::ControlModifier, {}, true);
      qt_handleKeyEvent(&window, QEvent::KeyPress, key, Qt::ControlModifier, {}, true);
    }
    EXPECT_EQ(quits, 0);
    EXPECT_EQ(window.keyPresses, 0);
    EXPECT_TRUE(capture.isFiltering());
    qt_handleKeyEvent(&window, QEvent::KeyRelease, key, Qt::ControlModifier);
  }
  EXPECT_EQ(manager_.statusMessage(), QStringLiteral("Shortcut rebinding cancelled."));

  // The synthetic events carry the milliseconds since start: the next press must come later
  // than the last release to be told from a repeat.
  QTest::qWait(3);
  QTest::keyClick(&window, Qt::Key_Q, Qt::ControlModifier);
  EXPECT_EQ(quits, 1);
}

// One key event as the window system delivers it: a press comes after its shortcut override.
struct Delivered {
  QEvent::Type type;
  int key;
  bool autoRepeat;
  quint64 timestamp;  // ms
};

// What reached the window of a sequence that follows the Ctrl+Q press (at time 100) which ended
// a capture: each press that got through as `true`, each swallowed one as `false`.
TEST_F(ShortcutCaptureTest, TheRestOfTheEndingPressIsToldByItsRepeatsTimes) {
  struct Case {
    const char* name;
    std::vector<Delivered> events;
    std::vector<bool> pressesThrough;
    bool filteringAfter;
  };
  constexpr auto press = QEvent::KeyPress;
  constexpr auto release = QEvent::KeyRelease;
  const Case cases[] = {
      {"repeats Qt flagged", {{release, Qt::Key_Q, true, 760}, {press, Qt::Key_Q, true, 760}}, {false}, true},
      // The server's press was not queued yet when Qt read the release: neither is flagged.
      {"repeats Qt did not flag",
       {{release, Qt::Key_Q, false, 760}, {press, Qt::Key_Q, false, 760},
        {release, Qt::Key_Q, false, 800}, {press, Qt::Key_Q, false, 800}},
       {false, false},
       true},
      {"a repeat without its release", {{press, Qt::Key_Q, false, 760}}, {false}, true},
      {"released, then pressed again",
       {{release, Qt::Key_Q, false, 300}, {press, Qt::Key_Q, false, 900}, {press, Qt::Key_Q, true, 1500}},
       {true, true},
       false},
      {"released, then another key", {{release, Qt::Key_Q, false, 300}, {press, Qt::Key_A, false, 300}}, {true}, false},
      {"another key while held", {{press, Qt::Key_A, false, 200}, {press, Qt::Key_Q, true, 800}}, {true, true}, false},
  };
  CountingWindow window;
  window.resize(200, 100);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShortcutCapture capture;
    capture.setManager(&manager_);
    capture.toggle(QStringLiteral("undo"));
    const auto deliver = [&window](const Delivered& event) {
      QKeyEvent keyEvent(event.type, event.key, Qt::ControlModifier, QString(), event.autoRepeat);
      keyEvent.setTimestamp(event.timestamp);
      // The shortcut map asks with an ignored override; whoever accepts it keeps the key.
      if (event.type == QEvent::ShortcutOverride) keyEvent.ignore();
      QCoreApplication::sendEvent(&window, &keyEvent);
      return keyEvent.isAccepted();
    };
    deliver({QEvent::ShortcutOverride, Qt::Key_Q, false, 100});
    deliver({press, Qt::Key_Q, false, 100});
    ASSERT_TRUE(capture.capturingAction().isEmpty());
    std::vector<bool> through;
    for (const Delivered& event : c.events) {
      if (event.type != press) {
        deliver(event);
        continue;
      }
      // An accepted override keeps the application's shortcuts from trying the key.
      const bool overridden = deliver({QEvent::ShortcutOverride, event.key, event.autoRepeat, event.timestamp});
      const int before = window.keyPresses;
      deliver(event);
      EXPECT_EQ(overridden, window.keyPresses == before);
      through.push_back(window.keyPresses != before);
    }
    EXPECT_EQ(through, c.pressesThrough);
    EXPECT_EQ(capture.isFiltering(), c.filteringAfter);
  }
}

// A release that went to another application leaves the swallowing to the next fresh press,
// which goes through as usual.
TEST_F(ShortcutCaptureTest, AFreshPressAfterAMissedReleaseGoesThrough) {
  CountingWindow window;
  window.resize(200, 100);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  ShortcutCapture capture;
  capture.setManager(&manager_);
  capture.toggle(QStringLiteral("undo"));
  qt_handleKeyEvent(&window, QEvent::KeyPress, Qt::Key_Q, Qt::ControlModifier);
  QTest::keyClick(&window, Qt::Key_A);
  EXPECT_EQ(window.keyPresses, 1);
  EXPECT_FALSE(capture.isFiltering());
}

}  // namespace shortcut_capture_test
}  // namespace zividadaz::app
