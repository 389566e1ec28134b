#pragma once

#include <cstdint>
#include <optional>

#include <QRegion>
#include <QSize>

#include "app/recorder/windows/UncapturedPlacement.h"

class QWindow;

namespace zividadaz::app {

// _NET_WM_DESKTOP of a window shown on every desktop.
inline constexpr std::uint32_t kAllDesktops = 0xFFFFFFFF;

// Extended window-manager hints Qt has no flag for. Each does nothing off the X11 platform. Call
// before the window is first shown: window managers read them when the window is mapped.

// Shown on every desktop, left out of task bars and pagers: the recorder's floating panels.
void markStickyUtilityWindow(QWindow& window);

// The frame the window manager has drawn around the window, as it says in _NET_FRAME_EXTENTS;
// none before it has said (the window not mapped yet, no manager, off X11).
std::optional<FrameExtents> frameExtents(QWindow& window);

// Whether a compositing manager runs on the default screen (owns _NET_WM_CM_S<n>); false off X11.
bool compositingManagerRuns();

// The pixels of a `size` rectangle with corners rounded by `radius` (clamped to half the shorter
// side), one band of rows per corner step: a window mask, which the X server keeps as a shape.
QRegion roundedWindowMask(QSize size, int radius);

// Without a compositor, a window's transparent pixels show black: the window's shape is cut to its
// rounded rectangle instead (XShape, through Qt's mask). With one, nothing changes.
void shapeRoundedUnlessComposited(QWindow& window, double cornerRadius);

}  // namespace zividadaz::app
