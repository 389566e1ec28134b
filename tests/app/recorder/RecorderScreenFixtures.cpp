#include "tests/app/recorder/RecorderScreenFixtures.h"

namespace zividadaz::app::testing {

X11Screens laptopScreens(bool withSecondDisplay, std::optional<Rect2D> workArea) {
  std::vector<desktop::XcbDisplay> displays{desktop::XcbDisplay{7, Rect2D{0, 0, 1512, 982}, 1512, 982, true}};
  if (withSecondDisplay) displays.push_back(desktop::XcbDisplay{9, Rect2D{1512, 102, 1920, 1080}, 1920, 1080, false});
  return X11Screens(displays, workArea);
}

QImage filledGrab(const Rect2D& rootRect, QRgb colour) {
  QImage image(static_cast<int>(rootRect.width), static_cast<int>(rootRect.height), QImage::Format_RGB32);
  image.fill(colour);
  return image;
}

StandInMainWindow::StandInMainWindow() {
  setTitle(QStringLiteral("Main window"));
  setGeometry(200, 200, 640, 400);
}

}  // namespace zividadaz::app::testing
