#include "app/shell/quit/QuitCoordinator.h"

#include <QPointer>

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

void QuitCoordinator::saveBeforeExit() {
  // A save already on its way holds the newest edits; the model's end waits for it.
  if (isSaving_ || !activity_.hasUnsavedEdits()) return;
  activity_.saveEditsNow();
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
  // The save's own busy state comes back here; its end carries on.
  if (isSaving_) return;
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
  if (!activity_.isIdle()) return;
  // Last, so that the edits written are those the stopped work left behind.
  if (activity_.hasUnsavedEdits()) {
    saveThenAdvance();
    return;
  }
  end();
}

void QuitCoordinator::saveThenAdvance() {
  isSaving_ = true;
  activity_.saveEdits([coordinator = QPointer<QuitCoordinator>(this)](bool saved) {
    if (coordinator) coordinator->finishSave(saved);
  });
}

void QuitCoordinator::finishSave(bool saved) {
  isSaving_ = false;
  if (hasQuit_ || !isQuitting_) return;
  if (saved) {
    // Edits made while it was written are written next.
    advance();
    return;
  }
  if (wasHeld_) {
    end();
    return;
  }
  // The model shows the failure, and now that the next quit goes ahead without the edits; the
  // window it shows in stays, or comes back.
  wasHeld_ = true;
  activity_.warnNextQuitDiscardsEdits();
  isQuitting_ = false;
  stopRequested_ = false;
  cancelRequested_ = false;
  emit showMainWindowRequested();
}

void QuitCoordinator::end() {
  hasQuit_ = true;
  if (quit_) quit_();
}

}  // namespace zividadaz::app
