#include "app/shell/entry/ApplicationSession.h"

#include <QApplication>
#include <QQuickStyle>
#include <QSettings>

#include "app/recorder/model/RecorderAppModel.h"
#include "app/shell/QmlModules.h"
#include "app/shell/tray/TrayMenu.h"
#include "app/shell/windows/WindowManager.h"

namespace zividadaz::app {

void ApplicationSession::configure() {
  QApplication::setApplicationName(QStringLiteral("Zividadaz"));
  QApplication::setOrganizationName(QStringLiteral("Zividadaz"));
  QApplication::setDesktopFileName(QStringLiteral("zividadaz"));
  QQuickStyle::setStyle(QStringLiteral("Basic"));
  QApplication::setQuitOnLastWindowClosed(false);
}

ApplicationSession::ApplicationSession(QGuiApplication& application, Tray tray)
    : root_{AppFolders()},
      appearance_(std::make_unique<QSettings>()),
      folderChooser_(QStringLiteral("Use Folder"),
                     [this]() -> QWindow* { return windows_ ? windows_->settingsWindow() : nullptr; }),
      settings_(root_.model(), root_.exportRun(), appearance_, folderChooser_, revealer_),
      activity_(root_.model(), root_.exportRun(), root_.commands()),
      quit_(activity_, [] { QCoreApplication::quit(); }) {
  application.installEventFilter(&returnKeys_);
  if (QGuiApplication::platformName() == QLatin1String("xcb")) xsettings_ = std::make_unique<XSettingsWatch>();
  motion_ = std::make_unique<DesktopMotionSetting>(QDBusConnection::sessionBus(), xsettings_.get());
  QObject::connect(&sessionEnd_, &SessionEndSignals::sessionEnding, &quit_, &QuitCoordinator::requestQuit);
  QObject::connect(&application, &QGuiApplication::commitDataRequest, &quit_, &QuitCoordinator::requestQuit);
  QObject::connect(&application, &QCoreApplication::aboutToQuit, &quit_, &QuitCoordinator::saveBeforeExit);
  prepareQmlEngine(engine_);
  windows_ = std::make_unique<WindowManager>(engine_, root_, quit_, settings_, [this] { return tray_ != nullptr; },
                                             &windowState_);
  if (tray == Tray::whenAvailable && TrayMenu::isAvailable()) {
    tray_ = std::make_unique<TrayMenu>(root_.model(), root_.commands(), *windows_);
  }
  windows_->openWindow(QString::fromLatin1(WindowManager::kMainWindowID));
}

ApplicationSession::~ApplicationSession() {
  tray_.reset();
  windows_.reset();
}

bool ApplicationSession::hasMainWindow() const { return windows_->mainWindow() != nullptr; }

}  // namespace zividadaz::app
