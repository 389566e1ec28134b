#include "app/shell/entry/ShellActivity.h"

#include "app/recorder/model/RecorderAppModel.h"
#include "app/shell/entry/RecorderCommands.h"

namespace zividadaz::app {

RecorderShellActivity::RecorderShellActivity(RecorderAppModel& model, const RecorderCommands& commands,
                                             QObject* parent)
    : ShellActivity(parent), model_(model), commands_(commands) {
  connect(&model_, &RecorderAppModel::isRecordingChanged, this, &ShellActivity::changed);
  connect(&model_, &RecorderAppModel::isBusyChanged, this, &ShellActivity::changed);
  connect(&model_, &RecorderAppModel::isExportingChanged, this, &ShellActivity::changed);
}

bool RecorderShellActivity::isRecording() const { return model_.isRecording(); }
bool RecorderShellActivity::isBusy() const { return model_.isBusy(); }
bool RecorderShellActivity::isExporting() const { return model_.isExporting(); }

void RecorderShellActivity::stopRecording() {
  if (commands_.stopRecording) commands_.stopRecording(model_);
}

void RecorderShellActivity::cancelExport() { model_.cancelExport(); }

}  // namespace zividadaz::app
