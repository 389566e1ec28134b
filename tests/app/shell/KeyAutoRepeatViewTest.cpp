// A key held on the test desktop's X server, which repeats it as a release and a press at one
// time each, in the application as it starts: a held Space or Return presses a button or flips a
// switch once however the repeats arrive, quick taps each press, and a held letter still types
// its repeats. In the editor a held Space plays or pauses the preview once, and a held key of a
// command that repeats runs it at every repeat. The keys go through XTest and are held past the
// server's repeat delay. Off the X server there is nothing to hold, and the test says so.
#include <gtest/gtest.h>

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <X11/keysym.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "app/design/accessibility/ControlKeys.h"
#include "app/editor/workspace/EditorWorkspaceModel.h"
#include "tests/app/design/QmlScene.h"
#include "tests/app/shell/LiveApplication.h"
#include "tests/support/ProjectFixtures.h"
#include "tests/support/TestClip.h"
#include "tests/support/XTestInput.h"

namespace zividadaz::app {
namespace key_auto_repeat_view_test {

using ::zividadaz::testing::LiveApplication;
using ::zividadaz::testing::XTestInput;

// Counts the key presses the server sends, before Qt makes key events of them: the proof that
// the server repeated the held key.
class ServerKeyPresses : public QAbstractNativeEventFilter {
 public:
  ServerKeyPresses() { QCoreApplication::instance()->installNativeEventFilter(this); }
  ~ServerKeyPresses() override { QCoreApplication::instance()->removeNativeEventFilter(this); }
  ServerKeyPresses(const ServerKeyPresses&) = delete;
  ServerKeyPresses& operator=(const ServerKeyPresses&) = delete;

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type == "xcb_generic_event_t" &&
        (static_cast<const xcb_generic_event_t*>(message)->response_type & 0x7f) == XCB_KEY_PRESS) {
      ++count;
    }
    return false;
  }

  int count = 0;
};

class KeyAutoRepeatViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs the test desktop's X server";
    input.emplace(std::nullopt);
    // Xvfb repeats held keys unless told otherwise; make sure of it (the delay stays the server's).
    const std::uint32_t repeatOn = XCB_AUTO_REPEAT_MODE_ON;
    xcb_change_keyboard_control(input->connection(), XCB_KB_AUTO_REPEAT_MODE, &repeatOn);
    input->sync();
    app.emplace();
    ASSERT_NE(app->mainWindow(), nullptr);
    ASSERT_TRUE(app::testing::activateWindow(app->mainWindow()));
  }
  void TearDown() override { app.reset(); }

  QQuickItem* find(const char* objectName) {
    QQuickItem* item = nullptr;
    app::testing::waitFor([&] { return (item = app->find(app->mainWindow(), objectName)) != nullptr; });
    return item;
  }

  // A project open in the editor, the focus on no control that takes Space.
  EditorWorkspaceModel* openEditor() {
    RecorderAppModel& model = app->model();
    // The bootstrap, started by the main window's first frame, ends in the idle state.
    if (!app::testing::waitFor([&] { return !model.lifecycleTransitions().empty() && !model.isBusy(); })) {
      return nullptr;
    }
    const std::filesystem::path project = app->home.path() / "Demo";
    ::zividadaz::testing::writePackage(project, 2);
    ::zividadaz::testing::writeTestClip(project / "screen.mov", {.durationSeconds = 30, .withAudio = false});
    bool opened = false;
    model.openProjectSession(project, [&] { opened = true; });
    if (!QTest::qWaitFor([&] { return opened; }, 20000) || model.editorWorkspace() == nullptr) return nullptr;
    QQuickItem* editor = find("editorWorkspaceView");
    if (editor == nullptr || !app::testing::activateWindow(app->mainWindow())) return nullptr;
    // The editor's page takes the focus as it opens, and its play command comes to wait for its key.
    QObject* play = editor->findChild<QObject*>(QStringLiteral("command Play / Pause Preview"));
    if (play == nullptr || !app::testing::waitFor([&] {
          return play->property("enabled").toBool() && !ControlKeys::takesSpace(app->mainWindow()->activeFocusItem());
        })) {
      return nullptr;
    }
    return model.editorWorkspace();
  }

  // Holds `keysym` down for `held`, turning the event loop meanwhile, and lets it go; returns how
  // many presses the server sent. The loop reads each event as it comes, as the application's
  // does: `QTest::qWait` sleeps between its turns, so the server's release and press mostly wait
  // together and Qt marks the pair, and the unmarked pairs would hardly be met.
  int hold(std::uint32_t keysym, std::chrono::milliseconds held) {
    ServerKeyPresses presses;
    input->pressKey(keysym);
    {
      QEventLoop loop;
      QTimer::singleShot(held, &loop, &QEventLoop::quit);
      loop.exec();
    }
    input->releaseKey(keysym);
    // Whatever the server sent before the release is handled before the test looks.
    QTest::qWait(150);
    return presses.count;
  }

  std::optional<XTestInput> input;
  std::optional<LiveApplication> app;
};

