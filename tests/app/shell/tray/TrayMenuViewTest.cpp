// The tray item over the recorder model: the menu drawn from the rows, each entry's call, the
// menu following the model, and the icon docking into a desktop's tray on X11.
#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <QPainter>
#include <QGuiApplication>
#include <QTest>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/design/color/RivudadiRudozi.h"
#include "app/recorder/model/RecorderAppModel.h"
#include "app/shell/tray/TrayIconEngine.h"
#include "app/shell/tray/TrayMenu.h"
#include "engine/desktop/XcbHandles.h"
#include "tests/app/design/QmlScene.h"
#include "tests/app/shell/ShellRootFixture.h"

namespace zividadaz::app {
namespace tray_menu_view_test {

using ::zividadaz::testing::Shell;

std::vector<std::string> entries(QMenu& menu) {
  std::vector<std::string> texts;
  for (QAction* action : menu.actions()) {
    texts.push_back(action->isSeparator() ? "-" : action->text().toStdString() + (action->isEnabled() ? "" : " (off)"));
  }
  return texts;
}

QAction* entry(QMenu& menu, const QString& text) {
  for (QAction* action : menu.actions()) {
    if (action->text() == text) return action;
  }
  ADD_FAILURE() << text.toStdString();
  return nullptr;
}

TEST(TrayMenuViewTest, TheMenuShowsTheRowsAndFollowsTheModel) {
  Shell shell;
  TrayMenu tray(shell.root->model(), shell.root->commands(), *shell.windows);
  EXPECT_EQ(entries(tray.menu()), (std::vector<std::string>{"Open Zividadaz", "Quick Capture (off)", "-",
                                                             "Open Main Window", "Settings\u2026", "-", "Quit"}));

  shell.root->model().saveLauncherPreset(QStringLiteral("Demo"));
  EXPECT_EQ(entries(tray.menu()),
            (std::vector<std::string>{"Open Zividadaz", "Quick Capture (off)", "-", "Launch Demo", "-",
                                      "Open Main Window", "Settings\u2026", "-", "Quit"}));
}

// The menu is drawn in the appearance's colours, dark in the dark one, and follows a change of
// the appearance while the application runs; every entry that can be chosen reads at 4.5:1.
TEST(TrayMenuViewTest, TheMenuTakesTheAppearanceAndItsEntriesRead) {
  Shell shell;
  TrayMenu tray(shell.root->model(), shell.root->commands(), *shell.windows);
  QMenu& menu = tray.menu();
  for (const auto appearance : {RivudadiRudozi::Light, RivudadiRudozi::Dark, RivudadiRudozi::Light}) {
    const bool dark = appearance == RivudadiRudozi::Dark;
    SCOPED_TRACE(dark ? "dark" : "light");
    RivudadiRudozi::shared().setAppearance(appearance);
    menu.adjustSize();
    const QImage shot = menu.grab().toImage();
    const double dpr = shot.devicePixelRatio();
    int read = 0;
    for (QAction* action : menu.actions()) {
      if (action->isSeparator() || !action->isEnabled()) continue;
      SCOPED_TRACE(action->text().toStdString());
      const QRect row = menu.actionGeometry(action);
      const QRect pixels = QRectF(QPointF(row.topLeft()) * dpr, QSizeF(row.size()) * dpr).toAlignedRect();
      // The row's ground beside its text, and the text on it.
      const QColor ground = shot.pixelColor(pixels.right() - 2, pixels.center().y());
      EXPECT_EQ(ground.lightness() < 128, dark) << ground.name().toStdString();
      EXPECT_GE(zividadaz::app::testing::inkContrast(shot, pixels), 4.5);
      ++read;
    }
    EXPECT_GT(read, 0);
  }
}

TEST(TrayMenuViewTest, SettingsTwiceShowsOneSettingsWindow) {
  Shell shell;
  TrayMenu tray(shell.root->model(), shell.root->commands(), *shell.windows);
  for (int time = 0; time < 2; ++time) {
    QAction* settings = entry(tray.menu(), QStringLiteral("Settings\u2026"));
    ASSERT_NE(settings, nullptr);
    settings->trigger();
    QCoreApplication::processEvents();
  }
  ASSERT_NE(shell.windows->settingsWindow(), nullptr);
  EXPECT_TRUE(shell.windows->settingsWindow()->isVisible());
  int settingsWindows = 0;
  for (QWindow* window : QGuiApplication::topLevelWindows()) settingsWindows += window->title() == "Settings";
  EXPECT_EQ(settingsWindows, 1);
}

TEST(TrayMenuViewTest, ALeftClickOpensTheMenuAsARightClickDoes) {
  Shell shell;
  TrayMenu tray(shell.root->model(), shell.root->commands(), *shell.windows);
  // Qt opens the context menu itself on a right click; the icon's own handler leaves it alone.
  tray.iconActivated(QSystemTrayIcon::Context, {40, 40});
  EXPECT_FALSE(tray.menu().isVisible());
  tray.iconActivated(QSystemTrayIcon::Trigger, {40, 40});
  EXPECT_TRUE(tray.menu().isVisible());
  tray.menu().close();
}

// A tray that recolours icons by name gets a -symbolic theme name; the picture every other tray
// shows stands out on a light and on a dark panel alike, at the sizes trays draw.
TEST(TrayMenuViewTest, TheIconIsNamedSymbolicAndItsPictureShowsOnAnyPanel) {
  Shell shell;
  TrayMenu tray(shell.root->model(), shell.root->commands(), *shell.windows);
  EXPECT_EQ(tray.icon().icon().name(), QStringLiteral("zividadaz-record-symbolic"));
  EXPECT_EQ(TrayIconEngine::icon(true).name(), QStringLiteral("zividadaz-recording-symbolic"));

  // WCAG's contrast ratio of two opaque colours.
  const auto luminance = [](const QColor& c) {
    const auto linear = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
  };
  const auto contrast = [&](const QColor& a, const QColor& b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
  };
  struct Panel {
    const char* name;
    QColor colour;
  };
  for (const bool recording : {false, true}) {
    for (const int pixels : {16, 22, 48}) {
      const QImage picture = TrayIconEngine::icon(recording).pixmap(pixels, pixels).toImage();
      ASSERT_EQ(picture.size(), QSize(pixels, pixels));
      for (const Panel& panel : {Panel{"light panel", QColor(0xF2, 0xF2, 0xF2)}, Panel{"dark panel", QColor(0x1E, 0x1E, 0x1E)}}) {
        SCOPED_TRACE(::testing::Message() << (recording ? "recording, " : "idle, ") << pixels << " px, " << panel.name);
        QImage shown(picture.size(), QImage::Format_RGB32);
        shown.fill(panel.colour);
        QPainter(&shown).drawImage(0, 0, picture);
        // What the eye finds: enough pixels clearly apart from the panel to trace the symbol's
        // edge (twice the icon's side), where a black symbol on a dark panel has none.
        int drawn = 0;
        int standingOut = 0;
        for (int y = 0; y < pixels; ++y) {
          for (int x = 0; x < pixels; ++x) {
            if (picture.pixelColor(x, y).alpha() == 0) continue;
            ++drawn;
            if (contrast(shown.pixelColor(x, y), panel.colour) >= 4.5) ++standingOut;
          }
        }
        ASSERT_GT(drawn, 0);
        EXPECT_GE(standingOut, 2 * pixels) << standingOut << " of " << drawn;
      }
    }
  }
}

TEST(TrayMenuViewTest, EachEntryStartsItsCall) {
  Shell shell;
  TrayMenu tray(shell.root->model(), shell.root->commands(), *shell.windows);
  using Action = TrayMenuModel::Action;
  const auto row = [](Action action, std::string id = {}) {
    return TrayMenuModel::Row{.isDivider = false, .text = {}, .enabled = true, .action = action, .id = std::move(id)};
  };

  tray.trigger(row(Action::stopRecording));
  EXPECT_EQ(shell.fixture.stops, 1);
  tray.trigger(row(Action::quickCapture));
  EXPECT_EQ(shell.fixture.quickCaptures, 1);

  // A preset is armed first, then the countdown starts.
  shell.root->model().saveLauncherPreset(QStringLiteral("Demo"));
  shell.root->model().setIncludeMicrophone(true);
  const std::string presetID = shell.root->model().recordingLauncherPresets().front().id.toString();
  tray.trigger(row(Action::launchPreset, presetID));
  EXPECT_FALSE(shell.root->model().includeMicrophone());
  EXPECT_EQ(shell.root->model().statusMessage(), QStringLiteral("Preset armed: Demo"));
  EXPECT_EQ(shell.fixture.quickCaptures, 2);

  tray.trigger(row(Action::applyRecentTarget, "no such target"));
  ASSERT_NE(shell.windows->mainWindow(), nullptr);
  EXPECT_TRUE(shell.windows->mainWindow()->isVisible());
}

// Owns the X screen's tray selection, as a desktop's tray does, and sees the dock requests.
class TestTray {
 public:
  TestTray() : display_(desktop::connectToDisplay(std::nullopt)) {
    xcb_connection_t* connection = display_.connection.get();
    window_ = xcb_generate_id(connection);
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window_, display_.screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, display_.screen->root_visual, 0, nullptr);
    opcode_ = desktop::internAtom(connection, "_NET_SYSTEM_TRAY_OPCODE");
    const xcb_atom_t selection = desktop::internAtom(connection, "_NET_SYSTEM_TRAY_S0");
    xcb_set_selection_owner(connection, window_, selection, XCB_CURRENT_TIME);
    // As a tray manager does, tell the clients that came before it that a tray is there now.
    xcb_client_message_event_t manager{};
    manager.response_type = XCB_CLIENT_MESSAGE;
    manager.format = 32;
    manager.window = display_.screen->root;
    manager.type = desktop::internAtom(connection, "MANAGER");
    manager.data.data32[0] = XCB_CURRENT_TIME;
    manager.data.data32[1] = selection;
    manager.data.data32[2] = window_;
    xcb_send_event(connection, 0, display_.screen->root, XCB_EVENT_MASK_STRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&manager));
    xcb_flush(connection);
  }

