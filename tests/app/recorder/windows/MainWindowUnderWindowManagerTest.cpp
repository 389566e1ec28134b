// The main window comes back as it stood (maximised, full screen, or at its own size and place)
// after a recording hid it and after the detached preview docked, as a real window manager sees
// it: only a manager maximises, frames and iconifies, and one that is told "normal" forgets the
// maximised frame. Runs on the X server with openbox, which the test starts itself. Disabled for
// now: the first window the process shows under the freshly started openbox is never mapped.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QQuickWindow>
#include <QScreen>
#include <QTest>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/editor/detached/EditorPreviewWindowController.h"
#include "app/editor/workspace/EditorWorkspaceModel.h"
#include "app/recorder/windows/RecordingWorkspaceController.h"
#include "app/recorder/x11/X11Screens.h"
#include "engine/desktop/XcbHandles.h"
#include "tests/app/editor/WorkspaceFixture.h"
#include "tests/support/TestWindowManager.h"

namespace zividadaz::app {
namespace main_window_under_window_manager_test {

using zividadaz::testing::TestWindowManager;

// The window manager's own record of the window: the atoms of _NET_WM_STATE.
std::vector<std::string> netWmStates(QWindow& window) {
  const desktop::XcbDisplayConnection display = desktop::connectToDisplay(std::nullopt);
  xcb_connection_t* connection = display.connection.get();
  const xcb_atom_t property = desktop::internAtom(connection, "_NET_WM_STATE");
  const desktop::XcbReplyPtr<xcb_get_property_reply_t> reply(xcb_get_property_reply(
      connection,
      xcb_get_property(connection, 0, static_cast<xcb_window_t>(window.winId()), property, XCB_ATOM_ATOM, 0, 32),
      nullptr));
  std::vector<std::string> names;
  if (!reply) return names;
  const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
  const int count = xcb_get_property_value_length(reply.get()) / static_cast<int>(sizeof(xcb_atom_t));
  for (int i = 0; i < count; ++i) {
    const desktop::XcbReplyPtr<xcb_get_atom_name_reply_t> name(
        xcb_get_atom_name_reply(connection, xcb_get_atom_name(connection, atoms[i]), nullptr));
    if (name) names.emplace_back(xcb_get_atom_name_name(name.get()), xcb_get_atom_name_name_length(name.get()));
  }
  return names;
}

bool has(const std::vector<std::string>& states, const char* name) {
  return std::find(states.begin(), states.end(), name) != states.end();
}

bool managerMaximized(QWindow& window) {
  const std::vector<std::string> states = netWmStates(window);
  return has(states, "_NET_WM_STATE_MAXIMIZED_VERT") && has(states, "_NET_WM_STATE_MAXIMIZED_HORZ") &&
         !has(states, "_NET_WM_STATE_HIDDEN");
}

bool managerFullScreen(QWindow& window) { return has(netWmStates(window), "_NET_WM_STATE_FULLSCREEN"); }

class MainWindowUnderWindowManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs an X server";
    manager_ = std::make_unique<TestWindowManager>();
    ASSERT_TRUE(manager_->running()) << "openbox did not start (scripts/install-deps.sh installs it)";
    mainWindow.setTitle(QStringLiteral("Main window"));
    mainWindow.setGeometry(240, 180, 900, 600);
    mainWindow.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !netWmStates(mainWindow).empty() || mainWindow.isExposed(); }, 10000));
  }

  // Maximises or fills the screen through the manager and waits until it has done so.
  void standAs(Qt::WindowState state) {
    mainWindow.setWindowStates(state);
    ASSERT_TRUE(QTest::qWaitFor([&] { return standsAs(state); }, 5000)) << describe();
  }

  bool standsAs(Qt::WindowState state) {
    if (mainWindow.windowStates() != state || !mainWindow.isVisible()) return false;
    switch (state) {
      case Qt::WindowMaximized:
        return managerMaximized(mainWindow) && !has(netWmStates(mainWindow), "_NET_WM_STATE_HIDDEN");
      case Qt::WindowFullScreen:
        return managerFullScreen(mainWindow) && mainWindow.geometry() == mainWindow.screen()->geometry();
      default:
        return !managerMaximized(mainWindow) && !managerFullScreen(mainWindow);
    }
  }

  std::string describe() {
    std::string text = "states " + std::to_string(mainWindow.windowStates().toInt()) + ", exposed " +
                       std::to_string(mainWindow.isExposed()) + ", manager:";
    for (const std::string& name : netWmStates(mainWindow)) text += " " + name;
    return text;
  }

  std::unique_ptr<TestWindowManager> manager_;
  QQuickWindow mainWindow;
};

TEST_F(MainWindowUnderWindowManagerTest, DISABLED_ARecordingGivesTheMainWindowBackAsItStood) {
  const CaptureSourceOption display{"source", CaptureSourceOption::Kind::display, "Notes", "",
                                    RecordingTarget::display("7"), std::nullopt, std::nullopt, std::nullopt};
  for (const Qt::WindowState state : {Qt::WindowMaximized, Qt::WindowFullScreen, Qt::WindowNoState}) {
    SCOPED_TRACE(state);
    standAs(state);
    const QRect before = mainWindow.geometry();
    RecordingWorkspaceController controller([] { return X11Screens::queryOrEmpty(); });
    controller.attachMainWindow(&mainWindow);
    controller.prepareForCapture(display);
    ASSERT_FALSE(mainWindow.isVisible());
    controller.recordingDidStart(display);
    controller.recordingWillStop();
    controller.restoreMainWorkspace();
    EXPECT_TRUE(QTest::qWaitFor([&] { return standsAs(state) && mainWindow.geometry() == before; }, 5000))
        << "states " << mainWindow.windowStates().toInt() << ", frame " << mainWindow.geometry().x() << ","
        << mainWindow.geometry().y() << " " << mainWindow.geometry().width() << "x" << mainWindow.geometry().height();
  }
}

// The user maximised the editor, undocked the preview and minimised the editor to look at it;
// "Dock" brings the editor back maximised, not at its first 900 x 600.
TEST_F(MainWindowUnderWindowManagerTest, DISABLED_DockingThePreviewGivesBackAMinimisedMaximisedEditor) {
  standAs(Qt::WindowMaximized);
  const QRect maximized = mainWindow.geometry();
  zividadaz::testing::WorkspaceFixture fixture;
  const std::unique_ptr<EditorWorkspaceModel> workspace = fixture.open();
  EditorPreviewWindowController preview(nullptr);
  preview.attachMainWindow(&mainWindow);
  preview.syncWorkspace(workspace.get());
  preview.undockPreview();
  ASSERT_TRUE(preview.isPreviewUndocked());

  mainWindow.setWindowStates(Qt::WindowMaximized | Qt::WindowMinimized);
  ASSERT_TRUE(QTest::qWaitFor([&] { return has(netWmStates(mainWindow), "_NET_WM_STATE_HIDDEN"); }, 5000));
  preview.dockPreview();
  EXPECT_FALSE(preview.isPreviewUndocked());
  EXPECT_TRUE(QTest::qWaitFor([&] { return standsAs(Qt::WindowMaximized) && mainWindow.geometry() == maximized; },
                              5000))
      << "states " << mainWindow.windowStates().toInt() << ", " << mainWindow.geometry().width() << "x"
      << mainWindow.geometry().height();
}

}  // namespace main_window_under_window_manager_test
}  // namespace zividadaz::app
