#include "app/shell/entry/QuitCoordinator.h"

#include <utility>

namespace zividadaz::app {

QuitCoordinator::QuitCoordinator(ShellActivity& activity, std::function<void()> quit, QObject* parent)
    : QObject(parent), activity_(activity), quit_(std::move(quit)) {
  connect(&activity_, &ShellActivity::changed, this, &QuitCoordinator::advance);
}

void QuitCoordinator::requestQuit() {
  if (hasQuit_) return;
  isQuitting_ = true;
  advance();
}

QuitCoordinator::MainWindowClose QuitCoordinator::closeMainWindow(bool hasTray) {
  if (hasTray) return MainWindowClose::hide;
  if (activity_.isIdle()) return MainWindowClose::quit;
  showWhenIdle_ = true;
  return MainWindowClose::hide;
}

void QuitCoordinator::advance() {
  if (hasQuit_) return;
  if (!isQuitting_) {
    if (showWhenIdle_ && activity_.isIdle()) {
      showWhenIdle_ = false;
      emit showMainWindowRequested();
    }
    return;
  }
  // A stop already running, or a start that has not yet become a recording, is waited for.
  // Each is asked once; the model reports through the same states while it works.
  if (!activity_.isRecording()) stopRequested_ = false;
  if (activity_.isRecording() && !activity_.isBusy() && !stopRequested_) {
    stopRequested_ = true;
    activity_.stopRecording();
  }
  if (activity_.isExporting() && !cancelRequested_) {
    cancelRequested_ = true;
    activity_.cancelExport();
  }
  if (activity_.isIdle()) {
    hasQuit_ = true;
    if (quit_) quit_();
  }
}

}  // namespace zividadaz::app
