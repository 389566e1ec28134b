#pragma once

#include <QRect>

class QWindow;

namespace zividadaz::app {

// The settings window's size rules: resizable down to 460 x 360, and grown once, when shown, to
// at least 520 x 620 with its top edge where it was (a window manager may have placed it smaller).
// Main thread.
struct SettingsWindowSizing {
  static constexpr int kMinimumWidth = 460;
  static constexpr int kMinimumHeight = 360;
  static constexpr int kPreferredWidth = 520;
  static constexpr int kPreferredHeight = 620;

  // `frame` grown to the preferred size, keeping x and the top edge; unchanged when large enough.
  static QRect grownFrame(const QRect& frame);

  // Sets the minimum size and grows the window now, on the next turn of the event loop and once
  // more 150 ms later, each reading its geometry afresh (a window manager may still move it).
  static void configure(QWindow& window);
};

}  // namespace zividadaz::app
