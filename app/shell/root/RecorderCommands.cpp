#include "app/shell/root/RecorderCommands.h"

#include "app/recorder/model/RecorderAppModel.h"

namespace zividadaz::app {

namespace {

constexpr int kQuickCaptureCountdownSeconds = 3;

}  // namespace

RecorderCommands RecorderCommands::standard() {
  return {.stopRecording = [](RecorderAppModel& model) { model.stopRecording(); },
          .armQuickCapture =
              [](RecorderAppModel& model) {
                model.armRecordingCountdown(kQuickCaptureCountdownSeconds, /*quickCapture=*/true);
              }};
}

}  // namespace zividadaz::app
