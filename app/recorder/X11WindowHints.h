#pragma once

#include <cstdint>

class QWindow;

namespace zividadaz::app {

// _NET_WM_DESKTOP of a window shown on every desktop.
inline constexpr std::uint32_t kAllDesktops = 0xFFFFFFFF;

// Extended window-manager hints Qt has no flag for. Each does nothing off the X11 platform. Call
// before the window is first shown: window managers read them when the window is mapped.

// Shown on every desktop, left out of task bars and pagers: the recorder's floating panels.
void markStickyUtilityWindow(QWindow& window);

}  // namespace zividadaz::app
