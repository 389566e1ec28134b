#pragma once

#include <QPointer>
#include <QQmlEngine>
#include <QQuickWindow>

#include <functional>
#include <memory>

#include "app/editor/detached/EditorPreviewWindowHosting.h"
#include "app/editor/detached/PreviewWindowActions.h"
#include "app/editor/detached/WindowClosingWatch.h"
#include "app/editor/toolbar/EditorCommandBridge.h"

namespace zividadaz::app {

// The detached preview as a Qt Quick window: the QML `PreviewScopeWindow` ("Preview Scope",
// 1080 x 720, at least 900 x 620) showing `DetachedPreviewScopeWindowView` for the workspace.
// A closed window is deleted; the next presentation makes a new one. Main thread only.
class QtQuickEditorPreviewWindowHost final : public EditorPreviewWindowHosting {
 public:
  using ActivateApplication = std::function<void()>;
  using PresentWindow = std::function<void(QWindow*)>;

  // Without an engine, the host makes one of its own for its window.
  QtQuickEditorPreviewWindowHost(ActivateApplication activateApplication, PresentWindow presentWindow,
                                 QQmlEngine* engine = nullptr);
  ~QtQuickEditorPreviewWindowHost() override;

  QtQuickEditorPreviewWindowHost(const QtQuickEditorPreviewWindowHost&) = delete;
  QtQuickEditorPreviewWindowHost& operator=(const QtQuickEditorPreviewWindowHost&) = delete;

  QQuickWindow* previewWindow() const override { return previewWindow_; }
  void attachMainWindow(QQuickWindow* window) override { mainWindow_ = window; }
  void attachCommands(EditorCommandBridge* commands) override;
  void presentPreviewWindow(EditorWorkspaceModel* workspace, std::function<void()> onShowEditor,
                            std::function<void()> onDockToEditor, std::function<void()> onClose) override;
  void focusPreviewWindow() override;
  void closePreviewWindow() override;

  // Where a window that is not on screen is placed, frame and all: the main window's display,
  // else centred on the primary display.
  QRect preferredInitialFrame() const;
  // The window manager's decorations around `window`'s content, as far as they are known yet.
  QMargins decorations(const QWindow& window) const;

 private:
  QQuickWindow* makeWindow(EditorWorkspaceModel* workspace);
  void handleWindowClosing(QQuickWindow* window);
  QQmlEngine& engine();

  ActivateApplication activateApplication_;
  PresentWindow presentWindow_;
  QPointer<QQmlEngine> engine_;
  std::unique_ptr<QQmlEngine> ownEngine_;
  QPointer<QQuickWindow> mainWindow_;
  QPointer<EditorCommandBridge> commands_;
  QPointer<QQuickWindow> previewWindow_;
  std::unique_ptr<WindowClosingWatch> windowWatch_;
  PreviewWindowActions actions_;
  std::function<void()> onWindowClosed_;
};

}  // namespace zividadaz::app