TEST_F(KeyAutoRepeatViewTest, AHeldSpaceOrReturnFlipsASwitchOnceAndQuickTapsEachFlipIt) {
  QQuickItem* toggle = find("launcherTeleprompterSwitch");
  ASSERT_NE(toggle, nullptr);
  toggle->forceActiveFocus(Qt::TabFocusReason);
  ASSERT_TRUE(toggle->hasActiveFocus());
  QSignalSpy flips(toggle, SIGNAL(toggled()));
  // Two holds of each: whether the server's press has arrived when its release is read varies.
  int expected = 0;
  for (const std::uint32_t keysym : {XK_space, XK_Return, XK_space, XK_Return}) {
    SCOPED_TRACE(keysym == XK_space ? "Space" : "Return");
    ASSERT_GT(hold(keysym, std::chrono::milliseconds(1100)), 4) << "the server did not repeat the held key";
    EXPECT_EQ(flips.count(), ++expected);
    EXPECT_TRUE(toggle->hasActiveFocus());
    expected = static_cast<int>(flips.count());
  }

  for (int tap = 0; tap < 4; ++tap) {
    input->pressKey(XK_space);
    input->releaseKey(XK_space);
    QTest::qWait(60);
  }
  EXPECT_TRUE(app::testing::waitFor([&] { return flips.count() == expected + 4; })) << flips.count();
}

TEST_F(KeyAutoRepeatViewTest, AHeldLetterTypesEveryRepeat) {
  QQuickItem* notes = find("launcherNotesEditor");
  ASSERT_NE(notes, nullptr);
  notes->forceActiveFocus(Qt::TabFocusReason);
  ASSERT_TRUE(notes->hasActiveFocus());
  const int presses = hold(XK_a, std::chrono::milliseconds(1100));
  ASSERT_GT(presses, 4);
  EXPECT_TRUE(app::testing::waitFor(
      [&] { return notes->property("text").toString() == QString(presses, QLatin1Char('a')); }))
      << notes->property("text").toString().size() << " of " << presses;
}

// Play and pause flip a state: a held Space runs them once, whether the server's repeats come
// marked or not, and each quick tap runs them again.
TEST_F(KeyAutoRepeatViewTest, AHeldSpacePlaysOrPausesThePreviewOnceAndQuickTapsEachDoAgain) {
  EditorWorkspaceModel* workspace = openEditor();
  ASSERT_NE(workspace, nullptr) << app->model().errorMessage().toStdString();
  ASSERT_FALSE(workspace->isPreviewPlaying());
  QSignalSpy flips(workspace, &EditorWorkspaceModel::isPreviewPlayingChanged);
  // Four holds: whether the server's press has arrived when its release is read varies.
  for (int held = 1; held <= 4; ++held) {
    SCOPED_TRACE("hold " + std::to_string(held));
    ASSERT_GT(hold(XK_space, std::chrono::milliseconds(1100)), 4) << "the server did not repeat the held key";
    EXPECT_EQ(flips.count(), held);
    EXPECT_EQ(workspace->isPreviewPlaying(), held % 2 == 1);
  }

  for (int tap = 0; tap < 4; ++tap) {
    input->pressKey(XK_space);
    input->releaseKey(XK_space);
    QTest::qWait(60);
  }
  EXPECT_TRUE(app::testing::waitFor([&] { return flips.count() == 8; })) << flips.count();
  EXPECT_FALSE(workspace->isPreviewPlaying());
}

// Adding an annotation flips nothing: a held Ctrl+Alt+T adds one at every press the server sends.
TEST_F(KeyAutoRepeatViewTest, AHeldKeyOfACommandThatRepeatsRunsItAtEveryRepeat) {
  EditorWorkspaceModel* workspace = openEditor();
  ASSERT_NE(workspace, nullptr) << app->model().errorMessage().toStdString();
  const std::size_t before = workspace->annotationRegions().size();
  input->pressKey(XK_Control_L);
  input->pressKey(XK_Alt_L);
  // The modifiers' presses reach the application before the count starts.
  QTest::qWait(100);
  const int presses = hold(XK_t, std::chrono::milliseconds(1100));
  input->releaseKey(XK_Alt_L);
  input->releaseKey(XK_Control_L);
  ASSERT_GT(presses, 4) << "the server did not repeat the held key";
  EXPECT_EQ(workspace->annotationRegions().size(), before + static_cast<std::size_t>(presses));
}

}  // namespace key_auto_repeat_view_test
}  // namespace zividadaz::app
