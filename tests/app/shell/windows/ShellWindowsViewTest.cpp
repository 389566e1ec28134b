// The application's windows as the window manager opens them: each at most once, titled and
// sized, the settings opened by Ctrl+, from anywhere and closed by Escape, the settings' size
// rules, the main window's close rule, and the settings' Library and Permissions cards over the
// recorder model.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QQmlEngine>
#include <QQmlError>
#include <QQuickItem>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/design/color/RivudadiRudozi.h"
#include "app/recorder/model/RecorderAppModel.h"
#include "app/shell/QmlModules.h"
#include "app/shell/desktop/AppearanceController.h"
#include "app/shell/quit/QuitCoordinator.h"
#include "app/shell/settings/SettingsWindowModel.h"
#include "app/shell/settings/SettingsWindowSizing.h"
#include "app/shell/windows/WindowManager.h"
#include "tests/app/design/QmlScene.h"
#include "tests/app/shell/ShellRootFixture.h"

namespace zividadaz::app {
namespace shell_windows_view_test {

namespace fs = std::filesystem;
using ::zividadaz::testing::ScriptedActivity;
using ::zividadaz::testing::ShellRootFixture;
using ::zividadaz::testing::Shell;

// Searched through the visual tree: a scroll view's content is a visual child only.
QQuickItem* findItem(QQuickWindow& window, const QString& objectName) {
  QQuickItem* found = ::zividadaz::app::testing::findDescendant(window.contentItem(), objectName);
  EXPECT_NE(found, nullptr) << objectName.toStdString();
  return found;
}

int topLevelWindowsTitled(const QString& title) {
  int count = 0;
  for (QWindow* window : QGuiApplication::topLevelWindows()) count += window->title() == title ? 1 : 0;
  return count;
}

TEST(ShellWindowsViewTest, EachWindowOpensOnceWithItsTitleAndSize) {
  Shell shell;
  QQuickWindow& main = shell.openMain();
  EXPECT_EQ(main.title(), QStringLiteral("Zividadaz"));
  EXPECT_EQ(main.size(), QSize(1080, 720));
  shell.openMain();
  EXPECT_EQ(shell.windows->mainWindow(), &main);

  QQuickWindow& settings = shell.openSettings();
  EXPECT_EQ(settings.title(), QStringLiteral("Settings"));
  EXPECT_EQ(settings.size(), QSize(520, 620));
  EXPECT_EQ(settings.minimumSize(), QSize(460, 360));
  shell.openSettings();
  EXPECT_EQ(shell.windows->settingsWindow(), &settings);
  EXPECT_EQ(topLevelWindowsTitled(QStringLiteral("Settings")), 1);
}

// The main window comes back maximised in the next run when it was maximised at the end of this
// one, and at its own size when it was not; within a run, closing it to the tray and opening it
// again keeps it maximised too.
TEST(ShellWindowsViewTest, TheMainWindowKeepsItsMaximisedStateAcrossRuns) {
  Shell shell;
  QSettings kept(QString::fromStdString((shell.fixture.recorder.home / "window-state.ini").string()),
                 QSettings::IniFormat);
  const auto run = [&] {
    shell.windows = std::make_unique<WindowManager>(shell.engine, *shell.root, shell.quit, shell.settings,
                                                    [] { return true; }, &kept);
    return &shell.openMain();
  };
  QQuickWindow* main = run();
  EXPECT_FALSE(main->windowStates().testFlag(Qt::WindowMaximized)) << "nothing kept yet";
  main->showMaximized();
  ASSERT_TRUE(QTest::qWaitFor([&] { return kept.value(WindowManager::kMainWindowMaximizedKey).toBool(); }));

  // Closed to the tray and opened again in the same run.
  main->close();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !main->isVisible(); }));
  shell.openMain();
  EXPECT_TRUE(main->windowStates().testFlag(Qt::WindowMaximized));
  EXPECT_TRUE(kept.value(WindowManager::kMainWindowMaximizedKey).toBool()) << "hiding it forgot nothing";

  // The next run opens it maximised; restored there, the run after opens it at its own size.
  main = run();
  EXPECT_TRUE(main->windowStates().testFlag(Qt::WindowMaximized));
  main->showNormal();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !kept.value(WindowManager::kMainWindowMaximizedKey).toBool(); }));
  main = run();
  EXPECT_FALSE(main->windowStates().testFlag(Qt::WindowMaximized));
  EXPECT_EQ(main->size(), QSize(1080, 720));
}

