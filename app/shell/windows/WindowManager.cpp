#include "app/shell/windows/WindowManager.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSettings>

#include <utility>

#include "app/editor/detached/EditorPreviewWindowController.h"
#include "app/recorder/model/RecorderAppModel.h"
#include "app/recorder/windows/AreaCaptureSelectionController.h"
#include "app/recorder/windows/RecordingWorkspaceController.h"
#include "app/recorder/x11/X11WindowListWatch.h"
#include "app/shell/Application.h"
#include "app/shell/desktop/FileRevealer.h"
#include "app/shell/desktop/FolderChooser.h"
#include "app/shell/quit/QuitCoordinator.h"
#include "app/shell/root/EditorTabHost.h"
#include "app/shell/root/RecorderRootState.h"
#include "app/shell/root/RecorderRootViewModel.h"
#include "app/shell/root/ShellClock.h"
#include "app/shell/settings/SettingsWindowModel.h"
#include "app/shell/settings/SettingsWindowSizing.h"
#include "app/shortcuts/ShortcutManager.h"
#include "app/support/MainThread.h"
#include "app/support/WindowShowState.h"
#include "engine/support/errors/RecoverableFailure.h"

namespace zividadaz::app {

namespace {

const RecoverableFailureLog& windowsFailureLog() {
  static const RecoverableFailureLog log("ZividadazApp", "WindowManager");
  return log;
}

const QUrl kSettingsWindowUrl(QStringLiteral("qrc:/qt/qml/Zividadaz/shell/settings/qml/SettingsWindow.qml"));
const QUrl kAppShortcutsUrl(QStringLiteral("qrc:/qt/qml/Zividadaz/shell/windows/qml/AppShortcuts.qml"));

}  // namespace

WindowManager::WindowManager(QQmlEngine& engine, RecorderRootState& root, QuitCoordinator& quit,
                             SettingsWindowModel& settings, std::function<bool()> hasTray, QSettings* keptState,
                             QObject* parent)
    : QObject(parent),
      engine_(engine),
      root_(root),
      quit_(quit),
      settings_(settings),
      hasTray_(std::move(hasTray)),
      keptState_(keptState),
      clock_(std::make_unique<ShellClock>()),
      revealer_(std::make_unique<FileRevealer>()),
      projectChooser_(std::make_unique<FolderChooser>(QStringLiteral("Open Project"),
                                                      [this]() -> QWindow* { return mainWindow_; },
                                                      QStringLiteral("Open Project"))) {
  assertMainThread("WindowManager");
  root_.previewWindowController().reopenMainWindow = [this] { openWindow(QString::fromLatin1(kMainWindowID)); };
  connect(&quit_, &QuitCoordinator::showMainWindowRequested, this,
          [this] { openWindow(QString::fromLatin1(kMainWindowID)); });

  QQmlComponent component(&engine_, kAppShortcutsUrl);
  if (component.isReady()) {
    shortcuts_.reset(component.createWithInitialProperties({{QStringLiteral("windows"), QVariant::fromValue(this)}}));
  }
  if (!shortcuts_) windowsFailureLog().log("shortcuts", component.errorString().toStdString());
}

WindowManager::~WindowManager() {
  root_.previewWindowController().reopenMainWindow = nullptr;
  delete settingsWindow_.data();
  delete mainWindow_.data();
  mainViewModel_.reset();
  editorTab_.reset();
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
    if (window->isVisible()) minimizeKeepingState(*window);
  }
}

void WindowManager::minimizeFocusedWindow() {
  if (QWindow* window = QGuiApplication::focusWindow()) minimizeKeepingState(*window);
}

bool WindowManager::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Close && watched == mainWindow_) {
    // The application's end closes every window; a refusal would cancel it.
    if (quit_.hasEnded()) return false;
    const bool hasTray = hasTray_ && hasTray_();
    if (quit_.closeMainWindow(hasTray) == QuitCoordinator::MainWindowClose::quit) {
      quit_.requestQuit();
      if (quit_.hasEnded()) return false;
      // The quit waits for the edits to be written; should that fail, this window shows why.
      event->ignore();
      return true;
    }
    event->ignore();
    mainWindow_->hide();
    return true;
  }
  return QObject::eventFilter(watched, event);
}

