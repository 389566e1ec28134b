#pragma once

#include <QImage>
#include <QQuickWindow>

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

}  // namespace zividadaz::app::testing