TEST(ShellWindowsViewTest, TheMainWindowsFirstShowStartsTheRecordersBootstrap) {
  Shell shell;
  EXPECT_TRUE(shell.root->model().lifecycleTransitions().empty());
  shell.openMain();
  EXPECT_TRUE(::zividadaz::testing::RecorderModelFixture::waitUntil(
      [&] { return fs::exists(shell.root->model().projectRootURL()); }));
}

TEST(ShellWindowsViewTest, CtrlCommaOpensTheSettingsFromTheMainWindow) {
  Shell shell;
  QQuickWindow& main = shell.openMain();
  ASSERT_TRUE(::zividadaz::app::testing::activateWindow(&main));
  QTest::keyClick(&main, Qt::Key_Comma, Qt::ControlModifier);
  ASSERT_NE(shell.windows->settingsWindow(), nullptr);
  EXPECT_TRUE(shell.windows->settingsWindow()->isVisible());
}

TEST(ShellWindowsViewTest, TheReservedShortcutsActFromAnyWindow) {
  Shell shell;
  shell.openMain();
  QQuickWindow& settings = shell.openSettings();
  ASSERT_TRUE(::zividadaz::app::testing::activateWindow(&settings));

  QTest::keyClick(&settings, Qt::Key_W, Qt::ControlModifier);
  EXPECT_FALSE(settings.isVisible());

  QQuickWindow& main = shell.openMain();
  ASSERT_TRUE(::zividadaz::app::testing::activateWindow(&main));
  QTest::keyClick(&main, Qt::Key_M, Qt::ControlModifier);
  EXPECT_TRUE(main.windowState() & Qt::WindowMinimized);

  shell.openMain();
  ASSERT_TRUE(::zividadaz::app::testing::activateWindow(&main));
  EXPECT_EQ(shell.quits, 0);
  QTest::keyClick(&main, Qt::Key_Q, Qt::ControlModifier);
  EXPECT_EQ(shell.quits, 1);
}

// Escape closes the settings as it closes every sheet and dialog; while a command waits for its
// new keys, the first Escape cancels that instead and the window stays.
TEST(ShellWindowsViewTest, EscapeClosesTheSettingsOnceNoRebindingTakesIt) {
  Shell shell;
  QQuickWindow& settings = shell.openSettings();
  ASSERT_TRUE(::zividadaz::app::testing::activateWindow(&settings));
  QQuickItem* shortcuts = findItem(settings, QStringLiteral("shortcuts"));
  ASSERT_NE(shortcuts, nullptr);
  auto* capture = shortcuts->property("capture").value<QObject*>();
  ASSERT_NE(capture, nullptr);
  QMetaObject::invokeMethod(capture, "toggle", Q_ARG(QString, QStringLiteral("showShortcutReference")));
  ASSERT_FALSE(capture->property("capturingAction").toString().isEmpty());

  QTest::keyClick(&settings, Qt::Key_Escape);
  EXPECT_TRUE(capture->property("capturingAction").toString().isEmpty());
  EXPECT_TRUE(settings.isVisible());

  // A later press, not a repeat of the one that cancelled (the key events carry their times).
  QTest::qWait(20);
  QTest::keyClick(&settings, Qt::Key_Escape);
  EXPECT_FALSE(settings.isVisible());
}

TEST(ShellWindowsViewTest, ASmallSettingsWindowGrowsKeepingItsTopEdge) {
  const std::vector<std::pair<QRect, QRect>> cases = {
      {QRect(100, 200, 400, 300), QRect(100, 200, 520, 620)},
      {QRect(10, 20, 600, 300), QRect(10, 20, 600, 620)},
      {QRect(10, 20, 700, 800), QRect(10, 20, 700, 800)},
  };
  for (const auto& [frame, grown] : cases) EXPECT_EQ(SettingsWindowSizing::grownFrame(frame), grown);

  QWindow window;
  window.setGeometry(QRect(100, 200, 400, 300));
  SettingsWindowSizing::configure(window);
  EXPECT_EQ(window.geometry(), QRect(100, 200, 520, 620));
  EXPECT_EQ(window.minimumSize(), QSize(460, 360));
}

