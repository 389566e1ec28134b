#pragma once

#include <QMargins>
#include <QRect>

#include <optional>

namespace zividadaz::app {

// The detached preview window's size when nothing better is known.
inline constexpr int kPreviewWindowWidth = 1080;
inline constexpr int kPreviewWindowHeight = 720;

// Where a newly shown detached preview window goes, in global screen coordinates: the whole usable
// area of the display that shows the main window; without a main window, a 1080 x 720 window centred
// in the primary display's usable area; without any display, at the origin.
QRect preferredInitialFrame(std::optional<QRect> mainWindowScreenArea, std::optional<QRect> primaryArea);

// What the window's own geometry (its content, which is what Qt places) must be for its whole
// frame to be `frame`: the frame less the window manager's decorations around the content
// (`decorations`: title bar above, borders), so the title bar lies inside the frame and never above
// the top of the screen. Without decorations, the frame itself.
QRect contentGeometryInFrame(QRect frame, QMargins decorations);

}  // namespace zividadaz::app
