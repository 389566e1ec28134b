#pragma once

class QWindow;

namespace zividadaz::app {

// Extended window-manager hints Qt has no flag for. Each does nothing off the X11 platform. Call
// before the window is first shown: window managers read them when the window is mapped.

// Shown on every desktop, left out of task bars and pagers: the recorder's floating panels.
void markStickyUtilityWindow(QWindow& window);

}  // namespace zividadaz::app