TEST(ShellWindowsViewTest, ASettingsWindowShrunkAndClosedReopensAtItsPreferredSize) {
  Shell shell;
  QQuickWindow& settings = shell.openSettings();
  settings.resize(470, 400);
  // Opened again while open, it is only raised: the user's size stays.
  shell.openSettings();
  EXPECT_EQ(settings.size(), QSize(470, 400));

  settings.close();
  ASSERT_FALSE(settings.isVisible());
  shell.openSettings();
  EXPECT_EQ(&shell.openSettings(), &settings);
  EXPECT_EQ(settings.size(), QSize(520, 620));
  EXPECT_EQ(settings.minimumSize(), QSize(460, 360));
}

TEST(ShellWindowsViewTest, WithoutATrayClosingTheIdleMainWindowQuits) {
  Shell shell;
  QQuickWindow& main = shell.openMain();
  main.close();
  EXPECT_EQ(shell.quits, 1);
}

// The window stays while the edits are written, so that a failed write is shown in it; the
// application ends once they are, or at the next close after a failure.
TEST(ShellWindowsViewTest, WithoutATrayClosingTheMainWindowWithUnsavedEditsWaitsForTheirSave) {
  for (const bool written : {true, false}) {
    SCOPED_TRACE(written ? "written" : "failed");
    Shell shell;
    QQuickWindow& main = shell.openMain();
    shell.activity.unsavedEdits = true;
    main.close();
    EXPECT_TRUE(main.isVisible());
    EXPECT_EQ(shell.activity.saves, 1);
    shell.activity.finishSave(written);
    EXPECT_TRUE(main.isVisible());
    EXPECT_EQ(shell.quits, written ? 1 : 0);
    if (written) continue;

    main.close();
    shell.activity.finishSave(false);
    EXPECT_EQ(shell.quits, 1);
  }
}

TEST(ShellWindowsViewTest, WithoutATrayAMainWindowClosedWhileRecordingHidesAndReturnsAfterTheStop) {
  Shell shell;
  QQuickWindow& main = shell.openMain();
  shell.activity.set(true, false, false);
  main.close();
  EXPECT_EQ(shell.quits, 0);
  EXPECT_FALSE(main.isVisible());
  ASSERT_EQ(shell.windows->mainWindow(), &main);

  shell.activity.set(false, false, false);
  EXPECT_TRUE(main.isVisible());
  EXPECT_EQ(shell.quits, 0);
}

TEST(ShellWindowsViewTest, WithATrayClosingTheMainWindowKeepsTheApplication) {
  Shell shell;
  shell.hasTray = true;
  QQuickWindow& main = shell.openMain();
  main.close();
  EXPECT_EQ(shell.quits, 0);
  EXPECT_FALSE(main.isVisible());
  shell.openMain();
  EXPECT_TRUE(main.isVisible());
}

TEST(ShellWindowsViewTest, ThePermissionsCardAsksForUnknownAccess) {
  Shell shell;
  QQuickWindow& settings = shell.openSettings();
  QQuickItem* screen = findItem(settings, QStringLiteral("screenPermissionButton"));
  QQuickItem* microphone = findItem(settings, QStringLiteral("microphonePermissionButton"));
  ASSERT_NE(screen, nullptr);
  ASSERT_NE(microphone, nullptr);
  EXPECT_EQ(screen->property("text").toString(), QStringLiteral("Grant"));
  EXPECT_EQ(microphone->property("text").toString(), QStringLiteral("Grant"));
  EXPECT_EQ(shell.settings.permissionBadgeTitle(), QStringLiteral("Screen access needed"));
  QQuickItem* card = findItem(settings, QStringLiteral("permissions"));
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->property("badgeTitle").toString(), QStringLiteral("Screen access needed"));

  // Asked, the fakes grant both: the rows and the badge follow.
  shell.settings.handleScreenPermissionAction();
  shell.settings.handleMicrophonePermissionAction();
  ASSERT_TRUE(::zividadaz::testing::RecorderModelFixture::waitUntil([&] {
    return shell.root->model().screenPermission() == RecorderAppModel::PermissionState::granted &&
           shell.root->model().microphonePermission() == RecorderAppModel::PermissionState::granted;
  }));
  EXPECT_EQ(screen->property("text").toString(), QStringLiteral("Settings"));
  EXPECT_EQ(shell.settings.screenStatusText(), QStringLiteral("Allowed"));
  EXPECT_EQ(shell.settings.permissionBadgeTitle(), QString());
}

