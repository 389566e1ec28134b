// Ctrl+Q while a real recording runs, in the application's own composition: the recorder model
// built by the composition root with the platform's capture, monitors and catalog (recording a
// private X server), the quit rule over the model's activity and the window manager's
// application-wide shortcut. The recording is stopped and saved as a project before the event
// loop ends, with status 0. Named *ViewTest so that the Xvfb run of this target picks it up.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QSettings>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/recorder/model/RecorderAppModel.h"
#include "app/shell/QmlModules.h"
#include "app/shell/desktop/AppearanceController.h"
#include "app/shell/quit/QuitCoordinator.h"
#include "app/shell/quit/ShellActivity.h"
#include "app/shell/root/RecorderRootPlatform.h"
#include "app/shell/root/RecorderRootState.h"
#include "app/shell/settings/SettingsWindowModel.h"
#include "app/shell/windows/WindowManager.h"
#include "engine/project/ProjectPackage.h"
#include "engine/session/EditorSession.h"
#include "tests/app/design/QmlScene.h"
#include "tests/app/shell/ShellRootFixture.h"
#include "tests/support/Ffprobe.h"
#include "tests/support/PrivateXServer.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/TestAppFolders.h"

namespace zividadaz::app {
namespace quit_while_recording_view_test {

namespace fs = std::filesystem;
using ::zividadaz::testing::PrivateXServer;
using ::zividadaz::testing::RevealSpy;
using ::zividadaz::testing::ScopedEnvironment;
using ::zividadaz::testing::ScriptedFolderChooser;

// The application's objects as its entry builds them, no tray, with the platform's own
// collaborators; only the folders, the appearance store and the file dialogs are the test's. The
// platform's sleep lock is asked through a counter.
struct LiveShell {
  PrivateXServer server{640, 360};
  ScopedEnvironment display{"DISPLAY", server.displayName()};
  ::zividadaz::testing::TemporaryFolder home;
  std::shared_ptr<std::atomic<int>> sleepLocksAsked = std::make_shared<std::atomic<int>>(0);
  RecorderRootState root{::zividadaz::testing::appFoldersIn(home.path()), platformCountingSleepLocks(sleepLocksAsked)};
  AppearanceController appearance{
      std::make_unique<QSettings>(QString::fromStdString((home.path() / "settings.ini").string()), QSettings::IniFormat),
      [] { return std::optional<Appearance>(Appearance::light); }};
  ScriptedFolderChooser chooser;
  RevealSpy revealer;
  SettingsWindowModel settings{root.model(), root.exportRun(), appearance, chooser, revealer};
  RecorderShellActivity activity{root.model(), root.exportRun(), root.commands()};
  int quits = 0;
  // As the application's: the quit ends the running event loop with status 0.
  QuitCoordinator quit{activity, [this] {
                         ++quits;
                         QCoreApplication::exit(0);
                       }};
  QQmlEngine engine;
  std::unique_ptr<WindowManager> windows;

  static RecorderRootPlatform platformCountingSleepLocks(std::shared_ptr<std::atomic<int>> asked) {
    RecorderRootPlatform platform = RecorderRootPlatform::standard();
    platform.makeSleepInhibitor = [asked, standard = platform.makeSleepInhibitor] {
      ++*asked;
      return standard();
    };
    return platform;
  }

  LiveShell() {
    prepareQmlEngine(engine);
    windows = std::make_unique<WindowManager>(engine, root, quit, settings, [] { return false; });
  }

  // Bootstraps, records with a 1-second countdown and waits until the capture runs.
  bool record() {
    if (!server.running()) return false;
    RecorderAppModel& model = root.model();
    bool booted = false;
    model.bootstrap([&] { booted = true; });
    if (!QTest::qWaitFor([&] { return booted; }, 10000)) return false;
    model.setIncludeSystemAudio(std::getenv("PULSE_SERVER") != nullptr);
    windows->openWindow(QString::fromLatin1(WindowManager::kMainWindowID));
    bool armed = false;
    model.armRecordingCountdown(1, false, [&] { armed = true; });
    return QTest::qWaitFor([&] { return armed; }, 10000) &&
           QTest::qWaitFor([&] { return model.isRecording() || model.lifecycleError(); }, 15000) &&
           model.isRecording();
  }
};

TEST(QuitWhileRecordingViewTest, CtrlQStopsAndSavesTheRecordingAsAProjectThenExitsWithStatusZero) {
  LiveShell shell;
  RecorderAppModel& model = shell.root.model();
  ASSERT_TRUE(shell.record()) << model.statusMessage().toStdString() << " / " << model.errorMessage().toStdString();
  // The recording asked logind to hold back a suspend until it is written.
  EXPECT_EQ(*shell.sleepLocksAsked, 1);
  QTest::qWait(1000);  // a second of picture

  // The main window is hidden while recording; the settings window is where the keys go.
  shell.windows->openWindow(QString::fromLatin1(WindowManager::kSettingsWindowID));
  QQuickWindow* settings = shell.windows->settingsWindow();
  ASSERT_NE(settings, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(settings));
  ASSERT_TRUE(::zividadaz::app::testing::activateWindow(settings));
  QQuickItem* change = ::zividadaz::app::testing::findDescendant(settings->contentItem(), QStringLiteral("changeFolder"));
  ASSERT_NE(change, nullptr);
  EXPECT_FALSE(change->isEnabled());

  QTimer::singleShot(0, settings, [settings] { QTest::keyClick(settings, Qt::Key_Q, Qt::ControlModifier); });
  // Should the quit never come, the loop ends with another status.
  QTimer watchdog;
  watchdog.setSingleShot(true);
  QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(3); });
  watchdog.start(60000);
  const int status = QCoreApplication::exec();
  watchdog.stop();

  EXPECT_EQ(status, 0);
  EXPECT_EQ(shell.quits, 1);
  EXPECT_FALSE(model.isRecording());
  EXPECT_FALSE(model.isBusy());
  EXPECT_TRUE(model.errorMessage().isEmpty()) << model.errorMessage().toStdString();
  ASSERT_TRUE(model.activeProjectURL().has_value());
  ASSERT_NE(model.editorWorkspace(), nullptr);
  // A project the editor opens again, with a screen movie that has a picture.
  const ProjectPackage package = ProjectPackage::load(*model.activeProjectURL());
  EXPECT_NO_THROW(EditorSession::open(package));
  const nlohmann::json probe = ::zividadaz::testing::probeMedia(package.screenURL(), /*countFrames=*/true);
  const nlohmann::json* video = ::zividadaz::testing::firstStream(probe, "video");
  ASSERT_NE(video, nullptr);
  EXPECT_GT(std::stoi(video->value("nb_read_frames", std::string("0"))), 0);
}

}  // namespace quit_while_recording_view_test
}  // namespace zividadaz::app
