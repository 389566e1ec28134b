#pragma once

#include <QObject>
#include <QString>
#include <QtQmlIntegration>

#include <functional>
#include <optional>

Q_MOC_INCLUDE("app/editor/toolbar/EditorCommandBridge.h")
Q_MOC_INCLUDE("app/editor/workspace/EditorWorkspaceModel.h")
Q_MOC_INCLUDE("app/shortcuts/ShortcutManager.h")

namespace zividadaz::app {

class EditorCommandBridge;
class EditorExportRun;
class EditorPreviewWindowController;
class EditorWorkspaceModel;
class FileRevealing;
class FolderChoosing;
class RecorderAppModel;
class ShortcutManager;

// What the Editor tab works with: the composition root's objects, the project chooser, and the
// main window's hooks.
struct EditorTabHostServices {
  RecorderAppModel& model;
  // The export of the open project, which the tab starts and cancels.
  EditorExportRun& exportRun;
  EditorPreviewWindowController& previewWindowController;
  ShortcutManager& shortcutManager;
  // Asked for a project folder, starting at the project root.
  FolderChoosing& projectChooser;
  FileRevealing& revealer;
  // Opens a window by its identifier ("settings-window").
  std::function<void(const QString& id)> openWindow;
  // Writes the main window's maximised-preview flag.
  std::function<void(bool maximized)> setPreviewMaximized;
  // Reads it; without a reader the flag is taken as not maximised.
  std::function<bool()> isPreviewMaximized;
};

// The Editor tab's host: the open workspace with the recorder's flags that the editor view takes,
// the empty state's values without one, and the view's actions turned into calls of the recorder
// model, the export run, the preview window controller and the window opener; Export starts the
// run over the open workspace. Every value is read from the model, the run or the controller when
// asked; the one thing it keeps is the maximised flag from before an undock, which docking (by
// the toggle or by closing the preview window) puts back. Main thread.
class EditorTabHost : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("The window manager creates the Editor tab's host.")

  Q_PROPERTY(zividadaz::app::EditorWorkspaceModel* workspace READ workspace NOTIFY workspaceChanged)
  Q_PROPERTY(zividadaz::app::ShortcutManager* shortcutManager READ shortcutManager CONSTANT)
  Q_PROPERTY(bool canExport READ canExport NOTIFY canExportChanged)
  Q_PROPERTY(bool isExporting READ isExporting NOTIFY isExportingChanged)
  Q_PROPERTY(bool isBusy READ isBusy NOTIFY busyOrRecordingChanged)
  Q_PROPERTY(bool isPreviewUndocked READ isPreviewUndocked NOTIFY previewUndockedChanged)
  Q_PROPERTY(bool canOpenProject READ canOpenProject NOTIFY busyOrRecordingChanged)
  Q_PROPERTY(QString libraryName READ libraryName NOTIFY libraryNameChanged)

 public:
  explicit EditorTabHost(EditorTabHostServices services, QObject* parent = nullptr);

  EditorWorkspaceModel* workspace() const;
  ShortcutManager* shortcutManager() const { return &services_.shortcutManager; }
  bool canExport() const;
  bool isExporting() const;
  bool isBusy() const;
  bool isPreviewUndocked() const;
  // Not while a recording runs, starts or stops.
  bool canOpenProject() const;
  // The project root's last path component ("ZividadazProjects" by default).
  QString libraryName() const;

  // Asks for a folder at the project root ("Open Project") and opens it; a cancelled chooser does
  // nothing. The model refuses it while recording.
  Q_INVOKABLE void chooseProjectToOpen();
  Q_INVOKABLE void saveProject();
  Q_INVOKABLE void openShortcutSettings();
  Q_INVOKABLE void exportProject();
  Q_INVOKABLE void cancelExport();
  // Undocks the preview into its own window (maximising the in-window preview first), or docks
  // it back by closing that window, which brings the editor back with the stage as it was before
  // the undock. Without an open workspace only the preview is maximised.
  Q_INVOKABLE void togglePreviewUndocked();
  Q_INVOKABLE void focusUndockedPreview();
  // The editor view's keyboard commands, which the detached preview window runs from its keys too.
  Q_INVOKABLE void attachEditorCommands(zividadaz::app::EditorCommandBridge* commands);
  // Shows the project root in the desktop's file manager.
  Q_INVOKABLE void showLibrary();

 signals:
  void workspaceChanged();
  void canExportChanged();
  void isExportingChanged();
  void busyOrRecordingChanged();
  void previewUndockedChanged();
  void libraryNameChanged();

 private:
  void restoreStageAfterDocking();

  EditorTabHostServices services_;
  RecorderAppModel& model_;
  // The maximised flag the undock replaced, until the preview is docked again.
  std::optional<bool> maximizedBeforeUndock_;
};

}  // namespace zividadaz::app
