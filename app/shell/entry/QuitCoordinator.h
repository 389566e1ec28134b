#pragma once

#include <QObject>

#include <functional>

#include "app/shell/entry/ShellActivity.h"

namespace zividadaz::app {

// When the application may end. A quit (Ctrl+Q, the session ending) never drops work: a
// recording is first stopped and saved as a project exactly as the Stop control does, a start in
// progress is let finish and then stopped, and an export is cancelled (its movie is not kept);
// the application ends once nothing is left running. Closing the main window ends the
// application only without a tray and while idle; otherwise the window is hidden, and without a
// tray it comes back once the work is done. Main thread.
class QuitCoordinator : public QObject {
  Q_OBJECT

 public:
  enum class MainWindowClose { hide, quit };

  QuitCoordinator(ShellActivity& activity, std::function<void()> quit, QObject* parent = nullptr);

  void requestQuit();
  bool isQuitting() const { return isQuitting_; }

  // What closing the main window does; with `hide` while work runs and no tray,
  // `showMainWindowRequested` follows once the work is done.
  MainWindowClose closeMainWindow(bool hasTray);

 signals:
  void showMainWindowRequested();

 private:
  void advance();

  ShellActivity& activity_;
  std::function<void()> quit_;
  bool isQuitting_ = false;
  bool hasQuit_ = false;
  bool showWhenIdle_ = false;
  bool stopRequested_ = false;
  bool cancelRequested_ = false;
};

}  // namespace zividadaz::app
