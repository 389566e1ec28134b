#include "app/shell/quit/ShellActivity.h"

#include <exception>
#include <utility>

#include "app/editor/export/EditorExportRun.h"
#include "app/editor/workspace/EditorWorkspaceModel.h"
#include "app/recorder/model/RecorderAppModel.h"
#include "app/shell/root/RecorderCommands.h"
#include "engine/support/errors/RecoverableFailure.h"

namespace zividadaz::app {

RecorderShellActivity::RecorderShellActivity(RecorderAppModel& model, EditorExportRun& exportRun,
                                             const RecorderCommands& commands, QObject* parent)
    : ShellActivity(parent), model_(model), exportRun_(exportRun), commands_(commands) {
  connect(&model_, &RecorderAppModel::isRecordingChanged, this, &ShellActivity::changed);
  connect(&model_, &RecorderAppModel::isBusyChanged, this, &ShellActivity::changed);
  connect(&exportRun_, &EditorExportRun::isExportingChanged, this, &ShellActivity::changed);
}

bool RecorderShellActivity::isRecording() const { return model_.isRecording(); }
bool RecorderShellActivity::isBusy() const { return model_.isBusy(); }
bool RecorderShellActivity::isExporting() const { return exportRun_.isExporting(); }

void RecorderShellActivity::stopRecording() {
  if (commands_.stopRecording) commands_.stopRecording(model_);
}

void RecorderShellActivity::cancelExport() { exportRun_.cancel(); }

bool RecorderShellActivity::hasUnsavedEdits() const { return model_.hasUnsavedEdits(); }

void RecorderShellActivity::saveEdits(std::function<void(bool saved)> done) {
  // The model outlives every step of its own jobs; this object need not.
  model_.saveEditorSession([&model = model_, done = std::move(done)] {
    if (done) done(!model.hasUnsavedEdits());
  });
}

void RecorderShellActivity::warnNextQuitDiscardsEdits() { model_.warnNextQuitDiscardsEdits(); }

void RecorderShellActivity::saveEditsNow() {
  EditorWorkspaceModel* workspace = model_.editorWorkspace();
  if (workspace == nullptr || !model_.hasUnsavedEdits()) return;
  const ObservableEditorSession& session = workspace->sessionModel();
  try {
    session.package().saveEdits(session.edits());
  } catch (const std::exception& error) {
    static const RecoverableFailureLog log("ZividadazApp", "RecorderShellActivity");
    log.log("saveEditsNow", error);
  }
}

}  // namespace zividadaz::app
