#pragma once

#include <QRect>
#include <QWindow>

namespace zividadaz::app {

// How a top-level window stood on screen: maximised, full screen, or at its own size and place.
// Taken before the window is hidden, it shows the window the same way again. Qt's showNormal()
// and showMinimized() replace the window's states instead of adding to them, so they drop a
// maximised or full-screen state that the window manager then forgets. Main thread.
struct WindowShowState {
  // Never holds the minimised flag: a window brought back is shown.
  Qt::WindowStates states;
  QRect geometry;

  static WindowShowState of(const QWindow& window) {
    return {window.windowStates() & ~Qt::WindowMinimized, window.geometry()};
  }

  // Maximised or full screen, the window manager sizes the window: the frame is left to it.
  bool fillsScreen() const { return states.testAnyFlags(Qt::WindowMaximized | Qt::WindowFullScreen); }

  void restore(QWindow& window) const {
    if (!fillsScreen()) window.setGeometry(geometry);
    window.setWindowStates(states);
    window.setVisible(true);
    // Asked again once mapped: a manager that placed the window anew moves it back.
    if (!fillsScreen() && window.geometry() != geometry) window.setGeometry(geometry);
  }
};

// Shows a window, out of the minimised state when it is in it, maximised or full screen as before.
inline void showUnminimized(QWindow& window) {
  if (window.windowStates().testFlag(Qt::WindowMinimized)) {
    window.setWindowStates(window.windowStates() & ~Qt::WindowMinimized);
  }
  window.setVisible(true);
}

// Minimises a window so that it comes back maximised or full screen as it was.
inline void minimizeKeepingState(QWindow& window) {
  window.setWindowStates(window.windowStates() | Qt::WindowMinimized);
  window.setVisible(true);
}

}  // namespace zividadaz::app
