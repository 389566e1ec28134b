#include "app/editor/detached/QtQuickEditorPreviewWindowHost.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QScreen>
#include <QUrl>
#include <QVariantMap>

#include <optional>
#include <utility>

#include "app/editor/detached/EditorPreviewWindowPlacement.h"
#include "app/editor/workspace/EditorWorkspaceModel.h"
#include "app/support/MainThread.h"
#include "app/support/WindowShowState.h"

namespace zividadaz::app {

namespace {

constexpr const char* kPreviewWindowHostOwner = "QtQuickEditorPreviewWindowHost";

std::optional<QRect> usableArea(const QScreen* screen) {
  if (screen == nullptr) return std::nullopt;
  return screen->availableGeometry();
}

bool isOnScreen(const QWindow& window) {
  return window.isVisible() && !window.windowStates().testFlag(Qt::WindowMinimized);
}

}  // namespace

QtQuickEditorPreviewWindowHost::QtQuickEditorPreviewWindowHost(ActivateApplication activateApplication,
                                                               PresentWindow presentWindow, QQmlEngine* engine)
    : activateApplication_(std::move(activateApplication)), presentWindow_(std::move(presentWindow)), engine_(engine) {
  assertMainThread(kPreviewWindowHostOwner);
}

QtQuickEditorPreviewWindowHost::~QtQuickEditorPreviewWindowHost() {
  if (QQuickWindow* window = previewWindow_) {
    windowWatch_.reset();
    delete window;
  }
}

void QtQuickEditorPreviewWindowHost::attachCommands(EditorCommandBridge* commands) {
  assertMainThread(kPreviewWindowHostOwner);
  commands_ = commands;
  if (QQuickWindow* window = previewWindow_) window->setProperty("commands", QVariant::fromValue(commands));
}

void QtQuickEditorPreviewWindowHost::presentPreviewWindow(EditorWorkspaceModel* workspace,
                                                          std::function<void()> onShowEditor,
                                                          std::function<void()> onDockToEditor,
                                                          std::function<void()> onClose) {
  assertMainThread(kPreviewWindowHostOwner);
  QQuickWindow* window = previewWindow_;
  if (window == nullptr) {
    window = makeWindow(workspace);
    if (window == nullptr) return;
    previewWindow_ = window;
  }
  onWindowClosed_ = std::move(onClose);
  actions_.setActions(std::move(onShowEditor), std::move(onDockToEditor));
  window->setProperty("workspace", QVariant::fromValue(workspace));
  if (!isOnScreen(*window)) {
    // Out of the minimised state first: leaving it later would restore the old frame.
    window->setWindowStates(window->windowStates() & ~Qt::WindowMinimized);
    window->setGeometry(contentGeometryInFrame(preferredInitialFrame(), decorations(*window)));
  }
  if (presentWindow_) presentWindow_(window);
  if (activateApplication_) activateApplication_();
}

void QtQuickEditorPreviewWindowHost::focusPreviewWindow() {
  assertMainThread(kPreviewWindowHostOwner);
  QQuickWindow* window = previewWindow_;
  if (window == nullptr) return;
  showUnminimized(*window);
  if (presentWindow_) presentWindow_(window);
  if (activateApplication_) activateApplication_();
}

void QtQuickEditorPreviewWindowHost::closePreviewWindow() {
  assertMainThread(kPreviewWindowHostOwner);
  QQuickWindow* window = previewWindow_;
  if (window == nullptr) return;
  window->close();
  // The close normally reports itself through `closing`; a window the platform closed without
  // asking is handled here, once.
  handleWindowClosing(window);
}

// Known once the window has been shown; before its first showing the main window's, which the same
// window manager draws, stand in.
QMargins QtQuickEditorPreviewWindowHost::decorations(const QWindow& window) const {
  if (!window.frameMargins().isNull()) return window.frameMargins();
  const QQuickWindow* main = mainWindow_;
  return main != nullptr ? main->frameMargins() : QMargins();
}

QRect QtQuickEditorPreviewWindowHost::preferredInitialFrame() const {
  std::optional<QRect> mainArea;
  if (const QQuickWindow* main = mainWindow_) {
    const QScreen* screen = main->screen();
    mainArea = usableArea(screen != nullptr ? screen : QGuiApplication::primaryScreen());
  }
  return app::preferredInitialFrame(mainArea, usableArea(QGuiApplication::primaryScreen()));
}

QQuickWindow* QtQuickEditorPreviewWindowHost::makeWindow(EditorWorkspaceModel* workspace) {
  QQmlComponent component(&engine(), QUrl(QStringLiteral("qrc:/qt/qml/Zividadaz/Editor/PreviewScopeWindow.qml")));
  if (!component.isReady()) {
    qWarning("The detached preview window could not be made: %s", qPrintable(component.errorString()));
    return nullptr;
  }
  QObject* made = component.createWithInitialProperties(
      QVariantMap{{QStringLiteral("workspace"), QVariant::fromValue(workspace)},
                  {QStringLiteral("actions"), QVariant::fromValue(&actions_)},
                  {QStringLiteral("commands"), QVariant::fromValue(commands_.data())}});
  auto* window = qobject_cast<QQuickWindow*>(made);
  if (window == nullptr) {
    delete made;
    qWarning("The detached preview window could not be made: %s", qPrintable(component.errorString()));
    return nullptr;
  }
  windowWatch_ = std::make_unique<WindowClosingWatch>(window, [this, window] { handleWindowClosing(window); });
  return window;
}

void QtQuickEditorPreviewWindowHost::handleWindowClosing(QQuickWindow* window) {
  assertMainThread(kPreviewWindowHostOwner);
  if (previewWindow_ != window) return;
  previewWindow_ = nullptr;
  windowWatch_.reset();
  window->setProperty("showing", false);
  window->deleteLater();
  if (const std::function<void()> onClosed = std::exchange(onWindowClosed_, {})) onClosed();
}

QQmlEngine& QtQuickEditorPreviewWindowHost::engine() {
  if (QQmlEngine* shared = engine_) return *shared;
  if (!ownEngine_) {
    ownEngine_ = std::make_unique<QQmlEngine>();
    // Qt 6.4 does not search the resources for the application's modules by itself.
    ownEngine_->addImportPath(QStringLiteral("qrc:/qt/qml"));
  }
  return *ownEngine_;
}

}  // namespace zividadaz::app
