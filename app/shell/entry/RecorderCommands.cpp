#include "app/shell/entry/RecorderCommands.h"

#include <QMetaObject>

#include "app/recorder/RecorderAppModel.h"
#include "engine/support/RecoverableFailure.h"

namespace zividadaz::app {

namespace {

const RecoverableFailureLog& commandsFailureLog() {
  static const RecoverableFailureLog log("ZividadazApp", "RecorderCommands");
  return log;
}

// The model offers its recording operations to QML as invokable methods; the shell starts them
// the same way, keeping to the model's public face. A model without the operation leaves a line
// in the log and changes nothing.
template <class... Arguments>
void invokeRecorder(RecorderAppModel& model, const char* method, Arguments... arguments) {
  if (!QMetaObject::invokeMethod(&model, method, arguments...)) {
    commandsFailureLog().log(method, "The recorder model does not offer this operation.");
  }
}

}  // namespace

RecorderCommands RecorderCommands::standard() {
  return {.stopRecording = [](RecorderAppModel& model) { invokeRecorder(model, "stopRecording"); },
          .armQuickCapture =
              [](RecorderAppModel& model) {
                invokeRecorder(model, "armRecordingCountdown", Q_ARG(int, 3), Q_ARG(bool, true));
              }};
}

}  // namespace zividadaz::app