QQuickWindow* WindowManager::createWindow(const QUrl& url, const QVariantMap& properties) {
  QQmlComponent component(&engine_, url);
  // A component that did not load has nothing to create from: Qt would crash on it.
  QObject* object = component.isReady() ? component.createWithInitialProperties(properties) : nullptr;
  auto* window = qobject_cast<QQuickWindow*>(object);
  if (window == nullptr) {
    windowsFailureLog().log("createWindow", component.errorString().toStdString(), {{"url", url.toString().toStdString()}});
    delete object;
  }
  return window;
}

void WindowManager::openMainWindow() {
  if (!mainWindow_) {
    if (!mainViewModel_) {
      editorTab_ = std::make_unique<EditorTabHost>(EditorTabHostServices{
          .model = root_.model(),
          .exportRun = root_.exportRun(),
          .previewWindowController = root_.previewWindowController(),
          .shortcutManager = root_.shortcutManager(),
          .projectChooser = *projectChooser_,
          .revealer = *revealer_,
          .openWindow = [this](const QString& id) { openWindow(id); },
          .setPreviewMaximized = [this](bool maximized) { mainViewModel_->setEditorPreviewMaximized(maximized); },
          .isPreviewMaximized = [this] { return mainViewModel_->isEditorPreviewMaximized(); },
      });
      if (QGuiApplication::platformName() == QLatin1String("xcb")) windowList_ = std::make_unique<X11WindowListWatch>();
      mainViewModel_ = std::make_unique<RecorderRootViewModel>(RecorderRootViewServices{
          .model = root_.model(),
          .exportRun = root_.exportRun(),
          .recordingWorkspaceController = root_.recordingWorkspaceController(),
          .previewWindowController = root_.previewWindowController(),
          .areaCaptureSelectionController = root_.areaCaptureSelectionController(),
          .commands = root_.commands(),
          .clock = *clock_,
          .revealer = *revealer_,
          .openWindow = [this](const QString& id) { openWindow(id); },
          .chooseProjectToOpen = [this] { editorTab_->chooseProjectToOpen(); },
          .editorTab = editorTab_.get(),
          .windowList = windowList_.get(),
      });
    }
    QVariantMap properties{{QStringLiteral("root"), QVariant::fromValue(mainViewModel_.get())}};
    // Shown maximised from its first frame, not at its own size first.
    if (keptState_ != nullptr && keptState_->value(QLatin1String(kMainWindowMaximizedKey), false).toBool()) {
      properties.insert(QStringLiteral("visibility"), QVariant::fromValue(QWindow::Maximized));
    }
    mainWindow_ = createWindow(mainWindowUrl(), properties);
    if (!mainWindow_) return;
    mainWindow_->installEventFilter(this);
    if (keptState_ != nullptr) connect(mainWindow_, &QWindow::windowStateChanged, this, &WindowManager::keepMainWindowState);
  }
  // Registers the window with the controllers, activates it the first time and starts the
  // recorder's bootstrap once it has been drawn.
  mainViewModel_->reportWindow(mainWindow_);
  present(*mainWindow_);
}

void WindowManager::openSettingsWindow() {
  if (!settingsWindow_) {
    settingsWindow_ = createWindow(kSettingsWindowUrl,
                                   {{QStringLiteral("shortcutManager"), QVariant::fromValue(&root_.shortcutManager())},
                                    {QStringLiteral("settings"), QVariant::fromValue(&settings_)}});
    if (!settingsWindow_) return;
  }
  // Sized each time it opens, as a window made anew would be: one the user shrank before closing
  // it comes back at least at its preferred size. A window already open is only raised.
  const bool opening = !settingsWindow_->isVisible();
  present(*settingsWindow_);
  if (opening) SettingsWindowSizing::configure(*settingsWindow_);
}

// Only a window on screen tells: hidden (closed to the tray, or the application ending) the window
// manager forgets its state, and minimised or full screen it keeps the maximised one underneath.
void WindowManager::keepMainWindowState() {
  const QQuickWindow* window = mainWindow_;
  if (window == nullptr || keptState_ == nullptr || !window->isVisible()) return;
  const Qt::WindowStates states = window->windowStates();
  if (states.testAnyFlags(Qt::WindowMinimized | Qt::WindowFullScreen)) return;
  keptState_->setValue(QLatin1String(kMainWindowMaximizedKey), states.testFlag(Qt::WindowMaximized));
  keptState_->sync();
}

void WindowManager::present(QQuickWindow& window) {
  showUnminimized(window);
  window.raise();
  window.requestActivate();
}

}  // namespace zividadaz::app
