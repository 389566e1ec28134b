#pragma once

#include <QQuickWindow>

#include <functional>

namespace zividadaz::app {

class EditorCommandBridge;
class EditorWorkspaceModel;

// Makes and keeps the detached preview window. Main thread only.
class EditorPreviewWindowHosting {
 public:
  virtual ~EditorPreviewWindowHosting() = default;

  // The detached window while it exists.
  virtual QQuickWindow* previewWindow() const = 0;
  // Remembers the main window (without owning it) to place the detached window on its display.
  virtual void attachMainWindow(QQuickWindow* window) = 0;
  // The editor's keyboard commands (not owned), for the window to run from its own keys; none
  // takes them away. A host without keys ignores them.
  virtual void attachCommands(EditorCommandBridge* commands) { (void)commands; }
  // Creates the window when there is none, shows the workspace's preview in it, remembers `onClose`
  // to be called once when the window closes (dropping an earlier one uncalled), places the window
  // when it is not on screen, fronts it and activates the application.
  virtual void presentPreviewWindow(EditorWorkspaceModel* workspace, std::function<void()> onShowEditor,
                                    std::function<void()> onDockToEditor, std::function<void()> onClose) = 0;
  // De-minimises, fronts and activates the window; nothing without one.
  virtual void focusPreviewWindow() = 0;
  // Closes the window when there is one; the close then runs the remembered close callback.
  virtual void closePreviewWindow() = 0;

 protected:
  EditorPreviewWindowHosting() = default;
  EditorPreviewWindowHosting(const EditorPreviewWindowHosting&) = default;
  EditorPreviewWindowHosting& operator=(const EditorPreviewWindowHosting&) = default;
};

}  // namespace zividadaz::app