  // Whether a "dock me" request (opcode 0) arrives within 5 s.
  bool receivesDockRequest() {
    xcb_connection_t* connection = display_.connection.get();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < deadline) {
      QCoreApplication::processEvents();
      while (xcb_generic_event_t* raw = xcb_poll_for_event(connection)) {
        const desktop::XcbReplyPtr<xcb_generic_event_t> event(raw);
        if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE) continue;
        const auto* message = reinterpret_cast<const xcb_client_message_event_t*>(event.get());
        if (message->type == opcode_ && message->data.data32[1] == 0) return true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }

 private:
  desktop::XcbDisplayConnection display_;
  xcb_window_t window_ = 0;
  xcb_atom_t opcode_ = 0;
};

TEST(TrayMenuViewTest, OnX11TheIconDocksIntoTheDesktopsTray) {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs an X server";
  TestTray desktopTray;
  // Qt hears of the tray from the manager's message.
  ASSERT_TRUE(zividadaz::app::testing::waitFor([] { return TrayMenu::isAvailable(); }));
  Shell shell;
  TrayMenu tray(shell.root->model(), shell.root->commands(), *shell.windows);
  EXPECT_TRUE(desktopTray.receivesDockRequest());
}

}  // namespace tray_menu_view_test
}  // namespace zividadaz::app