TEST(ShellWindowsViewTest, ASettingsButtonShowsTheDesktopsAdviceUnderItsRowUnlessAllowed) {
  Shell shell;
  QQuickWindow& settings = shell.openSettings();
  shell.fixture.recorder.screen->grantOnRequest = false;
  shell.settings.handleScreenPermissionAction();
  shell.settings.handleMicrophonePermissionAction();
  ASSERT_TRUE(::zividadaz::testing::RecorderModelFixture::waitUntil([&] {
    return shell.root->model().screenPermission() == RecorderAppModel::PermissionState::denied &&
           shell.root->model().microphonePermission() == RecorderAppModel::PermissionState::granted;
  }));
  QQuickItem* screenAdvice = findItem(settings, QStringLiteral("screenPermissionAdvice"));
  QQuickItem* microphoneAdvice = findItem(settings, QStringLiteral("microphonePermissionAdvice"));
  ASSERT_NE(screenAdvice, nullptr);
  ASSERT_NE(microphoneAdvice, nullptr);
  EXPECT_FALSE(screenAdvice->isVisible());

  // Denied: the click shows what to do under the row, where the user looks.
  QQuickItem* screenButton = findItem(settings, QStringLiteral("screenPermissionButton"));
  ASSERT_NE(screenButton, nullptr);
  ASSERT_EQ(screenButton->property("text").toString(), QStringLiteral("Settings"));
  QMetaObject::invokeMethod(screenButton, "clicked");
  EXPECT_TRUE(screenAdvice->isVisible());
  EXPECT_FALSE(screenAdvice->property("text").toString().isEmpty());
  EXPECT_EQ(screenAdvice->property("text").toString(), shell.root->model().statusMessage());
  // Under the row, once the column has placed it.
  EXPECT_TRUE(::zividadaz::app::testing::waitFor([&] {
    return screenAdvice->mapToScene({0, 0}).y() > screenButton->mapToScene({0, screenButton->height()}).y();
  }));
  EXPECT_GT(screenAdvice->height(), 0);

  // Allowed: nothing to advise, here or later as the Record tab's status.
  const QString status = shell.root->model().statusMessage();
  QMetaObject::invokeMethod(findItem(settings, QStringLiteral("microphonePermissionButton")), "clicked");
  EXPECT_FALSE(microphoneAdvice->isVisible());
  EXPECT_TRUE(shell.settings.microphoneAdvice().isEmpty());
  EXPECT_EQ(shell.root->model().statusMessage(), status);

  // Granted later, the screen's advice goes.
  shell.fixture.recorder.screen->grantOnRequest = true;
  shell.root->model().requestScreenPermission();
  ASSERT_TRUE(::zividadaz::testing::RecorderModelFixture::waitUntil(
      [&] { return shell.root->model().screenPermission() == RecorderAppModel::PermissionState::granted; }));
  EXPECT_FALSE(screenAdvice->isVisible());
}

TEST(ShellWindowsViewTest, TheLibraryCardChangesTheFolderOnlyWhenOneIsChosen) {
  Shell shell;
  QQuickWindow& settings = shell.openSettings();
  const fs::path before = shell.root->model().projectRootURL();
  EXPECT_EQ(shell.settings.projectFolderName(), QStringLiteral("ZividadazProjects"));
  QQuickItem* change = findItem(settings, QStringLiteral("changeFolder"));
  ASSERT_NE(change, nullptr);
  EXPECT_TRUE(change->isEnabled());
  QQuickItem* latestExport = findItem(settings, QStringLiteral("latestExport"));
  ASSERT_NE(latestExport, nullptr);
  EXPECT_FALSE(latestExport->isVisible());

  shell.settings.chooseProjectRoot();
  EXPECT_EQ(shell.chooser.asked, std::vector<fs::path>{before});
  EXPECT_EQ(shell.root->model().projectRootURL(), before);

  const fs::path chosen = shell.fixture.recorder.home / "Elsewhere";
  shell.chooser.answer = chosen;
  shell.settings.chooseProjectRoot();
  EXPECT_EQ(shell.root->model().projectRootURL(), chosen);
  EXPECT_EQ(shell.settings.projectFolderName(), QStringLiteral("Elsewhere"));

  shell.settings.revealProjectRoot();
  EXPECT_EQ(shell.revealer.revealed, std::vector<fs::path>{chosen});
}

