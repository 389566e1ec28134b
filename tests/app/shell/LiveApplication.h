#pragma once

#include <QCoreApplication>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QString>

#include <memory>

#include "app/recorder/model/RecorderAppModel.h"
#include "app/shell/entry/ApplicationSession.h"
#include "app/shell/windows/WindowManager.h"
#include "tests/app/design/QmlScene.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TemporaryFolder.h"

namespace zividadaz::testing {

// The process-wide settings the application's start changes, put back afterwards for the tests
// that run after this one in the same process.
struct ApplicationSettingsGuard {
  QString name = QCoreApplication::applicationName();
  QString organisation = QCoreApplication::organizationName();
  QString desktopFile = QGuiApplication::desktopFileName();
  bool quitsOnLastWindow = QGuiApplication::quitOnLastWindowClosed();
  ~ApplicationSettingsGuard() {
    QCoreApplication::setApplicationName(name);
    QCoreApplication::setOrganizationName(organisation);
    QGuiApplication::setDesktopFileName(desktopFile);
    QGuiApplication::setQuitOnLastWindowClosed(quitsOnLastWindow);
  }
};

// The application started as its entry starts it (real services on the test desktop, no tray),
// with its folders in a temporary home.
struct LiveApplication {
  TemporaryFolder home;
  ScopedEnvironment homeVariable{"HOME", home.path().string()};
  ScopedEnvironment config{"XDG_CONFIG_HOME", (home.path() / "config").string()};
  ScopedEnvironment cache{"XDG_CACHE_HOME", (home.path() / "cache").string()};
  ScopedEnvironment data{"XDG_DATA_HOME", (home.path() / "data").string()};
  ScopedEnvironment videos{"XDG_VIDEOS_DIR", (home.path() / "Videos").string()};
  ApplicationSettingsGuard settings;
  std::unique_ptr<app::ApplicationSession> session;

  LiveApplication() {
    app::ApplicationSession::configure();
    session = std::make_unique<app::ApplicationSession>(*qGuiApp, app::ApplicationSession::Tray::none);
  }

  app::RecorderAppModel& model() { return session->root().model(); }
  QQuickWindow* mainWindow() { return session->windows().mainWindow(); }
  QQuickItem* find(QQuickWindow* window, const char* objectName) {
    return window != nullptr ? app::testing::findDescendant(window->contentItem(), QString::fromLatin1(objectName))
                             : nullptr;
  }
};

}  // namespace zividadaz::testing
