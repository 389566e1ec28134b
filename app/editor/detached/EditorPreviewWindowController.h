#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickWindow>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

#include "app/editor/detached/EditorPreviewWindowHosting.h"
#include "app/editor/detached/WindowClosingWatch.h"

namespace zividadaz::app {

class EditorCommandBridge;
class EditorWorkspaceModel;

// Whether the editor's preview lives in a window of its own, which workspace that window shows,
// and how the main editor comes back when it closes. The shell makes one at start-up, attaches the
// main window whenever it is shown and syncs the open workspace; the editor view toggles and
// focuses the detached preview through it. Main thread only.
class EditorPreviewWindowController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("The preview window controller is made by the application shell.")
  Q_PROPERTY(bool isPreviewUndocked READ isPreviewUndocked NOTIFY isPreviewUndockedChanged)

 public:
  using ActivateApplication = std::function<void()>;
  using PresentWindow = std::function<void(QWindow*)>;

  // X11 has no application-wide activation: windows are fronted one by one, which `presentWindow`
  // does beside every activation. So this default does nothing.
  static void defaultActivateApplication();
  // Restores a minimised window, shows it, raises it and asks the window manager to focus it.
  static void defaultPresentWindow(QWindow* window);

  // Without a host, a Qt Quick host with the same two closures and its own QML engine.
  explicit EditorPreviewWindowController(std::unique_ptr<EditorPreviewWindowHosting> windowHost = nullptr,
                                         ActivateApplication activateApplication = defaultActivateApplication,
                                         PresentWindow presentWindow = defaultPresentWindow, QObject* parent = nullptr);

  bool isPreviewUndocked() const { return isPreviewUndocked_; }
  EditorPreviewWindowHosting& windowHost() const { return *windowHost_; }

  // Opens the main window scene again once the main window is gone; none does nothing.
  std::function<void()> reopenMainWindow;

  // Remembers the main window (without owning it) and watches for it closing; the same window
  // again changes nothing.
  void attachMainWindow(QQuickWindow* window);
  // The workspace open in the editor, or none when the editor closed (which closes the detached
  // window without bringing the editor back). While undocked, the window switches to it and comes
  // to the front.
  void syncWorkspace(EditorWorkspaceModel* workspace);

  // The editor view's keyboard commands (not owned), which the detached window runs from its keys too.
  void attachEditorCommands(EditorCommandBridge* commands);
  // Fronts the detached window, or undocks when docked.
  Q_INVOKABLE void focusPreviewWindow();
  // Brings the main editor to the front, or opens the main window again when it is gone.
  Q_INVOKABLE void restoreMainEditor();
  // Shows the open workspace's preview in its own window; nothing without a workspace.
  Q_INVOKABLE void undockPreview();
  // Returns the preview to the main editor and fronts the editor.
  Q_INVOKABLE void dockPreview();
  // Closes the detached window without fronting the editor (before a recording, or when the editor
  // closed).
  Q_INVOKABLE void closeDetachedPreview();

 signals:
  void isPreviewUndockedChanged();

 private:
  void setPreviewUndocked(bool undocked);
  void handleMainWindowWillClose();
  void showPreviewWindow(EditorWorkspaceModel* workspace);

  bool isPreviewUndocked_ = false;
  ActivateApplication activateApplication_;
  PresentWindow presentWindow_;
  std::unique_ptr<EditorPreviewWindowHosting> windowHost_;
  QPointer<QQuickWindow> mainWindow_;
  std::unique_ptr<WindowClosingWatch> mainWindowWatch_;
  QPointer<EditorWorkspaceModel> activeWorkspace_;
  bool restoreMainEditorAfterClose_ = true;
};

}  // namespace zividadaz::app
