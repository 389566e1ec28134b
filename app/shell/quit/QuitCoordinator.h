#pragma once

#include <QObject>

#include <functional>

#include "app/shell/quit/ShellActivity.h"

namespace zividadaz::app {

// When the application may end. A quit (Ctrl+Q, the tray's Quit, the last window closed, the
// session ending) never drops work: a recording is first stopped and saved as a project exactly
// as the Stop control does, a start in progress is let finish and then stopped, an export is
// cancelled (its movie is not kept), and the open project's unsaved edits are written as the Save
// command does; the application ends once nothing is left running or unwritten. Should that save
// fail, the quit is held and the main window shown with the failure, which then also says that the
// next quit goes ahead whatever its save does. Closing the main window ends the application only
// without a tray and while idle; otherwise the window is hidden, and without a tray it comes back
// once the work is done. Main thread.
class QuitCoordinator : public QObject {
  Q_OBJECT

 public:
  enum class MainWindowClose { hide, quit };

  QuitCoordinator(ShellActivity& activity, std::function<void()> quit, QObject* parent = nullptr);

  void requestQuit();
  bool isQuitting() const { return isQuitting_; }
  // The quit has gone through: the application is ending, and its windows may close.
  bool hasEnded() const { return hasQuit_; }

  // What closing the main window does; with `hide` while work runs and no tray,
  // `showMainWindowRequested` follows once the work is done.
  MainWindowClose closeMainWindow(bool hasTray);

  // For an end of the event loop that came around `requestQuit` (the session manager's): writes
  // the unsaved edits at once, no event loop being left to finish a save on a worker.
  void saveBeforeExit();

 signals:
  // After a hidden main window's work is done, and when a failed save holds the quit.
  void showMainWindowRequested();

 private:
  void advance();
  void saveThenAdvance();
  void finishSave(bool saved);
  void end();

  ShellActivity& activity_;
  std::function<void()> quit_;
  bool isQuitting_ = false;
  bool hasQuit_ = false;
  bool showWhenIdle_ = false;
  bool stopRequested_ = false;
  bool cancelRequested_ = false;
  bool isSaving_ = false;
  // A failed save held a quit: the next one ends the application even if its save fails too.
  bool wasHeld_ = false;
};

}  // namespace zividadaz::app