// The window lays itself out again for every folder chosen, short (the buttons beside it) or long
// (the buttons under it), without a QML warning (a binding loop among them).
TEST(ShellWindowsViewTest, ChangingTheLibraryFolderWarnsOfNothing) {
  Shell shell;
  QStringList warnings;
  QObject::connect(&shell.engine, &QQmlEngine::warnings, [&warnings](const QList<QQmlError>& errors) {
    for (const QQmlError& error : errors) warnings.append(error.toString());
  });
  QQuickWindow& settings = shell.openSettings();
  // Wide enough for a short path and the buttons side by side; a long one puts them under it. The
  // short one lies straight in /tmp: the test's own temporary folder may sit deep.
  settings.resize(620, 620);
  struct ShortFolder {
    ShortFolder() { ::mkdtemp(path.data()); }
    ~ShortFolder() { fs::remove_all(path); }
    std::string path = "/tmp/zdzXXXXXX";
  } made;
  const fs::path shortPath = made.path;
  ASSERT_TRUE(fs::is_directory(shortPath));
  fs::path deep = shell.fixture.recorder.home.path();
  for (int level = 0; level < 12; ++level) deep /= "a-rather-long-folder-name-" + std::to_string(level);
  for (const fs::path& chosen : {shortPath, deep, shortPath}) {
    SCOPED_TRACE(chosen.string());
    shell.chooser.answer = chosen;
    shell.settings.chooseProjectRoot();
    ASSERT_EQ(shell.root->model().projectRootURL(), chosen);
    settings.grabWindow();
    QTest::qWait(20);
    EXPECT_EQ(findItem(settings, QStringLiteral("currentFolder"))->property("stacked").toBool(), chosen == deep);
  }
  EXPECT_TRUE(warnings.isEmpty()) << warnings.join(QLatin1Char('\n')).toStdString();
}

TEST(ShellWindowsViewTest, CopyingALongFolderPathCopiesItWholeNotItsShortenedText) {
  Shell shell;
  fs::path deep = shell.fixture.recorder.home.path();
  for (int level = 0; level < 24; ++level) deep /= "a-rather-long-folder-name-" + std::to_string(level);
  shell.chooser.answer = deep;
  shell.settings.chooseProjectRoot();
  ASSERT_EQ(shell.root->model().projectRootURL(), deep);
  QQuickWindow& settings = shell.openSettings();
  auto* path = qobject_cast<QQuickItem*>(findItem(settings, QStringLiteral("secondaryValue")));
  ASSERT_NE(path, nullptr);
  ASSERT_TRUE(path->property("text").toString().contains(QChar(0x2026)));

  ASSERT_TRUE(::zividadaz::app::testing::activateWindow(&settings));
  path->forceActiveFocus();
  QMetaObject::invokeMethod(path, "selectAll");
  QGuiApplication::clipboard()->clear();
  QTest::keyClick(&settings, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromStdString(deep.string()));
}

TEST(ShellWindowsViewTest, TheAppearanceReadsUnknownTextsAsSystemAndRepaintsEveryWindow) {
  Shell shell;
  QQuickWindow& settings = shell.openSettings();
  QSettings stored(QString::fromStdString((shell.fixture.recorder.home / "settings.ini").string()),
                   QSettings::IniFormat);
  stored.setValue(AppearanceController::kSettingsKey, QStringLiteral("sepia"));
  stored.sync();
  EXPECT_EQ(shell.appearance.mode(), AppAppearanceMode::system);
  EXPECT_EQ(shell.appearance.modeText(), QStringLiteral("system"));
  QQuickItem* system = findItem(settings, QStringLiteral("appearance-system"));
  QQuickItem* dark = findItem(settings, QStringLiteral("appearance-dark"));
  ASSERT_TRUE(system != nullptr && dark != nullptr);
  EXPECT_TRUE(system->property("checked").toBool());

  const QColor lightSettings = settings.color();
  shell.appearance.setModeText(QStringLiteral("dark"));
  EXPECT_EQ(RivudadiRudozi::shared().appearance(), RivudadiRudozi::Dark);
  EXPECT_NE(settings.color(), lightSettings);
  EXPECT_TRUE(dark->property("checked").toBool());

  shell.appearance.setModeText(QStringLiteral("system"));
  EXPECT_EQ(RivudadiRudozi::shared().appearance(), RivudadiRudozi::Light);
}

}  // namespace shell_windows_view_test
}  // namespace zividadaz::app
