#include "app/shell/root/EditorTabHost.h"

#include <filesystem>
#include <optional>
#include <utility>

#include "app/editor/detached/EditorPreviewWindowController.h"
#include "app/editor/export/EditorExportRun.h"
#include "app/recorder/model/RecorderAppModel.h"
#include "app/shell/desktop/FileRevealer.h"
#include "app/shell/desktop/FolderChooser.h"
#include "app/shell/desktop/PathComponentName.h"
#include "app/shortcuts/ShortcutManager.h"
#include "app/support/MainThread.h"

namespace zividadaz::app {

EditorTabHost::EditorTabHost(EditorTabHostServices services, QObject* parent)
    : QObject(parent), services_(std::move(services)), model_(services_.model) {
  assertMainThread("EditorTabHost");
  connect(&model_, &RecorderAppModel::editorWorkspaceChanged, this, &EditorTabHost::workspaceChanged);
  connect(&model_, &RecorderAppModel::canExportLatestSessionChanged, this, &EditorTabHost::canExportChanged);
  connect(&services_.exportRun, &EditorExportRun::isExportingChanged, this, &EditorTabHost::isExportingChanged);
  connect(&model_, &RecorderAppModel::isBusyChanged, this, &EditorTabHost::busyOrRecordingChanged);
  connect(&model_, &RecorderAppModel::isRecordingChanged, this, &EditorTabHost::busyOrRecordingChanged);
  connect(&model_, &RecorderAppModel::projectRootURLChanged, this, &EditorTabHost::libraryNameChanged);
  connect(&services_.previewWindowController, &EditorPreviewWindowController::isPreviewUndockedChanged, this, [this] {
    restoreStageAfterDocking();
    emit previewUndockedChanged();
  });
}

EditorWorkspaceModel* EditorTabHost::workspace() const { return model_.editorWorkspace(); }
bool EditorTabHost::canExport() const { return model_.canExportLatestSession(); }
bool EditorTabHost::isExporting() const { return services_.exportRun.isExporting(); }
bool EditorTabHost::isBusy() const { return model_.isBusy(); }
bool EditorTabHost::isPreviewUndocked() const { return services_.previewWindowController.isPreviewUndocked(); }
bool EditorTabHost::canOpenProject() const { return !model_.isBusy() && !model_.isRecording(); }
QString EditorTabHost::libraryName() const { return lastPathComponentName(model_.projectRootURL()); }

void EditorTabHost::chooseProjectToOpen() {
  // The chooser is modal: the model may have changed while it was open, and it decides itself
  // whether an open fits its state then.
  const std::optional<std::filesystem::path> folder = services_.projectChooser.chooseFolder(model_.projectRootURL());
  if (!folder || folder->empty()) return;
  model_.openProjectSession(*folder, RecorderAppModel::Done());
}

void EditorTabHost::saveProject() { model_.saveEditorSession(RecorderAppModel::Done()); }

void EditorTabHost::openShortcutSettings() {
  if (services_.openWindow) services_.openWindow(QStringLiteral("settings-window"));
}

void EditorTabHost::exportProject() { services_.exportRun.start(model_.editorWorkspace(), EditorExportRun::Done()); }

void EditorTabHost::cancelExport() { services_.exportRun.cancel(); }

void EditorTabHost::attachEditorCommands(EditorCommandBridge* commands) {
  services_.previewWindowController.attachEditorCommands(commands);
}

void EditorTabHost::togglePreviewUndocked() {
  EditorPreviewWindowController& preview = services_.previewWindowController;
  if (!preview.isPreviewUndocked()) {
    const bool wasMaximized = services_.isPreviewMaximized && services_.isPreviewMaximized();
    if (services_.setPreviewMaximized) services_.setPreviewMaximized(true);
    // Read again: maximising may have changed it.
    if (preview.isPreviewUndocked()) {
      preview.dockPreview();
      return;
    }
    // Shows nothing and stays docked without an open workspace: then the stage stays maximised.
    preview.undockPreview();
    if (preview.isPreviewUndocked()) maximizedBeforeUndock_ = wasMaximized;
    return;
  }
  // Closing the window lets the controller bring the main editor back.
  preview.dockPreview();
}

void EditorTabHost::restoreStageAfterDocking() {
  if (services_.previewWindowController.isPreviewUndocked() || !maximizedBeforeUndock_) return;
  const bool maximized = *std::exchange(maximizedBeforeUndock_, std::nullopt);
  if (services_.setPreviewMaximized) services_.setPreviewMaximized(maximized);
}

void EditorTabHost::focusUndockedPreview() { services_.previewWindowController.focusPreviewWindow(); }

void EditorTabHost::showLibrary() { services_.revealer.reveal(model_.projectRootURL()); }

}  // namespace zividadaz::app
