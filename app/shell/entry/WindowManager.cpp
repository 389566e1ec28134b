#include "app/shell/entry/WindowManager.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>

#include <utility>

#include "app/editor/EditorPreviewWindowController.h"
#include "app/recorder/AreaCaptureSelectionController.h"
#include "app/recorder/RecorderAppModel.h"
#include "app/recorder/RecordingWorkspaceController.h"
#include "app/shell/Application.h"
#include "app/shell/entry/QuitCoordinator.h"
#include "app/shell/entry/RecorderRootState.h"
#include "app/shell/entry/SettingsWindowModel.h"
#include "app/shell/entry/SettingsWindowSizing.h"
#include "app/shortcuts/ShortcutManager.h"
#include "app/support/MainThread.h"
#include "engine/support/RecoverableFailure.h"

namespace zividadaz::app {

namespace {

const RecoverableFailureLog& windowsFailureLog() {
  static const RecoverableFailureLog log("ZividadazApp", "WindowManager");
  return log;
}

const QUrl kSettingsWindowUrl(QStringLiteral("qrc:/qt/qml/Zividadaz/shell/entry/qml/SettingsWindow.qml"));
const QUrl kAppShortcutsUrl(QStringLiteral("qrc:/qt/qml/Zividadaz/shell/entry/qml/AppShortcuts.qml"));

}  // namespace

WindowManager::WindowManager(QQmlEngine& engine, RecorderRootState& root, QuitCoordinator& quit,
                             SettingsWindowModel& settings, std::function<bool()> hasTray, QObject* parent)
    : QObject(parent),
      engine_(engine),
      root_(root),
      quit_(quit),
      settings_(settings),
      hasTray_(std::move(hasTray)) {
  assertMainThread("WindowManager");
  root_.previewWindowController().reopenMainWindow = [this] { openWindow(QString::fromLatin1(kMainWindowID)); };
  connect(&quit_, &QuitCoordinator::showMainWindowRequested, this,
          [this] { openWindow(QString::fromLatin1(kMainWindowID)); });

  QQmlComponent component(&engine_, kAppShortcutsUrl);
  shortcuts_.reset(component.createWithInitialProperties({{QStringLiteral("windows"), QVariant::fromValue(this)}}));
  if (!shortcuts_) windowsFailureLog().log("shortcuts", component.errorString().toStdString());
}

WindowManager::~WindowManager() {
  root_.previewWindowController().reopenMainWindow = nullptr;
  delete settingsWindow_.data();
  delete mainWindow_.data();
}

void WindowManager::openWindow(const QString& id) {
  if (id == QLatin1String(kMainWindowID)) {
    openMainWindow();
  } else if (id == QLatin1String(kSettingsWindowID)) {
    openSettingsWindow();
  } else {
    windowsFailureLog().log("openWindow", "No window has this identifier.", {{"id", id.toStdString()}});
  }
}

void WindowManager::quit() { quit_.requestQuit(); }

void WindowManager::closeFocusedWindow() {
  if (QWindow* window = QGuiApplication::focusWindow()) window->close();
}

void WindowManager::hideApplication() {
  for (QWindow* window : QGuiApplication::topLevelWindows()) {
    if (window->isVisible()) window->showMinimized();
  }
}

void WindowManager::minimizeFocusedWindow() {
  if (QWindow* window = QGuiApplication::focusWindow()) window->showMinimized();
}

bool WindowManager::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Close && watched == mainWindow_) {
    const bool hasTray = hasTray_ && hasTray_();
    if (quit_.closeMainWindow(hasTray) == QuitCoordinator::MainWindowClose::quit) {
      quit_.requestQuit();
      return false;
    }
    event->ignore();
    mainWindow_->hide();
    return true;
  }
  return QObject::eventFilter(watched, event);
}

QQuickWindow* WindowManager::createWindow(const QUrl& url, const QVariantMap& properties) {
  QQmlComponent component(&engine_, url);
  QObject* object = component.createWithInitialProperties(properties);
  auto* window = qobject_cast<QQuickWindow*>(object);
  if (window == nullptr) {
    windowsFailureLog().log("createWindow", component.errorString().toStdString(), {{"url", url.toString().toStdString()}});
    delete object;
  }
  return window;
}

void WindowManager::openMainWindow() {
  if (!mainWindow_) {
    mainWindow_ = createWindow(mainWindowUrl(), {});
    if (!mainWindow_) return;
    mainWindow_->installEventFilter(this);
    root_.recordingWorkspaceController().attachMainWindow(mainWindow_);
    root_.previewWindowController().attachMainWindow(mainWindow_);
    root_.areaCaptureSelectionController().attachMainWindow(mainWindow_);
  }
  // The recorder's one-time start-up work begins once its window has first been drawn, so the
  // window is on screen before the permission and source checks run.
  if (!hasBootstrapped_) {
    hasBootstrapped_ = true;
    connect(
        mainWindow_, &QQuickWindow::frameSwapped, this, [this] { root_.model().bootstrap(); },
        Qt::SingleShotConnection);
  }
  present(*mainWindow_);
}

void WindowManager::openSettingsWindow() {
  if (!settingsWindow_) {
    settingsWindow_ = createWindow(kSettingsWindowUrl,
                                   {{QStringLiteral("shortcutManager"), QVariant::fromValue(&root_.shortcutManager())},
                                    {QStringLiteral("settings"), QVariant::fromValue(&settings_)}});
    if (!settingsWindow_) return;
    present(*settingsWindow_);
    SettingsWindowSizing::configure(*settingsWindow_);
    return;
  }
  present(*settingsWindow_);
}

void WindowManager::present(QQuickWindow& window) {
  if (window.windowState() & Qt::WindowMinimized) window.setWindowState(Qt::WindowNoState);
  window.show();
  window.raise();
  window.requestActivate();
}

}  // namespace zividadaz::app
