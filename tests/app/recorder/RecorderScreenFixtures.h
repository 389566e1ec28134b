#pragma once

#include <QImage>
#include <QQuickWindow>

#include <vector>

#include "app/recorder/x11/X11Screens.h"

namespace zividadaz::app::testing {

// A 1512 x 982 primary display numbered 7 at the root's origin and, when asked, a 1920 x 1080
// display numbered 9 right of it whose global frame is (1512, -200, 1920, 1080). `workArea` is the
// desktop's work area in root coordinates.
X11Screens laptopScreens(bool withSecondDisplay = false, std::optional<Rect2D> workArea = std::nullopt);

// One colour over a whole grab.
QImage filledGrab(const Rect2D& rootRect, QRgb colour);

// A plain window standing in for the main window, shown or hidden.
class StandInMainWindow final : public QQuickWindow {
 public:
  StandInMainWindow();
};

// How the main window stands before the recorder takes the screen, and how it is to come back: a
// maximised or full-screen window stays so (showNormal() would drop it); a minimised one comes
// back shown, in the state it had under the minimised flag.
struct MainWindowStateCase {
  const char* name;
  Qt::WindowStates before;
  Qt::WindowStates after;
};

inline std::vector<MainWindowStateCase> mainWindowStateCases() {
  return {
      {"normal", Qt::WindowNoState, Qt::WindowNoState},
      {"maximised", Qt::WindowMaximized, Qt::WindowMaximized},
      {"full screen", Qt::WindowFullScreen, Qt::WindowFullScreen},
      {"maximised, then minimised", Qt::WindowMaximized | Qt::WindowMinimized, Qt::WindowMaximized},
  };
}

}  // namespace zividadaz::app::testing
