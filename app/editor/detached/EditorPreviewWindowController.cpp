#include "app/editor/detached/EditorPreviewWindowController.h"

#include <utility>

#include "app/editor/workspace/EditorWorkspaceModel.h"
#include "app/editor/detached/QtQuickEditorPreviewWindowHost.h"
#include "app/support/MainThread.h"
#include "app/support/WindowShowState.h"

namespace zividadaz::app {

namespace {

constexpr const char* kPreviewWindowControllerOwner = "EditorPreviewWindowController";

}  // namespace

void EditorPreviewWindowController::defaultActivateApplication() {}

void EditorPreviewWindowController::defaultPresentWindow(QWindow* window) {
  if (window == nullptr) return;
  showUnminimized(*window);
  window->raise();
  window->requestActivate();
}

EditorPreviewWindowController::EditorPreviewWindowController(std::unique_ptr<EditorPreviewWindowHosting> windowHost,
                                                             ActivateApplication activateApplication,
                                                             PresentWindow presentWindow, QObject* parent)
    : QObject(parent),
      activateApplication_(activateApplication ? std::move(activateApplication) : defaultActivateApplication),
      presentWindow_(presentWindow ? std::move(presentWindow) : defaultPresentWindow),
      windowHost_(windowHost ? std::move(windowHost)
                             : std::make_unique<QtQuickEditorPreviewWindowHost>(activateApplication_, presentWindow_)) {
  assertMainThread(kPreviewWindowControllerOwner);
}

void EditorPreviewWindowController::attachMainWindow(QQuickWindow* window) {
  assertMainThread(kPreviewWindowControllerOwner);
  if (window == nullptr || window == mainWindow_) return;
  mainWindow_ = window;
  windowHost_->attachMainWindow(window);
  mainWindowWatch_ = std::make_unique<WindowClosingWatch>(window, [this] { handleMainWindowWillClose(); });
}

void EditorPreviewWindowController::handleMainWindowWillClose() {
  assertMainThread(kPreviewWindowControllerOwner);
  mainWindowWatch_.reset();
  mainWindow_ = nullptr;
}

void EditorPreviewWindowController::syncWorkspace(EditorWorkspaceModel* workspace) {
  assertMainThread(kPreviewWindowControllerOwner);
  activeWorkspace_ = workspace;
  if (workspace == nullptr) {
    closeDetachedPreview();
  } else if (isPreviewUndocked_) {
    showPreviewWindow(workspace);
  }
}

void EditorPreviewWindowController::focusPreviewWindow() {
  assertMainThread(kPreviewWindowControllerOwner);
  if (isPreviewUndocked_) {
    windowHost_->focusPreviewWindow();
  } else {
    undockPreview();
  }
}

void EditorPreviewWindowController::restoreMainEditor() {
  assertMainThread(kPreviewWindowControllerOwner);
  if (QQuickWindow* window = mainWindow_) {
    // Out of the minimised state as it was before: maximised or full screen stay.
    showUnminimized(*window);
    presentWindow_(window);
    activateApplication_();
    return;
  }
  activateApplication_();
  if (reopenMainWindow) reopenMainWindow();
}

void EditorPreviewWindowController::attachEditorCommands(EditorCommandBridge* commands) {
  assertMainThread(kPreviewWindowControllerOwner);
  windowHost_->attachCommands(commands);
}

void EditorPreviewWindowController::undockPreview() {
  assertMainThread(kPreviewWindowControllerOwner);
  EditorWorkspaceModel* workspace = activeWorkspace_;
  if (workspace == nullptr) return;
  setPreviewUndocked(true);
  showPreviewWindow(workspace);
}

void EditorPreviewWindowController::dockPreview() {
  assertMainThread(kPreviewWindowControllerOwner);
  restoreMainEditorAfterClose_ = true;
  if (isPreviewUndocked_) {
    windowHost_->closePreviewWindow();
  } else {
    restoreMainEditor();
  }
}

void EditorPreviewWindowController::closeDetachedPreview() {
  assertMainThread(kPreviewWindowControllerOwner);
  restoreMainEditorAfterClose_ = false;
  if (isPreviewUndocked_) windowHost_->closePreviewWindow();
}

void EditorPreviewWindowController::setPreviewUndocked(bool undocked) {
  if (isPreviewUndocked_ == undocked) return;
  isPreviewUndocked_ = undocked;
  emit isPreviewUndockedChanged();
}

void EditorPreviewWindowController::showPreviewWindow(EditorWorkspaceModel* workspace) {
  // The window may outlive this controller: every callback checks that it is still here.
  const QPointer<EditorPreviewWindowController> self(this);
  windowHost_->presentPreviewWindow(
      workspace,
      [self] {
        if (self) self->restoreMainEditor();
      },
      [self] {
        if (self) self->dockPreview();
      },
      [self] {
        if (!self) return;
        self->setPreviewUndocked(false);
        const bool restore = std::exchange(self->restoreMainEditorAfterClose_, true);
        if (restore) self->restoreMainEditor();
      });
}

}  // namespace zividadaz::app
