#pragma once

#include <functional>

namespace zividadaz::app {

class RecorderAppModel;

// The recorder's asynchronous commands as the shell starts them: the control strip's and the tray's
// Stop (reason manual), and the tray's Quick Capture (a 3-second countdown marked as a quick
// capture). The shell never waits on them: it follows the model's published state. Main thread.
struct RecorderCommands {
  std::function<void(RecorderAppModel&)> stopRecording;
  std::function<void(RecorderAppModel&)> armQuickCapture;

  // The model's own operations.
  static RecorderCommands standard();
};

}  // namespace zividadaz::app
