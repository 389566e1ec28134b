#include "app/shell/Application.h"

#include <QApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QSettings>

#include <memory>

#include "app/shell/QmlModules.h"
#include "app/shell/entry/AppearanceController.h"
#include "app/shell/entry/FileRevealer.h"
#include "app/shell/entry/FolderChooser.h"
#include "app/shell/entry/QuitCoordinator.h"
#include "app/shell/entry/RecorderRootState.h"
#include "app/shell/entry/SessionEndSignals.h"
#include "app/shell/entry/SettingsWindowModel.h"
#include "app/shell/entry/ShellActivity.h"
#include "app/shell/entry/TrayMenu.h"
#include "app/shell/entry/WindowManager.h"

namespace zividadaz::app {

QUrl mainWindowUrl() {
  return QUrl(QStringLiteral("qrc:/qt/qml/Zividadaz/shell/qml/RecorderRootView.qml"));
}

bool loadMainWindow(QQmlApplicationEngine& engine, const QVariantMap& models) {
  prepareQmlEngine(engine);
  engine.setInitialProperties(models);
  engine.load(mainWindowUrl());
  return !engine.rootObjects().isEmpty();
}

int runApplication(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Zividadaz"));
  QApplication::setOrganizationName(QStringLiteral("Zividadaz"));
  QApplication::setDesktopFileName(QStringLiteral("zividadaz"));
  QQuickStyle::setStyle(QStringLiteral("Basic"));
  // The tray, or the close rule of the main window, decides when the application ends: Qt would
  // end it when the control strip closes while the main window is hidden for a recording.
  QApplication::setQuitOnLastWindowClosed(false);

  RecorderRootState root{AppFolders()};
  AppearanceController appearance(std::make_unique<QSettings>());
  FolderChooser folderChooser;
  FileRevealer revealer;
  SettingsWindowModel settings(root.model(), appearance, folderChooser, revealer);
  RecorderShellActivity activity(root.model(), root.commands());
  QuitCoordinator quit(activity, [] { QCoreApplication::quit(); });
  SessionEndSignals sessionEnd;
  QObject::connect(&sessionEnd, &SessionEndSignals::sessionEnding, &quit, &QuitCoordinator::requestQuit);
  QObject::connect(&application, &QGuiApplication::commitDataRequest, &quit, &QuitCoordinator::requestQuit);

  QQmlEngine engine;
  prepareQmlEngine(engine);
  std::unique_ptr<TrayMenu> tray;
  WindowManager windows(engine, root, quit, settings, [&tray] { return tray != nullptr; });
  if (TrayMenu::isAvailable()) tray = std::make_unique<TrayMenu>(root.model(), root.commands(), windows);

  windows.openWindow(QString::fromLatin1(WindowManager::kMainWindowID));
  if (windows.mainWindow() == nullptr) return 1;
  const int status = QApplication::exec();
  tray.reset();
  return status;
}

}  // namespace zividadaz::app
